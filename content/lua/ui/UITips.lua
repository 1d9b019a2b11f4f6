-- The resident window for the notices that scripts show: here, the box of UIManager.ShowMessageBoxEx.
UITips = Class()

function UITips:OpenWindow(parts)
    self.parts = parts
    self.requests = {}
    self.stopListening = Events.Listen("Key_ShowMsgBoxTipsEx", "LuaTableCallBack", function(request)
        table.insert(self.requests, request)
        self:ShowFirst()
    end)
end

function UITips:CloseWindow()
    self.stopListening()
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

function UITips:OnClickEvent(clicked)
    local request = table.remove(self.requests, 1)
    self:ShowFirst()
    Host.UIManager.MessageBoxCallBack(request.szEventType, clicked:Name() == "Ok")
end
