-- The titles that can be earned, and the player's portrait in each of the frames.
UITitles = Class()

local function AllTitles()
    local titles = {}
    for _, genre in pairs(Host.TitleSetting.GetTitleGenre()) do
        for _, title in pairs(genre.dicTitleDetailType) do
            for _, level in pairs(title.dicTitleLevel) do table.insert(titles, level) end
        end
    end
    table.sort(titles, function(a, b) return a.mDisplayWeight < b.mDisplayWeight end)
    return titles
end

function UITitles:OpenWindow(parts)
    self.parts = parts
    self:ListTitles()

    local player = Host.Player.me()
    self.portrait = Host.LuaHelper.GetComponent(parts.portrait, "UIHeadPortraitReviewItem")
    self.portrait:SetHeadPortrait(player.npc)
    self.frames = Host.HeadPortraitMgr.Instance():GetAllHeadFrame()
    self:TryFrame(1)
end

function UITitles:ListTitles()
    local layout = Host.LuaHelper.GetComponent(self.parts.rows, "WidgetGrid")
    local original = self.parts.rows:Find("Row")
    for _, title in ipairs(AllTitles()) do
        local row = layout:AddChildFromTemplate(original, title.szTitleName)
        local entry = Host.LuaHelper.GetComponent(row, "UIHUDTitleItem")
        entry:SetItem(title)
        entry.mTitleItem:SetHudTitle(title)
        Host.LuaHelper.GetLabel(row:Find("Description")):SetText(title.szTitleDesc)
    end
    original:SetActive(false)
    layout:Arrange()
end

function UITitles:TryFrame(index)
    local frame = self.frames[index]
    self.frameIndex = index
    self.portrait:SetReviewHeadFrame(frame.HeadFrameId)
    self.parts.frameName:SetText(frame.FrameName .. (frame:IsUsing() and "（使用中）" or ""))
end

function UITitles:OnClickEvent()
    self:TryFrame(self.frameIndex % #self.frames + 1)
end
