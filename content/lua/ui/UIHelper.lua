-- The script side of the routines that windows share.
UIHelper = {}

local kAttributeNames = {
    lifemax_v = "生命", manamax_v = "內力", strength_v = "力量", dexterity_v = "身法", vitality_v = "體質", energy_v = "元氣",
    adddefense_v = "防禦", attackratingenhance_v = "命中",
}
local kStarsOfAKind = 5

-- The form is a name, a space and a signed value.
function UIHelper:GetMagicDesc(attribute)
    local key = Host.MagicDesc.GetStringFromId(attribute.attribType) or ""
    return string.format("%s %+d", kAttributeNames[key] or key, attribute.value[1])
end

-- The lines of an item's tip: its introduction and, for equipment, its battle point, attributes and requirement.
function UIHelper:DescribeItem(item)
    local lines = {item.info.szIntro}
    if item:IsEquip() then
        table.insert(lines, "戰力 " .. item.battlePoint)
        for _, attribute in ipairs(item.baseAtt) do table.insert(lines, self:GetMagicDesc(attribute)) end
        for _, slot in ipairs(item.randMaAtt) do
            local text = self:GetMagicDesc(slot.sMagicAttrib)
            table.insert(lines, Host.ItemManager.GetColorStr(text, Host.PropQuality.Blue, false))
        end
        table.insert(lines, Host.ItemManager.GetEquipReqDes(item.info.aryReq, Host.Player.me().npc))
    end
    return table.concat(lines, "\n")
end

-- The kind of star, and how many of them.
function UIHelper:GetStarInfo2Table(enhance)
    return {enhance > kStarsOfAKind and 2 or 1, (enhance - 1) % kStarsOfAKind + 1}
end

-- The sample's equipment asks only for a level.
function UIHelper.GetEquipReqDes(requirements)
    for _, requirement in ipairs(requirements) do
        if requirement.eType == Host.KE_ITEM_REQUIREMENT.emEQUIP_REQ_LEVEL then
            return "需要等級 " .. requirement.nValue
        end
    end
    return ""
end

function UIHelper.GetEquipReqTips(requirements, npc)
    return Host.ItemManager.IsMatchReq(requirements, npc) and "" or UIHelper.GetEquipReqDes(requirements)
end

function UIHelper:CheckMoneyEnough(currency, need, offerExchange, window)
    if Host.Player.me():GetMyECNum(currency) >= need then return true end
    if offerExchange then Host.UIManager.ShowEcNumNotEnough(currency, "", need, window) end
    return false
end

-- The sample's windows have no mirror floor.
function UIHelper:AddReflection() return {} end
function UIHelper:AddWingReflection() return {} end
