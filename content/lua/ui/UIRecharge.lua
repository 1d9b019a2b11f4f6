-- Recharge: the products of the recharge service that the player may see, in the service's order. Buying one asks the
-- service for an order and hands it to the host's payment; the ingots arrive from the game server once it is paid.
UIRecharge = Class()

local kIngots = Host.eCurrencyType.EC_TYPE_YUANBAO

local function Manager() return Host.IAPManager.Instance() end

-- A price in hundredths of the money unit, as the player reads it.
function UIRecharge.PriceText(price)
    return string.format("%d.%02d 元", price // 100, price % 100)
end

function UIRecharge:OpenWindow(parts)
    self.parts, self.stops = parts, {}
    table.insert(self.stops, Events.Listen("Key_PlayerMoneyChange", "ECurrency_CallBack", function() self:Refresh() end))
    table.insert(self.stops, Events.Listen("Key_ProductListChange", "CallBack", function() self:Refresh() end))
    self:Refresh()
end

function UIRecharge:CloseWindow()
    for _, stop in ipairs(self.stops) do stop() end
end

function UIRecharge:Refresh()
    local parts = self.parts
    parts.ingots:SetText(tostring(Host.Player.me():GetMyECNum(kIngots)))
    local products = Manager():CommonProductList()
    self.products = {}
    local grid = Host.LuaHelper.GetGrid(parts.grid)
    grid:ShowChildren(false)
    parts.empty:SetText(products and "" or "正在取得商品……")
    for index, product in ipairs(products or {}) do
        self.products[product.ProductID] = product
        local card = grid:AddChildFromTemplate(parts.card, "product_" .. product.ProductID)
        card:SetSiblingIndex(index - 1)
        local label = function(path) return Host.LuaHelper.GetLabel(card:Find(path)) end
        label("Name"):SetText(product:GetProductName())
        label("Amount"):SetText(Host.IAPManager.getChargeItemCount(product) .. " 元寶")
        label("Buy/Label"):SetText(UIRecharge.PriceText(product.Price))
        local bonus = product:GetReturnMoney()
        local shows = bonus > 0 and product:showExtraMoney()
        card:Find("Bonus"):SetActive(shows)
        if shows then label("Bonus/Label"):SetText("加贈 " .. bonus) end
    end
    grid:Arrange()
end

function UIRecharge:OnClickEvent(clicked)
    local name = clicked:Name()
    if name == "Close" then return self.parts.agent:Close() end
    if name ~= "Buy" then return end
    local id = string.sub(clicked:Parent():Name(), #"product_" + 1)
    local product = self.products[id]
    if product then Manager():DoIapBuy(product.ProductID, product.ProductType) end
end
