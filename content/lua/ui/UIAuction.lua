-- The auction house. Opening it asks for every kind of both zones, so that their red dots show; a kind chosen shows its
-- goods, latest first, and a bid or a buy-out changes the rows of every window that holds the good.
UIAuction = Class()

local kZones = 2
local kWanted = 20
local kCoins = Host.eCurrencyType.EC_TYPE_TONGQIAN
local kShowNumber = Host.ePropShowItem.ShowNum

local function Auction() return Host.AuctionManager.Instance() end
local function Setting() return Host.AuctionSetting.Instance() end

-- A bid raises the highest one by a tenth of the good's base price.
function UIAuction.BidStep(setting)
    return math.max(1, setting.basePrice // 10)
end

local function KindIds()
    local ids = {}
    for id in pairs(Setting():GetKinds()) do ids[#ids + 1] = id end
    table.sort(ids)
    return ids
end

function UIAuction:OpenWindow(parts)
    self.parts, self.cells, self.stops = parts, {}, {}
    self.zone, self.kindIds = 0, KindIds()
    self.kind = self.kindIds[1]
    local grid = Host.LuaHelper.GetGrid(parts.kinds)
    for _, id in ipairs(self.kindIds) do
        local button = grid:AddChildFromTemplate(parts.kind, "kind_" .. id)
        Host.LuaHelper.GetLabel(button:Find("Label")):SetText(Setting():GetKind(id))
    end
    grid:Arrange()
    local refresh = function() self:Refresh() end
    table.insert(self.stops, Events.Listen("Key_AuctionGoodList", "Int_IntCallBack", refresh))
    -- A bid's answer has the new price but not the bidder, whom the good's list names.
    table.insert(self.stops, Events.Listen("Key_AuctionCompeteResult", "StringCallBack", function(guid)
        self:Refresh()
        local good = Auction():GetItem(guid)
        if good then Auction():RequireGoodList(good.zoneType, good.kindType, kWanted) end
    end))
    table.insert(self.stops, Events.Listen("Key_AuctionOneTimeResult", "StringCallBack", refresh))
    table.insert(self.stops, Events.Listen("Key_PlayerMoneyChange", "ECurrency_CallBack", refresh))
    parts.zones[1]:SetValue(true, false)
    for zone = 0, kZones - 1 do
        for _, id in ipairs(self.kindIds) do Auction():RequireGoodList(zone, id, kWanted) end
    end
    self:Refresh()
end

function UIAuction:CloseWindow()
    for _, stop in ipairs(self.stops) do stop() end
end

function UIAuction:Refresh()
    local parts, auction = self.parts, Auction()
    for zone = 0, kZones - 1 do parts.zoneTips[zone + 1]:SetActive(auction:GetGroupTip(zone)) end
    local grid = Host.LuaHelper.GetGrid(parts.kinds)
    for _, id in ipairs(self.kindIds) do
        local button = grid:AddChildFromTemplate(parts.kind, "kind_" .. id)
        button:Find("Tip"):SetActive(auction:GetButtonTip(self.zone, id))
        button:Find("Select"):SetActive(id == self.kind)
    end
    parts.coins:SetText(tostring(Host.Player.me():GetMyECNum(kCoins)))
    self:ShowGoods()
end

function UIAuction:ShowGoods()
    local parts = self.parts
    local goods = {}
    for _, good in ipairs(self.kind and Auction():GetGoodList(self.zone, self.kind) or {}) do goods[#goods + 1] = good end
    local comparer = Host.AuctionGoodData.comparer()
    table.sort(goods, function(a, b) return comparer:Compare(a, b) < 0 end)
    local grid = Host.LuaHelper.GetGrid(parts.grid)
    grid:ShowChildren(false)
    for index, good in ipairs(goods) do
        local row = grid:AddChildFromTemplate(parts.row, "good_" .. good.szGuid)
        row:SetSiblingIndex(index - 1)
        self:ShowGood(row, good)
    end
    grid:Arrange()
    parts.empty:SetText(#goods == 0 and "這一類暫時沒有拍賣品" or "")
end

function UIAuction:ShowGood(row, good)
    local setting = Setting():GetGoodSetting(good.nGoodId)
    local label = function(path) return Host.LuaHelper.GetLabel(row:Find(path)) end
    local coins = Host.CurrencyMgr.Instance():GetCurrencyLabelName(kCoins)
    label("Name"):SetText(setting and setting.goodName or ("拍賣品 " .. good.nGoodId))
    label("Base"):SetText(setting and string.format("一口價 %s%d", coins, setting.oneTimePrice) or "")
    label("Price"):SetText(coins .. good.nCompetePrice)
    label("Bidder"):SetText(good.szCompetePlayer ~= "" and good.szCompetePlayer or "無人出價")
    label("Time"):SetText(Host.GameUtils.GetChineseTime(good.nSellTime - Host.GameUtils.GetTime()))
    local cell = self.cells[good.szGuid]
    if not cell then
        local position = {x = 0, y = 0, z = 0}
        cell = Host.UIPropItemMgr.Instance():GetPropItem(self.parts.agent, row:Find("Icon"):GetTransform(), position,
            "Cell", "UI", false)
        self.cells[good.szGuid] = cell
    end
    local item = setting and setting:GetItem()
    if item then cell:InitByItem(item, 0, kShowNumber) else cell:ResetUI() end
end

-- The house takes no bid on a good whose time is over, and says nothing of it; the page drops it.
function UIAuction.IsOver(good) return good.nSellTime <= Host.GameUtils.GetTime() end

function UIAuction:GoodOf(clicked)
    local name = clicked:Parent():Name()
    return Auction():GetItem(string.sub(name, #"good_" + 1))
end

local actions = {
    Close = function(self) self.parts.agent:Close() end,
    Zone0 = function(self) if self.parts.zones[1]:Value() then self.zone = 0; self:Refresh() end end,
    Zone1 = function(self) if self.parts.zones[2]:Value() then self.zone = 1; self:Refresh() end end,
    Bid = function(self, clicked)
        local good = self:GoodOf(clicked)
        local setting = good and Setting():GetGoodSetting(good.nGoodId)
        if not setting then return end
        local step = UIAuction.BidStep(setting)
        if UIAuction.IsOver(good) then return self:Over() end
        if Host.Player.me():GetMyECNum(kCoins) < good.nCompetePrice + step then
            return self.parts.hint:SetText("銅錢不足")
        end
        self.parts.hint:SetText("")
        Auction():CompetePrice(good.szGuid, step)
    end,
    BuyOut = function(self, clicked)
        local good = self:GoodOf(clicked)
        local setting = good and Setting():GetGoodSetting(good.nGoodId)
        if not setting then return end
        if UIAuction.IsOver(good) then return self:Over() end
        if Host.Player.me():GetMyECNum(kCoins) < setting.oneTimePrice then
            return self.parts.hint:SetText("銅錢不足")
        end
        self.parts.hint:SetText("")
        Auction():OneTimePrice(good.szGuid)
    end,
}

function UIAuction:Over()
    self.parts.hint:SetText("拍賣已結束")
    self:ShowGoods()
end

function UIAuction:OnClickEvent(clicked)
    local name = clicked:Name()
    local act = actions[name]
    if act then return act(self, clicked) end
    local kind = tonumber(string.match(name, "^kind_(%d+)$"))
    if kind then
        self.kind = kind
        self:Refresh()
    end
end
