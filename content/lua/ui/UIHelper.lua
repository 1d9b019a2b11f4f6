-- The script side of the routines that windows share.
UIHelper = {}

local kAttributeNames = {
    lifemax_v = "生命", manamax_v = "內力", strength_v = "力量", dexterity_v = "身法", vitality_v = "體質", energy_v = "元氣",
}
local kEnhancementsToAStar = 5

-- The form is a name, a space and a signed value.
function UIHelper:GetMagicDesc(attribute)
    local key = Host.MagicDesc.GetStringFromId(attribute.attribType) or ""
    return string.format("%s %+d", kAttributeNames[key] or key, attribute.value[1])
end

function UIHelper:GetStarInfo2Table(enhance)
    return {stars = enhance // kEnhancementsToAStar}
end

function UIHelper:CheckMoneyEnough(currency, need, offerExchange, window)
    if Host.Player.me():GetMyECNum(currency) >= need then return true end
    if offerExchange then Host.UIManager.ShowEcNumNotEnough(currency, "", need, window) end
    return false
end

-- The sample's windows have no mirror floor.
function UIHelper:AddReflection() return {} end
function UIHelper:AddWingReflection() return {} end
