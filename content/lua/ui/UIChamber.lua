-- The chamber of commerce: its goods at the prices that it sets, each bought or sold one at a time at the price shown.
-- A price that has moved on is refused; the chamber then asks for the new one, and the row shows it.
UIChamber = Class()

local Chamber = Host.Mall.ChamberManager
local Show = Host.ePropShowItem
local kCoins = Host.eCurrencyType.EC_TYPE_TONGQIAN
-- What the chamber trades, by commodity id. The server names only ids and prices.
local kGoods = {
    [1] = Host.ItemIndex(17, 1, 1, 1),
    [2] = Host.ItemIndex(18, 1, 1, 1),
    [3] = Host.ItemIndex(18, 1, 2, 1),
}
local kMajor, kPageSize = 1, 20
local kBuyResults = {
    [0] = "購買成功", [1] = "已達今日限購", [2] = "銅錢不足", [3] = "背包已滿", [4] = "價格已變動",
    [5] = "報價已過期，已取得新報價", [6] = "報價無效，已取得新報價", [7] = "物品未能放入背包", [8] = "數量不對",
}
local kSellResults = {
    [0] = "出售成功", [1] = "商會不收此物", [2] = "價格已變動", [3] = "報價已過期，已取得新報價",
    [4] = "報價無效，已取得新報價", [5] = "物品未能取出", [6] = "物品數量不足",
}

local function Manager() return Chamber.Instance() end
local function Label(object, path) return Host.LuaHelper.GetLabel(object:Find(path)) end

function UIChamber:OpenWindow(parts)
    self.parts, self.stops, self.rows, self.cells = parts, {}, {}, {}
    self.layout = Host.LuaHelper.GetComponent(parts.goods, "WidgetGrid")
    table.insert(self.stops, Events.Listen("Key_ChamberPriceChange", "CallBack", function() self:ShowGoods() end))
    table.insert(self.stops, Events.Listen("Key_ChamberBuyResult", "Int_IntCallBack", function(id, result)
        self:ShowResult(id, kBuyResults[result])
    end))
    table.insert(self.stops, Events.Listen("Key_ChamberSellResult", "Int_IntCallBack", function(id, result)
        self:ShowResult(id, kSellResults[result])
    end))
    table.insert(self.stops, Events.Listen("Key_PlayerMoneyChange", "ECurrency_CallBack", function() self:ShowMoney() end))
    parts.status:SetText("")
    Manager():RequestPricePage(kMajor, 0, 0, 0, kPageSize)
    self:ShowGoods()
end

function UIChamber:CloseWindow()
    for _, stop in ipairs(self.stops) do stop() end
end

function UIChamber:ShowMoney()
    local me = Host.Player.me()
    self.parts.money:SetText(Host.CurrencyMgr.Instance():GetCurrencyLabelName(kCoins) .. "  " .. me:GetMyECNum(kCoins))
end

function UIChamber:ShowGoods()
    self.layout:ShowChildren(false)
    self.rows = {}
    for number, price in ipairs(Manager():GetPrices()) do
        local index = kGoods[price.commodity_id]
        if index then self:ShowRow(price, index, number) end
    end
    self.layout:Arrange()
    self:ShowMoney()
end

function UIChamber:ShowRow(price, index, number)
    local name = "good_" .. price.commodity_id
    local row = self.layout:AddChildFromTemplate(self.parts.row, name)
    row:SetSiblingIndex(number - 1)
    self.rows[name] = price
    local cell = self.cells[name]
    if not cell then
        cell = Host.UIPropItemMgr.Instance():GetPropItem(self.parts.agent, row:Find("Cell"):GetTransform(),
            {x = 0, y = 0, z = 0}, "cell", "UI", false)
        self.cells[name] = cell
    end
    cell:InitByItemIndex(index, Show.ShownNon, 1)
    local template = Host.ItemSetting.GetAnyItems(index)
    Label(row, "Name"):SetText(template and template.szName or "")
    Label(row, "Limit"):SetText("每日限購 " .. price.daily_limit)
    Label(row, "Price/Amount"):SetText(tostring(price.price))
end

function UIChamber:ShowResult(id, text)
    local template = kGoods[id] and Host.ItemSetting.GetAnyItems(kGoods[id])
    self.parts.status:SetText((template and (template.szName .. "：") or "") .. (text or ""))
end

function UIChamber:OnClickEvent(clicked)
    local name = clicked:Name()
    if name == "Close" then return self.parts.agent:Close() end
    local price = self.rows[clicked:Parent():Name()]
    if not price then return end
    if name == "Buy" then Manager():RequestBuyCommodity(price.commodity_id, price.price, 1) end
    if name == "Sell" then Manager():RequestSellCommodity(price.commodity_id, price.price, 1) end
end
