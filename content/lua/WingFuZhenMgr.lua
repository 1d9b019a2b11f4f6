-- The wing runes that the sample knows, by rune id: their names, qualities and icons; and those the player holds, as
-- the server tells them.
WingFuZhenMgr = {}

local kRunes = {
    [3001] = {nRuneQuality = Host.PropQuality.Purple, sRuneName = "青龍翼符", sIcon = "icon2/gem"},
    [3002] = {nRuneQuality = Host.PropQuality.Orange, sRuneName = "朱雀翼符", sIcon = "icon2/redgem"},
}

-- Each {id = the rune's own id, runeId = its kind}, in the server's order.
local held = {}

-- Nil for a rune that the sample does not know.
function WingFuZhenMgr.GetWingRuneData(runeId)
    return kRunes[runeId]
end

function WingFuZhenMgr.HeldRunes() return held end

function ClientEvent.commands.WingRunes(runes)
    held = {}
    for _, rune in ipairs(runes) do table.insert(held, {id = rune[1], runeId = rune[2]}) end
end
