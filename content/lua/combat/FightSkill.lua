-- The magic attributes of each skill's levels, by the class that its row of the skill table names.
FightSkill = {}

-- Each gives a list of {attribute, first value, second value, third value}. Times count ticks.
local classes = {
    FlyingSword = function(level)
        return {
            {"physicsdamage_v", 35 + 10 * level},
            {"skill_missilenum_v", 1},
            {"skill_mintimepercast_v", 74 - 2 * level},
        }
    end,
    RingOfFire = function(level)
        return {{"physicsdamage_v", 30 + 8 * level}}
    end,
    Quake = function(level)
        return {{"physicsdamage_v", 15 + 5 * level}, {"state_stun_attack", 100, 54}}
    end,
    Frost = function(level)
        return {{"physicsdamage_v", 14 + 4 * level}, {"state_slowrun_attack", 100, 90, 50}}
    end,
    Truce = function()
        return {{"fastwalkrun_p", 10}}
    end,
}

function FightSkill:GetLevelData(className, level)
    local attributesAt = classes[className]
    if not attributesAt then
        return nil
    end
    local entries = {}
    for index, attribute in ipairs(attributesAt(level)) do
        local name, first, second, third = table.unpack(attribute)
        entries[index] = {szName = name, szData = string.format("%d,%d,%d", first, second or 0, third or 0)}
    end
    return entries
end

-- The sample's states all get along with each other.
function FightSkill:GetConflictingSkillList(skillId)
    return nil
end

function FightSkill:GetStateGroupReplaceType(skillId)
    return Host.KE_STATE_REPLACETYPE.emKEREPLACETYPE_FORCE
end
