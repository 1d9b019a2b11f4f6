-- The achievements' red dot on the HUD, which lights when the compiled count says more than a few wait, and the
-- listener that keeps an open achievement window current as the server's task values change.
Achievement = {StateGroup = 2099, CountGroup = 2100}

function Achievement.ShowMark()
    local shown = Host.AchieveManager.Instance():HasTips()
    Host.LuaMessenger.Broadcast_String_Bool("Key_SystemTabTips", "UIAchievement", shown)
end

function Achievement:OnTaskValueChange(group)
    if group == Achievement.StateGroup then Achievement.ShowMark() end
    if Achievement.window then Achievement.window:Refresh() end
end

Host.TaskValueMessenger.LuaAddListener("Achievement", {Achievement.StateGroup, Achievement.CountGroup})
Events.Listen("Key_PlayerLoginEnd", "CallBack", Achievement.ShowMark)
Events.Listen("Key_UIOpened", "StringCallBack", function(name) if name == "UIMain" then Achievement.ShowMark() end end)
