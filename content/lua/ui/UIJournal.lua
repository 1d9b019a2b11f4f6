-- A few pages to leaf through.
UIJournal = Class()

local entries = {
    "第一天\n在村中的井邊遇見了長老。",
    "第二天\n草地上的野豬比想像中難纏。",
    "第三天\n聽說森林裡有山賊的營地。",
}

function UIJournal:OpenWindow(parts)
    self.parts = parts
    self:TurnTo(1)
end

function UIJournal:TurnTo(page)
    self.page = page
    self.parts.entry:SetText(entries[page])
    self.parts.pageNumber:SetText(page .. " / " .. #entries)
    self.parts.turners[1]:SetIsEnabled(page > 1)
    self.parts.turners[2]:SetIsEnabled(page < #entries)
end

function UIJournal:OnClickEvent(clicked)
    if clicked:Name() == "Close" then
        self.parts.agent:Close()
    else
        self:TurnTo(self.page + (clicked:Name() == "Next" and 1 or -1))
    end
end
