-- The event bus for plain functions:
--     local stop = Events.Listen("Key_UIOpened", "StringCallBack", function(name) ... end)
Events = {listeners = {}}

local lastId = 0

-- The kind names the types of the event's arguments. Gives a function that stops listening.
function Events.Listen(event, kind, hear)
    lastId = lastId + 1
    local name = "Listener" .. lastId
    local path = "Events.listeners." .. name
    Events.listeners[name] = {[kind] = function(_, _, ...) hear(...) end}
    Host.LuaMessenger.AddListener(event, path, kind)
    return function()
        Host.LuaMessenger.RemoveListener(event, path, kind)
        Events.listeners[name] = nil
    end
end
