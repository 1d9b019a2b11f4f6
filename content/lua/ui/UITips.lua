-- The resident window for the notices that scripts show: the box of UIManager.ShowMessageBoxEx, the tip of an
-- item that someone showed, such as one linked in chat, and the offer to use at once an item whose quick-use group
-- the bag has just completed, which uses it by itself when its wait runs out.
UITips = Class()

local kStepsPerSecond = 50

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
        Events.Listen("Key_AddItem", "ItemCallBack", function(item) self:OfferQuickUse(item) end),
        Events.Listen("Key_SyncItemCount", "ItemCallBack", function(item) self:OfferQuickUse(item) end),
        Events.Listen("Key_Logout", "CallBack", function() self:EndQuickUse() end),
    }
    self.quickCell = Host.UIPropItemMgr.Instance():GetPropItem(parts.agent, parts.quickCell, {x = 0, y = 0, z = 0},
        "QuickUseCell", "UI", false)
    SystemEntry.On("OnFixedStep", function() self:CountDownQuickUse() end)
end

function UITips:OfferQuickUse(item)
    if not Host.GameClient.HasLoginEnded() then return end
    local offered, itemId, wait = Host.QuicklyUseItemMgr.Instance():CanDisplayOnUI(item.index)
    local offeredItem = offered and Host.ItemManager.Instance():GetItemByID(itemId)
    if not offeredItem then return end
    self.quickId, self.quickSteps = itemId, wait * kStepsPerSecond
    local parts = self.parts
    parts.quickUse:SetActive(true)
    self.quickCell:InitByItem(offeredItem, 0, Host.ePropShowItem.ShowNum)
    parts.quickName:SetText(Host.ItemManager.GetColorStr(offeredItem.info.szName, offeredItem.info.mPropQuality, false))
    self:ShowQuickWait()
end

function UITips:ShowQuickWait()
    self.parts.quickWait:SetText(string.format("使用 (%d)", math.ceil(self.quickSteps / kStepsPerSecond)))
end

function UITips:CountDownQuickUse()
    if not self.quickId then return end
    self.quickSteps = self.quickSteps - 1
    if self.quickSteps <= 0 then return self:UseQuickly() end
    if self.quickSteps % kStepsPerSecond == 0 then self:ShowQuickWait() end
end

function UITips:UseQuickly()
    local id = self.quickId
    self:EndQuickUse()
    if Host.ItemManager.Instance():GetItemByID(id) then Host.PlayerItem.ApplyUseItem(id) end
end

function UITips:EndQuickUse()
    self.quickId = nil
    self.parts.quickUse:SetActive(false)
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
    -- The plaque is red, where the quality colours do not read; the bag shows them.
    parts.itemName:SetText(item.info.szName)
    parts.itemText:SetText(DescribeItem(item))
end

function UITips:OnClickEvent(clicked)
    local name = clicked:Name()
    if name == "Close" then return self.parts.itemTip:SetActive(false) end
    if name == "Use" then return self:UseQuickly() end
    if name == "Dismiss" then return self:EndQuickUse() end
    local request = table.remove(self.requests, 1)
    self:ShowFirst()
    Host.UIManager.MessageBoxCallBack(request.szEventType, name == "Ok")
end
