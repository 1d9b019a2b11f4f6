-- The own player's make-up: a resource id for each layer, of which 0 is none. The sample's server is not told of it.
MakeUp = {worn = {0, 0, 0, 0}}

local kCompositor = "UIFaceInfo"
local kFirstFace = {0, 0, 301, 401}
local kStepsBetweenChecks = 25

for _, name in ipairs({"makeup", "makeupkind"}) do
    SystemEntry.ReadTable(name, function(bytes) Host.MakeUpManager.Instance():OnConfigLoad(name, bytes) end)
end

-- The face that the own player's head wears since it was given it last; false while that is not known, since a bare
-- head may wear none.
local shownFace = false

local function FaceOf(npc)
    local body = npc.actor and npc.actor:mainMesh()
    return body and body:HeadTexture()
end

local function Apply()
    local npc = Host.UIManager.Instance():IsOpen(kCompositor) and Host.Player.me().npc
    if not npc then return end
    npc:SetMakeUp(MakeUp.worn)
    shownFace = FaceOf(npc) or false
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
    shownFace = false
    local windows = Host.UIManager.Instance()
    if windows.Root then windows:OpenUI(kCompositor) end
end)

-- A head that is loaded anew comes bare, and no event tells of it. Sending the face again would cost the compiled
-- side its copies each time, so it is sent only when the head has lost it.
local steps = 0
SystemEntry.On("OnFixedStep", function()
    steps = steps + 1
    if steps % kStepsBetweenChecks ~= 0 then return end
    local npc = Host.Player.me().npc
    if npc and FaceOf(npc) ~= shownFace then Apply() end
end)
