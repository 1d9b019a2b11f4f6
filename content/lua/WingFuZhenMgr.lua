-- The wing runes that the sample knows: their names and qualities, by rune id.
WingFuZhenMgr = {}

local kRunes = {
    [3001] = {nRuneQuality = Host.PropQuality.Purple, sRuneName = "青龍翼符"},
    [3002] = {nRuneQuality = Host.PropQuality.Orange, sRuneName = "朱雀翼符"},
}

-- Nil for a rune that the sample does not know.
function WingFuZhenMgr.GetWingRuneData(runeId)
    return kRunes[runeId]
end
