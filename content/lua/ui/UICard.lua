-- The card window: the collection, with the tip of the chosen card and its activation or next star; the soldiers and
-- sections that the cards form; and the card shop with its goods, buying and the next refresh.
UICard = Class()

local Cards = Host.Card.CardMgr
local Shop = Host.Card.CardShopMgr
local kPages = {Tab_cardView = "cardView", Tab_cardSection = "cardSection", Tab_cardShop = "cardShop"}
local kTabIndex = {cardView = 1, cardSection = 2, cardShop = 3}
local kPageObject = {cardView = "view", cardSection = "section", cardShop = "shop"}
local kEvents = {
    Key_CardDataUpdate = "IntCallBack", Key_CardActive = "IntCallBack", Key_CardLevelUp = "IntCallBack",
    Key_PlayerMoneyChange = "ECurrency_CallBack",
}
-- The shop names its refresh times in the server's zone.
local kZoneSeconds = Host.Utils.TimeZone * 3600
local kGreen, kRed, kGrey = "[3C8A3C]", "[C0392B]", "[8A7458]"

local function Manager() return Cards.Instance() end
local function Owned(id) return Host.Player.me().mCard:GetCardData(id) end
local function Label(object, path) return Host.LuaHelper.GetLabel(object:Find(path)) end
local function Paint(text, colour) return colour .. text .. "[-]" end

local function MagicText(magics)
    local parts = {}
    for _, magic in ipairs(magics or {}) do
        table.insert(parts, Host.UIHelper.GetMagicName(magic) .. " +" .. Host.UIHelper.GetMagicValue(magic))
    end
    return #parts > 0 and table.concat(parts, "、") or "無"
end

local function Price(currency, amount) return Host.UIHelper.GetMoneyName(currency) .. " " .. amount end

function UICard:OpenWindow(parts)
    self.parts, self.page, self.stops, self.tiles, self.goodTiles = parts, "cardView", {}, {}, {}
    self.cardLayout = Host.LuaHelper.GetComponent(parts.cards, "WidgetGrid")
    self.rowLayout = Host.LuaHelper.GetComponent(parts.rows, "WidgetGrid")
    self.goodLayout = Host.LuaHelper.GetComponent(parts.goods, "WidgetGrid")
    Card.window = self
    for event, kind in pairs(kEvents) do
        table.insert(self.stops, Events.Listen(event, kind, function() self:Refresh() end))
    end
    table.insert(self.stops, Events.Listen("Key_CardShopDataRefresh", "IntCallBack", function() self:Refresh() end))
    table.insert(self.stops, Events.Listen("Key_SystemTabTips", "String_BoolCallBack", function(tab, on)
        self:ShowTabTip(tab, on)
    end))
    for tab in pairs(kTabIndex) do
        self:ShowTabTip(tab, Host.UIManager.Instance():GetTipStateByClassName(tab))
    end
    self:Refresh()
end

function UICard:CloseWindow()
    for _, stop in ipairs(self.stops) do stop() end
    Card.window = nil
end

function UICard:ShowTabTip(tab, on)
    local index = kTabIndex[tab]
    if index then self.parts.tabs[index]:Owner():Find("Tip"):SetActive(on) end
end

function UICard:ShowPage(page)
    self.page = page
    for name, object in pairs(kPageObject) do self.parts[object]:SetActive(name == page) end
    if page == "cardShop" then Card.ShopRequest("GetShopInfo") end
    self:Refresh()
end

function UICard:Refresh()
    if self.page == "cardView" then return self:ShowCollection() end
    if self.page == "cardSection" then return self:ShowSections() end
    self:ShowShop()
end

-- ---- The collection

local function ShowStars(stars, level)
    for slot = 1, Cards.Instance():MaxStar() - 1 do
        local star = stars:Find("Star" .. slot)
        if star then Host.LuaHelper.GetSprite(star):SetSpriteName(Cards.GetStarName(slot <= level and level or 0)) end
    end
end

function UICard:ShowCollection()
    local all = {}
    for _, card in pairs(Manager().mCardInfoSetDatas) do table.insert(all, card) end
    local sorted = Manager():SortList(all)
    if not self.chosen or not Manager():GetCardSetData(self.chosen) then
        self.chosen = sorted[1] and sorted[1].CardId or nil
    end
    self.cardLayout:ShowChildren(false)
    self.tiles = {}
    for number, card in ipairs(sorted) do self:ShowTile(card, number) end
    self.cardLayout:Arrange()
    self:ShowDetail()
    self.parts.power:SetText("卡冊戰力 " .. Cards.GetCardBattlePoint())
    self.parts.total:SetText("總加成  " .. MagicText(Cards.GetDicCardMagic()))
end

function UICard:ShowTile(card, number)
    local tile = self.cardLayout:AddChildFromTemplate(self.parts.tile, "card_" .. card.CardId)
    tile:SetSiblingIndex(number - 1)
    self.tiles[tile:Name()] = card.CardId
    local owned = Owned(card.CardId)
    local face = Host.LuaHelper.GetSprite(tile:Find("Frame/Face"))
    Host.DynamicAtlasMgr.Instance():SetUISprite(face, card.SImg)
    face:SetAlpha(owned and 1 or 0.5)
    Label(tile, "Name"):SetText(card.Name)
    tile:Find("Stars"):SetActive(owned ~= nil)
    tile:Find("State"):SetActive(owned == nil)
    Label(tile, "State"):SetText("未激活")
    if owned then ShowStars(tile:Find("Stars"), owned.Level) end
    local copies = card:HasMaterialCount()
    Label(tile, "Copies"):SetText(owned and ("卡牌 " .. copies) or (copies .. " / " .. card.mActiveMatieralNum))
    tile:Find("Tip"):SetActive(Manager():GetCardItemTipsState(card.CardId))
    Host.LuaHelper.GetSprite(tile):SetSpriteName(card.CardId == self.chosen and "row_on" or "row")
end

local function KindText(card)
    local manager = Manager()
    local jobs = {}
    for _, job in ipairs(card.jobs) do table.insert(jobs, manager.CardJobDic[job] or "") end
    return (manager.CardCampDic[card.Camp] or "") .. "國 · " .. table.concat(jobs, "、")
end

local function CostText(card, owned)
    if not owned then
        local text = "激活需  卡牌 " .. card:HasMaterialCount() .. "/" .. card.mActiveMatieralNum
        if card.mActiveCurrencyNum > 0 then text = text .. "、銅錢 " .. card.mActiveCurrencyNum end
        return text
    end
    local manager = Manager()
    if owned.Level + 1 >= manager:MaxStar() then return "已達最高星級" end
    local next = manager:GetCardMagicData(card.CardId, owned.Level + 1)
    if not next then return "已達最高星級" end
    local cost = next.mCostCurrency
    return "升至 " .. (owned.Level + 1) .. " 星需  " .. Price(cost.currencyType, cost.materialNum)
end

local function SoldierText(card)
    local names = {}
    for _, solder in ipairs(card:GetSolderDataList()) do
        table.insert(names, solder.SolderName .. (solder:HasActive() and Paint("（已激活）", kGreen) or "（未激活）"))
    end
    return #names > 0 and ("組合  " .. table.concat(names, "、")) or "組合  無"
end

function UICard:ShowDetail()
    local detail = self.parts.detail
    local card = self.chosen and Manager():GetCardSetData(self.chosen)
    detail:SetActive(card ~= nil)
    if not card then return end
    local owned = Owned(card.CardId)
    Host.DynamicAtlasMgr.Instance():SetUISprite(Host.LuaHelper.GetSprite(detail:Find("Portrait/Face")), card.BImg)
    Label(detail, "Name"):SetText(card.Name)
    Label(detail, "Kind"):SetText(KindText(card))
    ShowStars(detail:Find("Stars"), owned and owned.Level or 0)
    local copies = "持有卡牌 " .. card:HasMaterialCount() .. " 張"
    if owned then copies = copies .. " · 多餘 " .. card:GetResolveNum() .. " 張" end
    Label(detail, "Copies"):SetText(copies)
    Label(detail, "Story"):SetText(card.Introduce)
    local magic = Manager():GetCardMagicData(card.CardId, owned and owned.Level or 0)
    Label(detail, "Attrs"):SetText((owned and "目前加成  " or "激活後  ") .. MagicText(magic and magic.MagicAtts))
    Label(detail, "Cost"):SetText(CostText(card, owned))
    Label(detail, "Soldiers"):SetText(SoldierText(card))
    local act = detail:Find("Act")
    Label(act, "Label"):SetText(owned and "升星" or "激活")
    Host.LuaHelper.GetComponent(act, "WidgetButton"):SetIsEnabled(Manager():GetCardItemTipsState(card.CardId))
end

function UICard:Act()
    local owned = Owned(self.chosen)
    if owned then return Host.PlayerCard.ApplyUpLevel(self.chosen, owned.Level + 1) end
    Host.PlayerCard.ApplyActivation(self.chosen)
end

-- ---- Soldiers and sections

function UICard:AddRow(name, title, needs, magics, power, state)
    local row = self.rowLayout:AddChildFromTemplate(self.parts.solderRow, name)
    row:SetSiblingIndex(self.rowCount)
    self.rowCount = self.rowCount + 1
    Label(row, "Name"):SetText(title)
    Label(row, "Needs"):SetText(needs)
    Label(row, "Gift"):SetText(MagicText(magics))
    Label(row, "Power"):SetText("戰力 +" .. power)
    Label(row, "State"):SetText(state)
end

local function CardNames(ids)
    local names = {}
    for _, id in ipairs(ids) do
        local card = Manager():GetCardSetData(id)
        table.insert(names, card and card.Name or tostring(id))
    end
    return table.concat(names, "、")
end

function UICard:ShowSections()
    self.rowLayout:ShowChildren(false)
    self.rowCount = 0
    for _, section in ipairs(Manager().mCardSection) do
        local soldiers = {}
        for _, solder in ipairs(section:mNeedCardSolderData()) do table.insert(soldiers, solder.SolderName) end
        local state = section:HasActive() and Paint("已成陣", kGreen)
            or (section:CanHighLight() and section:CanSolderActive()) and Paint("可激活組合", kRed)
            or Paint("未成陣", kGrey)
        self:AddRow("section_" .. section.nSectionId, "陣法 · " .. section.mSectionName, table.concat(soldiers, "、"),
                    section.mMagicList, section.nBattlePower, state)
    end
    for _, solder in ipairs(Cards.SortSelectSolders(Manager():CardSolderDataList())) do
        local needs = CardNames(solder.CardNeedIds)
        if solder.NeedLevel > 0 then needs = needs .. " · " .. solder.NeedLevel .. " 星" end
        local state = solder:HasActive() and Paint("已激活", kGreen)
            or Cards.CheckIsAllFinish(solder) and Paint("可激活", kRed) or Paint("未達成", kGrey)
        self:AddRow("solder_" .. solder.SolderId, solder.SolderName, needs, solder.MagicAtts, solder.BattlePoint, state)
    end
    self.rowLayout:Arrange()
end

-- ---- The shop

local function TimeOfDay(time)
    local seconds = (time + kZoneSeconds) % 86400
    return string.format("%02d:%02d", seconds // 3600, seconds % 3600 // 60)
end

function UICard:ShowGood(good, number)
    local tile = self.goodLayout:AddChildFromTemplate(self.parts.good, "good_" .. good.GoodIndex)
    tile:SetSiblingIndex(number - 1)
    self.goodTiles[tile:Name()] = good
    local card = Manager():GetCardSetData(good.CardId)
    Host.DynamicAtlasMgr.Instance():SetUISprite(Host.LuaHelper.GetSprite(tile:Find("Frame/Face")),
                                                card and card.BImg or "icon2/gift")
    local count = good.CurItem and good.CurItem.count or 1
    Label(tile, "Name"):SetText((card and card.Name or "卡牌") .. " ×" .. count)
    tile:Find("Rare"):SetActive(good.IsRare)
    Host.LuaHelper.GetSprite(tile:Find("Price/Coin")):SetSpriteName("money_" .. good.WayOneCurType)
    Label(tile, "Price/Amount"):SetText(tostring(good.WayOneNum))
    tile:Find("Buy"):SetActive(not good.IsSelled)
    tile:Find("Sold"):SetActive(good.IsSelled)
end

function UICard:ShowShop()
    local shop = Shop.Instance()
    self.goodLayout:ShowChildren(false)
    self.goodTiles = {}
    for number, good in ipairs(shop:ShopItemList()) do self:ShowGood(good, number) end
    self.goodLayout:Arrange()
    local parts = self.parts
    parts.next:SetText(shop.NextRefreshTime > 0 and ("下次刷新  " .. TimeOfDay(shop.NextRefreshTime)) or "不再自動刷新")
    parts.count:SetText("已刷新 " .. shop.RefreshCount .. " 次")
    local price = shop.RefreshCurNum > 0 and Price(shop.RefreshCurType, shop.RefreshCurNum) or "免費"
    parts.money:SetText(shop.RefreshCurNum < 0 and "今天不能再刷新" or ("刷新需  " .. price))
    parts.refresh:SetIsEnabled(shop.RefreshCurNum >= 0)
end

function UICard:OnClickEvent(clicked)
    local name = clicked:Name()
    if name == "Close" then return self.parts.agent:Close() end
    if kPages[name] then return self:ShowPage(kPages[name]) end
    if self.tiles[name] then
        self.chosen = self.tiles[name]
        return self:Refresh()
    end
    if name == "Act" and self.chosen then return self:Act() end
    if name == "Refresh" then return Card.ShopRequest("RefreshShop") end
    if name == "Buy" then
        local good = self.goodTiles[clicked:Parent():Name()]
        if good then Card.ShopRequest("BuyGood", good.GoodIndex, good.GoodId) end
    end
end
