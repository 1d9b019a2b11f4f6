-- The server's calls. Each is a list: the name of a command, then its arguments.
ClientEvent = {commands = {}}

function ClientEvent:OnServerCall(call)
    local command = self.commands[call[1]]
    if not command then
        error("unknown server command " .. tostring(call[1]))
    end
    command(table.unpack(call, 2))
end

function ClientEvent.commands.Tip(text)
    Host.LuaMessenger.Broadcast_String(Host.MessengerKeyDefine.Key_PushScreenTips, text)
end

-- A line that crosses the screen, as players' shouts do.
function ClientEvent.commands.Barrage(text)
    Host.LuaMessenger.Broadcast_String("Key_BarrageMsg", text)
end

-- The mount's experience gained, and the bonus in percent that came with it.
function ClientEvent.commands.RideExperience(gain, bonus)
    Host.LuaMessenger.Broadcast_Long_Int("Key_RideExpChange", gain, bonus)
end

-- Points gained for the ability title.
function ClientEvent.commands.AbilityTitleGain(gain)
    Host.LuaMessenger.Broadcast_Int("Key_PlayerABTitleChange", gain)
end

-- An offer to be carried to a place: its kind, then the map and the place on it.
function ClientEvent.commands.TransmitOffer(offer)
    Host.LuaMessenger.Broadcast_LuaTable("Key_TransmitTip", offer)
end

-- The mark of something new on a system's button or one of its tabs, by the class name of its window.
function ClientEvent.commands.SystemTip(name, state)
    Host.LuaMessenger.Broadcast_String_Bool("Key_SystemTabTips", name, state)
end

-- A mark that the scripts keep on a button of the function menu, apart from the windows' own.
function ClientEvent.commands.CustomSystemTip(name, state)
    Host.LuaMessenger.Broadcast_String_Bool("Key_CustomSystemTipChange", name, state)
end

-- The server checks that the scripts are running.
function ClientEvent.commands.Echo(...)
    Host.RemoteProcedureCall.CallServerScript("ScriptCmd", "Echo", ...)
end

-- The game master's item, which the chat's link panel never offers. No item of the sample has this index.
ClientEvent.GMIndex = {nGenre = 99, nDetailType = 1, nParticular = 1, nLevel = 1}

-- The game master's balance, which pays for recharge products in place of money. Players have none.
function ClientEvent.HasGMMoneyNum()
    return 0
end
