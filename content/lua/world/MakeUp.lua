-- The own player's make-up: a resource id for each layer, of which 0 is none. The sample's server is not told of it.
MakeUp = {worn = {0, 0, 0, 0}}

local kCompositor = "UIFaceInfo"
local kFirstFace = {0, 0, 301, 401}

for _, name in ipairs({"makeup", "makeupkind"}) do
    SystemEntry.ReadTable(name, function(bytes) Host.MakeUpManager.Instance():OnConfigLoad(name, bytes) end)
end

local function Apply()
    local npc = Host.Player.me().npc
    if npc and Host.UIManager.Instance():IsOpen(kCompositor) then npc:SetMakeUp(MakeUp.worn) end
end

function MakeUp.IsWorn(choice)
    return MakeUp.worn[choice.type + 1] == Host.ItemSetting.ResName2Id(choice.resName)
end

-- Puts a record of the catalogue on, or takes it off.
function MakeUp.Toggle(choice)
    MakeUp.worn[choice.type + 1] = MakeUp.IsWorn(choice) and 0 or Host.ItemSetting.ResName2Id(choice.resName)
    Apply()
end

SystemEntry.On("OnLoginEnd", function()
    MakeUp.worn = {table.unpack(kFirstFace)}
    local windows = Host.UIManager.Instance()
    if windows.Root then windows:OpenUI(kCompositor) end
    Apply()
end)
SystemEntry.On("OnLevelLoad", Apply)
Events.Listen("Key_UIOpened", "StringCallBack", function(name)
    if name == kCompositor then Apply() end
end)
