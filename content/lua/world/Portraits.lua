-- Names the portrait service, and passes on what the server says of a player's portrait.
SystemEntry.On("OnLoginEnd", function()
    if not Host.HeadPortraitMgr.Exists() then
        return
    end
    local portraits = Host.HeadPortraitMgr.Instance()
    portraits.HeadPortraitUrl = Host.ServerLstMgr.Instance().mHeadPortraitUrl
    portraits.MaxRequestSameTime = 2
end)

function ClientEvent.commands.PortraitInfo(info)
    Host.HeadPortraitMgr.Instance():OnQueryHeadPortraitData(info)
end
