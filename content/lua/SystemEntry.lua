-- What the client calls. A script takes part with SystemEntry.On("OnLevelUp", function() ... end).
SystemEntry = {IsLoginEnd = false, copies = {}}

local followers = {}
local tableReaders = {}
local copyCount = 0

for _, hook in ipairs({
    "OnCreate", "OnDispose", "OnFrame", "OnFixedStep", "OnAddItem", "OnRemoveItem", "OnSyncItemCount", "OnSwitchItem",
    "OnLoginEnd", "OnLevelLoad", "OnLevelUp",
}) do
    followers[hook] = {}
    SystemEntry[hook] = function(_, ...)
        for _, follow in ipairs(followers[hook]) do
            follow(...)
        end
    end
end

function SystemEntry.On(hook, follow)
    table.insert(followers[hook], follow)
end

-- Has `read` given the text of a configuration table when that loads.
function SystemEntry.ReadTable(name, read)
    tableReaders[name] = read
    if Host.TableMgr.Exists() then
        Host.TableMgr.Instance():LuaAddHandler(name, true)
    end
end

function SystemEntry:OnConfigLoad(name, bytes)
    tableReaders[name](bytes)
end

-- A copy starts empty and falls back on its class, so whatever it stores is its own.
function SystemEntry:CopyTable(className)
    local class = _G[className]
    if type(class) ~= "table" then
        return ""
    end
    copyCount = copyCount + 1
    local name = className .. "_" .. copyCount
    local path = "SystemEntry.copies." .. name
    self.copies[name] = setmetatable({path = path}, {__index = class})
    return path
end

function SystemEntry:DestroyCopyedTable(name)
    self.copies[name] = nil
end
