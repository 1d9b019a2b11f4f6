-- The resident window for the notices that scripts show: the box of UIManager.ShowMessageBoxEx, and the tip of an
-- item that someone showed, such as one linked in chat.
UITips = Class()

local function DescribeItem(item)
    local lines = {item.info.szIntro}
    if item:IsEquip() then table.insert(lines, "戰力 " .. item.battlePoint) end
    return table.concat(lines, "\n")
end

function UITips:OpenWindow(parts)
    self.parts = parts
    self.requests = {}
    self.stops = {
        Events.Listen("Key_ShowMsgBoxTipsEx", "LuaTableCallBack", function(request)
            table.insert(self.requests, request)
            self:ShowFirst()
        end),
        Events.Listen("Key_ShowItemTipsByItem", "Item_UIBaseCallBack", function(item) self:ShowItem(item) end),
    }
end

function UITips:CloseWindow()
    for _, stop in ipairs(self.stops) do stop() end
end

function UITips:ShowFirst()
    local parts, request = self.parts, self.requests[1]
    parts.box:SetActive(request ~= nil)
    if request then
        parts.title:SetText(request.title)
        parts.content:SetText(request.content)
        parts.ok:SetText(request.okBtnDes)
        parts.cancel:SetText(request.cancelBtnDes)
        parts.cancelButton:SetActive(not request.isSingleBtn)
        parts.buttons:Arrange()
    end
end

function UITips:ShowItem(item)
    local parts = self.parts
    parts.itemTip:SetActive(item ~= nil)
    if not item then return end
    parts.itemName:SetText(Host.ItemManager.GetColorStr(item.info.szName, item.info.mPropQuality, false))
    parts.itemText:SetText(DescribeItem(item))
end

function UITips:OnClickEvent(clicked)
    if clicked:Name() == "Close" then return self.parts.itemTip:SetActive(false) end
    local request = table.remove(self.requests, 1)
    self:ShowFirst()
    Host.UIManager.MessageBoxCallBack(request.szEventType, clicked:Name() == "Ok")
end
