-- Shown for as long as the player is dead.
UIRevivePanel = Class()

function UIRevivePanel:OnClickEvent()
    Host.ProtocolFuns.SendClientCmdRevive(0)
end

Events.Listen("Key_PlayerDeadChange", "CallBack", function()
    local npc, windows = Host.Player.me().npc, Host.UIManager.Instance()
    if npc and npc:IsDead() then
        windows:OpenUI("UIRevivePanel")
    elseif windows:IsOpen("UIRevivePanel") then
        windows:CloseUI("UIRevivePanel")
    end
end)
