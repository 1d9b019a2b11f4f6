-- Asks the player whether to take the seat that a driver offers.
Events.Listen("Key_MutiPlayerMountInviteAdd", "String_IntCallBack", function(name, driverId)
    local function reply(result)
        return function() Host.MutiPlayerMount.Instance():ReplyInviteAdd(driverId, result) end
    end
    local question = Host.StringsMgr.GetString("SharedMount_Invitation"):gsub("{0}", function() return name end)
    Host.UIManager.ShowMessageBox(Host.MsgBoxInfo(question, Host.eMsgBtnType.Both, reply(1), reply(0)))
end)
