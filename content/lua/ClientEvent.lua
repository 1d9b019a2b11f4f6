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
