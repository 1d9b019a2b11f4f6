-- What each level of an enchantment does to skills, by the class that its row of the enchantment table names.
SkillEnchant = {}

local Op = Host.ENHANTMAGIC_OP

-- Each gives, by skill id, the changes of that skill's attributes.
local classes = {
    TwinSwords = function(level)
        return {[201] = {{MagicType = "skill_missilenum_v", Value1Op = Op.emKENCHANTMAGICOP_ADD, Value1Value = level}}}
    end,
    SwiftSword = function(level)
        return {[201] = {{MagicType = "skill_mintimepercast_v", Value1Op = Op.emKENCHANTMAGICOP_MUL, Value1Value = -10 * level}}}
    end,
}

local function changesOf(className, level)
    return classes[className] and classes[className](level) or {}
end

function SkillEnchant:GetSkillList(className, level)
    local ids = {}
    for skillId in pairs(changesOf(className, level)) do
        ids[#ids + 1] = skillId
    end
    table.sort(ids)
    return ids
end

function SkillEnchant:GetMagicList(skillId, className, level)
    return changesOf(className, level)[skillId]
end
