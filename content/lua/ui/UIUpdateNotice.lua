-- The news, shown after each sign-in.
UIUpdateNotice = Class()

local sections = {"Welcome", "Controls", "Servers"}

function UIUpdateNotice:OpenWindow(parts)
    local paragraphs = {}
    for index, section in ipairs(sections) do
        local key = "UpdateNotice_" .. section
        paragraphs[index] = string.format("[96384A]◆ %s[-]\n%s",
            Host.StringsMgr.GetString(key .. "Title"), Host.StringsMgr.GetString(key))
    end
    parts.text:SetText(table.concat(paragraphs, "\n\n"))
end

function UIUpdateNotice:OnClickEvent()
    Host.UIManager.Instance():CloseUI("UIUpdateNotice")
end
