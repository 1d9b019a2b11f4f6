-- The brotherhoods that players swear: how a brother's title reads on his name plate.
SwornFriendMgr = {}

local kRanks = {"大哥", "二哥", "三弟", "四弟", "五弟"}

-- "青山·二哥 阿明": the brotherhood, the rank, and the nickname when it is not the rank itself.
function SwornFriendMgr.CombineTitleName(swornName, nickName, position, loyalty)
    local rank = kRanks[position] or ""
    if nickName ~= "" and nickName ~= rank then rank = rank .. " " .. nickName end
    return swornName .. "·" .. rank
end
