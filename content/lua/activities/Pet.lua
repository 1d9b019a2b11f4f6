-- The sample's pets: the rules that the compiled tips read, the server's answers handed to the compiled side, and the
-- HUD's bar of the summoned pet's life, which shows while a pet is out.
Pet = {AptitudeLimitLv = 5, GodLvIcon = "star_gold"}

local Proxy = Host.PetsProxy

-- The server's calls, as "PetCmd" answers them.
local kReplies = {
    "s2cGetPet", "s2cGetOtherAllInfo", "s2cGetBattleQueue", "s2cPutPetInBattleQueue", "s2cRemovePetFromBattleQueue",
    "s2cIsAutoSummon", "s2cChangeAIMode", "s2cGetAIMode", "s2cSummon", "s2cRecall", "s2cAddExperience",
    "s2cSophistication", "s2cUseItem", "s2cDead", "ChatPetTipsDataResponse", "ShowLotteryPets", "SetPetLifeChange",
}
for _, reply in ipairs(kReplies) do
    ClientEvent.commands[reply] = function(...) Proxy[reply](...) end
end

function Pet.Request(request, ...)
    Host.RemoteProcedureCall.CallServerScript("PetCmd", request, ...)
end

function Pet.Records() return Host.Player.me().mPets end

-- The summoned pet, when it stands in the battle queue.
function Pet.Summoned() return Pet.Records():GetSummonedPet() end

local function ShowLifeBar()
    local main = Host.UIManager.Instance():GetUIByName("UIMain")
    local bar = main and main:Owner():FindDescendant("PetLife")
    if not bar then return end
    local pet = Pet.Summoned()
    bar:SetActive(pet ~= nil)
    if pet then Host.LuaHelper.GetLabel(bar:Find("Name")):SetText(pet.petName .. "  Lv." .. pet.level) end
end

Events.Listen("Key_PetSetSommon", "CallBack", ShowLifeBar)
Events.Listen("Key_GetPetBattleQueue", "CallBack", ShowLifeBar)
Events.Listen("Key_UIOpened", "StringCallBack", function(name) if name == "UIMain" then ShowLifeBar() end end)
