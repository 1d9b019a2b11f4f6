-- The player market: others' offers by category, by name or among the favourites, a page at a time, to buy or to
-- favour; the own goods that may be published (items, valuable pets and wing runes), at a price within the terms that
-- the server gives; the own stall, whose offers can be revoked; and the trade record.
UIExchange = Class()

local Buy = Host.eExchangeBuyType
local Kind = Host.eCommodityType
local Status = Host.eCommodityStatus
local Show = Host.ePropShowItem
local kPages = {Buy = "buy", Sell = "sell", Stall = "stall", Records = "records"}
local kLowerPrice = 1
local kEvents = {
    Key_ExchangeQueryCommodities = "IntCallBack", Key_ExchangeQuerySelfFavorite = "IntCallBack",
    Key_ExchangeFavoriteOperation = "IntCallBack",
}

local function Market() return Host.ExchangeMgr.Instance() end
local function Label(object, path) return Host.LuaHelper.GetLabel(object:Find(path)) end

-- A good of the player's that may be put up: its kind, its server id, its name, how many there are, and what its cell
-- shows.
local function ItemGood(item)
    return {kind = Kind.PropItem, id = item.id, name = item.info.szName, count = item.count, item = item}
end
local function PetGood(pet)
    return {kind = Kind.PetItem, id = pet.nId, name = pet.petName, count = 1, icon = pet.petSetData.iconName,
        quality = pet.petSetData.qlt}
end
local function RuneGood(rune)
    local data = WingFuZhenMgr.GetWingRuneData(rune.runeId) or {}
    return {kind = Kind.WingRuneItem, id = rune.id, name = data.sRuneName or "", count = 1, icon = data.sIcon,
        quality = data.nRuneQuality}
end
local kGoodPrefixes = {[Kind.PropItem] = "good_", [Kind.PetItem] = "pet_", [Kind.WingRuneItem] = "rune_"}

-- Items and pets by the market's rules of what may be offered now; wing runes that its catalogue lists.
local function SaleGoods()
    local goods = {}
    for _, item in ipairs(Market():GetCanSellItem()) do table.insert(goods, ItemGood(item)) end
    for _, pet in ipairs(Host.Player.me().mPets:GetAllSortPetData()) do
        if Market():CanSelForDisplay(pet) then table.insert(goods, PetGood(pet)) end
    end
    for _, rune in ipairs(WingFuZhenMgr.HeldRunes()) do
        if Market():GetWingRuneCommodityData(rune.runeId) then table.insert(goods, RuneGood(rune)) end
    end
    return goods
end

-- The icon and quality of a pet's or a rune's offer, which has no item to show.
local function OfferIcon(offer)
    local pet = offer.PetItem and offer.PetItem.petSetData
    if pet then return pet.iconName, pet.qlt end
    local rune = offer.WingruneItem and WingFuZhenMgr.GetWingRuneData(offer.WingruneItem.RuneId)
    if rune then return rune.sIcon, rune.nRuneQuality end
end

-- A pet's or a rune's cell: its icon on the ground of its quality.
local function ShowIcon(cell, icon, quality)
    cell:Init(icon or "", nil, 0)
    if cell.QltBg and quality then Host.UIPropItem.SetIconBg(cell.QltBg, quality, false, nil) end
end

-- How a category is asked for: its browse kind, and the id that goes with it.
local function Browse(id)
    if id == Buy.Pet or id == Buy.Equipment or id == Buy.Book or id == Buy.WingRune then return id, 0 end
    return Buy.Custom, id
end

-- The market refuses what the purse cannot pay for without a word of its own, so the window asks the purse.
local function CanPay(currency, amount)
    return UIHelper:CheckMoneyEnough(currency, amount, true)
end

function UIExchange:OpenWindow(parts)
    self.parts, self.stops, self.cells, self.rows, self.stallRows, self.tiles = parts, {}, {}, {}, {}, {}
    self.offerLayout = Host.LuaHelper.GetComponent(parts.offers, "WidgetGrid")
    self.stallLayout = Host.LuaHelper.GetComponent(parts.stallOffers, "WidgetGrid")
    self.goodLayout = Host.LuaHelper.GetComponent(parts.goods, "WidgetGrid")
    self.categoryLayout = Host.LuaHelper.GetComponent(parts.categories, "WidgetGrid")
    for event, kind in pairs(kEvents) do
        table.insert(self.stops, Events.Listen(event, kind, function() self:ShowListing() end))
    end
    local function listen(event, kind, hear) table.insert(self.stops, Events.Listen(event, kind, hear)) end
    self.buying = {}
    listen("Key_ExchangeBuyCommodity", "Int_BoolCallBack", function(_, bought)
        local asked = table.remove(self.buying, 1)
        if bought then
            Host.UIManager.PushScreenTip("購買成功")
        elseif asked then
            -- The purse may have paid for another purchase meanwhile; that refusal has no tip of its own.
            CanPay(asked.currency, asked.amount)
        end
        if self.query then self.query(self.pageNumber, true) end
    end)
    listen("Key_ExchangeQueryPublishCommodityInfo", "CallBack", function() self:ShowTerms() end)
    listen("Key_ExchangePublishCommodity", "CallBack", function()
        Host.UIManager.PushScreenTip("上架成功")
        self.chosenGood = nil
        self:ShowGoods()
    end)
    listen("Key_ExchangeQuerySelfCommodities", "CallBack", function() self:ShowStall() end)
    listen("Key_ExchangeRevokeCommodity", "BoolCallBack", function() Market():C2SQuerySelfCommodities() end)
    listen("Key_ExchangeQuerySelfTransactions", "CallBack", function() self:ShowRecords() end)
    self:ShowCategories()
    self:ShowPage("buy")
    local first = Market():GetBuyCustomMainTypeList()[1]
    if first then
        self:MarkCategory(first)
        self:QueryCategory(first)
    end
end

function UIExchange:CloseWindow()
    for _, stop in ipairs(self.stops) do stop() end
end

function UIExchange:ShowPage(page)
    self.page = page
    for name, object in pairs(kPages) do self.parts[object]:SetActive(object == page) end
    if page == "sell" then self:ShowGoods() end
    if page == "stall" then Market():C2SQuerySelfCommodities() end
    if page == "records" then Market():C2SQuerySelfTransactions() end
end

-- ---- Buying

function UIExchange:ShowCategories()
    self.categoryLayout:ShowChildren(false)
    for number, id in ipairs(Market():GetBuyCustomMainTypeList()) do
        local button = self.categoryLayout:AddChildFromTemplate(self.parts.categoryButton, "cat_" .. id)
        button:SetSiblingIndex(number - 1)
        Label(button, "Label"):SetText(Market():GetBuyTypeStr(Buy.Custom, id))
    end
    self.categoryLayout:Arrange()
end

-- Marks the category whose offers are shown; none while a search or the favourites are.
function UIExchange:MarkCategory(id)
    for _, other in ipairs(Market():GetBuyCustomMainTypeList()) do
        local button = self.parts.categories:Find("cat_" .. other)
        if button then Host.LuaHelper.GetComponent(button, "Toggle"):SetValue(other == id, false) end
    end
end

-- Remembers how to ask for the listing, so that its pages and a refresh ask the same way.
function UIExchange:Query(heading, ask, favorites)
    self.heading = heading
    self.query = ask
    self.parts.favoriteStatus:SetActive(favorites == true)
    ask(1, false)
end

function UIExchange:QueryCategory(id)
    local kind, custom = Browse(id)
    local heading = Market():GetBuyTypeStr(Buy.Custom, id)
    if kind == Buy.Pet then
        return self:Query(heading, function(page, force)
            self.pageNumber = page
            Market():C2SQueryPetCommodities(kind, custom, Status.Valid, kLowerPrice, page, 0, force)
        end)
    end
    if kind == Buy.WingRune then
        return self:Query(heading, function(page, force)
            self.pageNumber = page
            Market():C2SQueryWingRuneCommodities(kind, custom, Status.Valid, kLowerPrice, page, 0, force)
        end)
    end
    self:Query(heading, function(page, force)
        self.pageNumber = page
        Market():C2SQueryItemCommodities(kind, custom, Status.Valid, kLowerPrice, page, 0, 0, 0, force)
    end)
end

function UIExchange:Search()
    local wanted = self.parts.search:Value()
    if wanted == "" then return end
    for _, goods in ipairs(Market():AllExchangeCommodityData()) do
        if goods:Name() == wanted then
            Market():AddSearchHistory(goods)
            local place = Market():GetCategoryInfo(goods)
            local type = Market():ToServerCommodityType(goods)
            local heading = "搜尋：" .. wanted
            self:MarkCategory(nil)
            if goods.mType == Kind.PetItem then
                return self:Query(heading, function(page, force)
                    self.pageNumber = page
                    Market():C2SQueryPetCommodities(Buy.Pet, 0, Status.Valid, kLowerPrice, page, type, force)
                end)
            end
            -- The catalogue gives a rune no type of its own: the server names runes by their kind.
            if goods.mType == Kind.WingRuneItem then
                return self:Query(heading, function(page, force)
                    self.pageNumber = page
                    Market():C2SQueryWingRuneCommodities(Buy.WingRune, 0, Status.Valid, kLowerPrice, page,
                        goods.mWingRuneId, force)
                end)
            end
            return self:Query(heading, function(page, force)
                self.pageNumber = page
                Market():C2SQueryItemCommodities(place.mainType, place.subId, Status.Valid, kLowerPrice, page, type, 0, 0,
                    force)
            end)
        end
    end
    Host.UIManager.PushScreenTip("市場上沒有「" .. wanted .. "」")
end

-- The favourites on sale first; those still in their public days on a switch of their own.
function UIExchange:QueryFavorites(status)
    self:MarkCategory(nil)
    Host.LuaHelper.GetComponent(self.parts.favoriteStatus:Find(status == Status.Public and "Public" or "Valid"),
        "Toggle"):SetValue(true, false)
    self:Query("我的關注", function(page, force)
        self.pageNumber = page
        Market():C2SQuerySelfFavoriteCommodities(page, status, force)
    end, true)
end

function UIExchange:Cell(name, parent)
    local cell = self.cells[name]
    if not cell then
        cell = Host.UIPropItemMgr.Instance():GetPropItem(self.parts.agent, parent:GetTransform(), {x = 0, y = 0, z = 0},
            "cell", "UI", false)
        self.cells[name] = cell
    end
    return cell
end

function UIExchange:ShowOffer(layout, offer, number, own)
    local name = "offer_" .. offer.CommodityId
    local row = layout:AddChildFromTemplate(self.parts.offerRow, name)
    row:SetSiblingIndex(number - 1)
    if own then self.stallRows[name] = offer else self.rows[name] = offer end
    local cell = self:Cell((own and "stall_" or "") .. name, row:Find("Cell"))
    local icon, quality = OfferIcon(offer)
    if offer.PropItem then
        cell:InitByItem(offer.PropItem, 0, Show.ShowNum)
    elseif icon then
        ShowIcon(cell, icon, quality)
    else
        cell:ResetUI()
    end
    Label(row, "Name"):SetText(offer:ColorName())
    Label(row, "Seller"):SetText(own and ("數量 " .. offer:Count()) or ("賣家 " .. offer.Seller))
    Label(row, "Price/Amount"):SetText(tostring(offer.Currency))
    Label(row, "Favorites"):SetText("關注 " .. offer.FavoriteCount)
    Label(row, "Favorite/Label"):SetText(offer.IsFavorite and "取消關注" or "關注")
    row:Find("Favorite"):SetActive(not own)
    row:Find("Buy"):SetActive(not own)
    row:Find("Revoke"):SetActive(own)
end

function UIExchange:ShowListing()
    local listing = Market():CurQueryCommoditiesData()
    self.offerLayout:ShowChildren(false)
    self.rows = {}
    self.parts.heading:SetText(self.heading or "")
    local offers = listing and listing.mCommodities or {}
    self.parts.empty:SetActive(#offers == 0)
    if not listing then return self.parts.page:SetText("") end
    for number, offer in ipairs(offers) do self:ShowOffer(self.offerLayout, offer, number, false) end
    self.offerLayout:Arrange()
    self.parts.page:SetText(listing.mCurPage .. "/" .. math.max(listing.mCurMaxPage, 1))
    self.maxPage = listing.mCurMaxPage
end

-- ---- Selling

function UIExchange:ShowGoods()
    self.goodLayout:ShowChildren(false)
    self.tiles = {}
    for number, good in ipairs(SaleGoods()) do
        local name = kGoodPrefixes[good.kind] .. good.id
        local tile = self.goodLayout:AddChildFromTemplate(self.parts.goodTile, name)
        tile:SetSiblingIndex(number - 1)
        self.tiles[name] = good
        local cell = self:Cell(name, tile:Find("Cell"))
        if good.item then cell:InitByItem(good.item, 0, Show.ShowNum) else ShowIcon(cell, good.icon, good.quality) end
        -- The cell covers most of the tile: a tap on it chooses the good too.
        cell:FastSetClickEvent(self.parts.agent, "OnClickEvent")
        Label(tile, "Name"):SetText(good.name)
    end
    self.goodLayout:Arrange()
    self:ShowTerms()
end

function UIExchange:ShowTerms()
    local parts, terms, good = self.parts, Market():CurSellData(), self.chosenGood
    -- A pet or a rune goes on sale whole.
    parts.quantityField:SetActive(not good or good.kind == Kind.PropItem)
    parts.quantityCaption:SetActive(not good or good.kind == Kind.PropItem)
    if not good then
        parts.chosen:SetText("點選要上架的物品")
        parts.range:SetText("")
        parts.terms:SetText("")
        return
    end
    parts.chosen:SetText(good.kind == Kind.PropItem and (good.name .. " ×" .. good.count) or good.name)
    if parts.quantity:Value() == "" then parts.quantity:SetValue(tostring(good.count)) end
    local commodity = terms and terms.mCommodity
    if not commodity or commodity.CommodityId ~= good.id or commodity.CommodityType ~= good.kind then
        return parts.range:SetText("正在詢價…")
    end
    parts.range:SetText("單價範圍  " .. terms.mUnitPriceRange.nMin .. " - " .. terms.mUnitPriceRange.nMax)
    parts.terms:SetText("稅率 " .. math.floor(terms.mTax * 100 + 0.5) .. "%　手續費 " .. terms.mFee)
    if parts.price:Value() == "" then parts.price:SetValue(tostring(commodity.Currency)) end
end

function UIExchange:Choose(good)
    self.chosenGood = good
    self.parts.price:SetValue("")
    self.parts.quantity:SetValue("")
    Market():C2SQueryPublishCommodityInfo(good.id, good.kind)
    self:ShowTerms()
end

function UIExchange:Publish()
    local good, price, count = self.chosenGood, tonumber(self.parts.price:Value()), tonumber(self.parts.quantity:Value())
    if not good or not price then return Host.UIManager.PushScreenTip("請先選物品並輸入單價") end
    if not count or count < 1 or count > good.count then
        return Host.UIManager.PushScreenTip("數量須在 1 到 " .. good.count .. " 之間")
    end
    Market():C2SPublishCommodity(good.id, good.kind, math.floor(price), math.floor(count))
end

-- ---- The stall and the record

function UIExchange:ShowStall()
    local stall = Market():CurStallData()
    self.stallLayout:ShowChildren(false)
    self.stallRows = {}
    if not stall then return end
    for number, offer in ipairs(stall.mCommodites) do self:ShowOffer(self.stallLayout, offer, number, true) end
    self.stallLayout:Arrange()
    self.parts.boxes:SetText("攤位 " .. #stall.mCommodites .. "/" .. stall.mCurStallCount)
    -- One more box, at its price, until the most a stall may have.
    self.parts.openBox:SetActive(stall.mCurStallCount < stall.mTotalStallCount)
    Label(self.parts.openBox, "Label"):SetText("擴充攤位（" ..
        Host.CurrencyMgr.Instance():GetCurrencyLabelName(stall.mOpenBoxMoneyType) .. " " .. stall.mOpenBoxMoney .. "）")
end

function UIExchange:Buy(offer)
    local asked = {currency = offer.eCurrencyType, amount = offer.Currency * offer:Count()}
    if not CanPay(asked.currency, asked.amount) then return end
    table.insert(self.buying, asked)
    Market():C2SBuyCommodity(offer.CommodityId, offer:Count(), offer.CommodityType)
end

function UIExchange:OpenBox()
    local stall = Market():CurStallData()
    if stall and not CanPay(stall.mOpenBoxMoneyType, stall.mOpenBoxMoney) then return end
    Market():C2SOpenOneBox()
end

function UIExchange:ShowRecords()
    local record = Market():CurSelfTransactions()
    self.parts.recordText:SetText(record ~= "" and record or "尚無交易記錄")
end

function UIExchange:OnClickEvent(clicked)
    local name = clicked:Name()
    if name == "Close" then return self.parts.agent:Close() end
    local parent = clicked:Parent():Name()
    if parent == "Tabs" then return self:ShowPage(kPages[name]) end
    if name == "SearchButton" then return self:Search() end
    if name == "Favorites" then return self:QueryFavorites(Status.Valid) end
    if parent == "FavoriteStatus" then return self:QueryFavorites(Status[name]) end
    if name == "Publish" then return self:Publish() end
    if name == "OpenBox" then return self:OpenBox() end
    if name == "Prev" or name == "Next" then
        local page = (self.pageNumber or 1) + (name == "Next" and 1 or -1)
        if self.query and page >= 1 and page <= math.max(self.maxPage or 1, 1) then self.query(page, false) end
        return
    end
    local category = tonumber(name:match("^cat_(%-?%d+)$"))
    if category then return self:QueryCategory(category) end
    if self.tiles[name] then return self:Choose(self.tiles[name]) end
    -- A good's cell: its tile is two levels up.
    local tile = clicked:Parent():Parent()
    if tile and self.tiles[tile:Name()] then return self:Choose(self.tiles[tile:Name()]) end
    local offer = self.rows[parent] or self.stallRows[parent]
    if not offer then return end
    if name == "Buy" then return self:Buy(offer) end
    if name == "Favorite" then Market():C2SFavoriteCommodityOperation(offer) end
    if name == "Revoke" then Market():C2SRevokeCommodity(offer.CommodityId, offer.CommodityType) end
end
