-- The own player's make-up: a resource id for each layer, of which 0 is none. The sample's server is not told of it.
MakeUp = {worn = {0, 0, 0, 0}}

local kCompositor = "UIFaceInfo"
local kFirstFace = {0, 0, 301, 401}
local kStepsBetweenChecks = 25

for _, name in ipairs({"makeup", "makeupkind"}) do
    SystemEntry.ReadTable(name, function(bytes) Host.MakeUpManager.Instance():OnConfigLoad(name, bytes) end)
end

local function Apply()
    local npc = Host.UIManager.Instance():IsOpen(kCompositor) and Host.Player.me().npc
    if npc then npc:SetMakeUp(MakeUp.worn) end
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
end)

-- A head that is loaded anew comes bare, and no event tells of it. A face that is composed already costs nothing.
local steps = 0
SystemEntry.On("OnFixedStep", function()
    steps = steps + 1
    if steps % kStepsBetweenChecks == 0 then Apply() end
end)
