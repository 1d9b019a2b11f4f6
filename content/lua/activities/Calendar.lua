-- The server's side of the activity calendar: its time frames, the activities it runs now, and what VIP levels add.

-- The time-frame list goes to the client in batches of this many rows: the first begins a new list, the last ends it.
local kBatchRows = 4

function ClientEvent.commands.TimeFrames(rows, serverStart)
    local batches = {}
    for first = 1, #rows, kBatchRows do
        table.insert(batches, {table.unpack(rows, first, math.min(first + kBatchRows - 1, #rows))})
    end
    while #batches < 2 do table.insert(batches, {}) end
    for number, batch in ipairs(batches) do
        Host.TimeFrameProxy.OnReceive(batch, number == #batches and -1 or number, serverStart)
    end
end

-- The activities that run now, as ids separated by commas. Those get a red notice until they stop.
function ClientEvent.commands.ActivityList(ids)
    local activities = Host.ActivityMgr.Instance()
    activities:OnGetServerActList(ids)
    local running = {}
    for _, id in ipairs(activities.ServerActList) do running[id] = true end
    for _, id in ipairs(activities.ActivityItemIDs) do
        if not running[id] then activities:RemoveRedNotice(id) end
    end
    for id in pairs(running) do activities:AddRedNotice(id) end
end

-- The extra runs that each VIP level buys, from level 0; by key.
VipManager = VipManager or {tbBuyNum = {[1] = {0, 1, 2, 3, 5}}}

function VipManager.GetVipBuyNumList(key)
    return VipManager.tbBuyNum[key] or {0}
end

-- Whether more uses of a function can still be bought. The sample sells none.
UIMaterialInfo = UIMaterialInfo or {}

function UIMaterialInfo.TryGetMaterialVipEx(functionType)
    return false
end
