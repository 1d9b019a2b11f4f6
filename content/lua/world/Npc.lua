-- The combat values of an entity template at a level.
Npc = {}

-- The value at level 0, and its growth for each level. All other values are 0.
local growth = {
    Life = {100, 20},
    Defense = {5, 2},
    AR = {20, 5},
    MinDamage = {4, 2},
    MaxDamage = {8, 3},
}

-- By the template's PropParam.
local factors = {strong = 2, boss = 6}

function Npc:GetLevelData(className, key, series, level, params)
    local base, perLevel = table.unpack(growth[key] or {0, 0})
    return (base + perLevel * level) * (factors[params[3]] or 1)
end
