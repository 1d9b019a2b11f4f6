-- The point shop: a tab for each page, the page's plates, and the wares of the chosen plate, which are the item mall's
-- wares of that zone and page. A ware says what it asks of the player's family; one whose condition the player does
-- not meet cannot be bought.
UIPointShop = Class()

local Shop = Host.PointShopSettingMgr
local Catalogue = Host.IBShopSettingDataMgr
local Server = Host.IBShopServerDataMgr
local Show = Host.ePropShowItem
local Condition = Host.ShopWareSettingData.ConditionEnum
local kWantCount = 128
local kMet, kUnmet = "[3C8A3C]", "[C0392B]"

local function Label(object, path) return Host.LuaHelper.GetLabel(object:Find(path)) end

local function ConditionText(ware)
    if ware.ConditionType == Condition.WeeklyContributionSum then
        return "本週貢獻達 " .. ware.ConditionParams[1]
    end
    if ware.ConditionType == Condition.FamilyBuildingLevel then
        return "家族建築達 " .. ware.ConditionParams[2] .. " 級"
    end
    return "家族成員皆可購買"
end

function UIPointShop:OpenWindow(parts)
    self.parts, self.stops, self.cells, self.tiles = parts, {}, {}, {}
    self.pageLayout = Host.LuaHelper.GetComponent(parts.zones, "WidgetGrid")
    self.plateLayout = Host.LuaHelper.GetComponent(parts.pages, "WidgetGrid")
    self.wareLayout = Host.LuaHelper.GetComponent(parts.wares, "WidgetGrid")
    table.insert(self.stops, Events.Listen("IBShopMsg_OnGetServerWareData", "CallBack", function() self:ShowWares() end))
    table.insert(self.stops, Events.Listen("Key_IBShop_BUYSUCCESS", "CallBack", function() self:Ask() end))
    table.insert(self.stops, Events.Listen("Key_PlayerMoneyChange", "ECurrency_CallBack", function()
        self:ShowPurse()
    end))
    self.pageLayout:ShowChildren(false)
    for number, major in ipairs(Shop.Instance().MajorTypeList) do
        local tab = self.pageLayout:AddChildFromTemplate(parts.zoneTab, "major_" .. major)
        tab:SetSiblingIndex(number - 1)
        Label(tab, "Label"):SetText(Shop.Instance():GetMajorData(major).Name)
    end
    self.pageLayout:Arrange()
    self:ChooseMajor(Shop.Instance().MajorTypeList[1])
    self:ShowPurse()
end

-- The wares' cells, the purse and the listeners are kept as the mall keeps its own.
UIPointShop.CloseWindow = UIMall.CloseWindow
UIPointShop.Cell = UIMall.Cell
UIPointShop.ShowPurse = UIMall.ShowPurse

function UIPointShop:ChooseMajor(major)
    self.major = major
    local page = major and Shop.Instance():GetMajorData(major)
    if not page then return end
    Host.LuaHelper.GetComponent(self.parts.zones:Find("major_" .. major), "Toggle"):SetValue(true, false)
    self.plateLayout:ShowChildren(false)
    for number, minor in ipairs(page.MinorIdList) do
        local row = self.plateLayout:AddChildFromTemplate(self.parts.pageRow, "plate_" .. minor)
        row:SetSiblingIndex(number - 1)
        Label(row, "Label"):SetText(Shop.Instance():GetMinorData(major, minor).Name)
    end
    self.plateLayout:Arrange()
    self:ChooseMinor(page.MinorIdList[1])
end

function UIPointShop:ChooseMinor(minor)
    self.minor = minor
    for _, each in ipairs(Shop.Instance():GetMajorData(self.major).MinorIdList) do
        local row = self.parts.pages:Find("plate_" .. each)
        Host.LuaHelper.GetSprite(row):SetSpriteName(each == minor and "row_on" or "row")
    end
    local plate = minor and Shop.Instance():GetMinorData(self.major, minor)
    self.parts.extra:SetText(plate and plate.ExtraDesc or "")
    self:ShowWares()
    self:Ask()
end

function UIPointShop:Ask()
    if self.minor then Server.Instance():RequestWareItemsData(self.major, self.minor, kWantCount) end
end

function UIPointShop:ShowWare(ware, number)
    local name = "ware_" .. ware.WareId
    local tile = self.wareLayout:AddChildFromTemplate(self.parts.ware, name)
    tile:SetSiblingIndex(number - 1)
    self.tiles[name] = ware
    self:Cell(tile, name):InitByItemIndex(ware.GDPL, Show.ShownNon, 1)
    local info = Host.ItemSetting.GetPropBaseData(ware.GDPL)
    Label(tile, "Name"):SetText(info and info.szName or "")
    local met = Shop.CheckCondition(ware.WareId)
    Label(tile, "Limit"):SetText((met and kMet or kUnmet) .. ConditionText(ware) .. "[-]")
    local live = Server.Instance():GetWareDataById(ware.WareId)
    UIMall.ShowCoin(tile, ware)
    Label(tile, "Price/Amount"):SetText(tostring(live and live.ServerPrice or ware.OrgPrice))
    Label(tile, "Price/Was"):SetText("")
    tile:Find("Tag"):SetActive(false)
    Host.LuaHelper.GetComponent(tile:Find("Buy"), "WidgetButton"):SetIsEnabled(met)
end

function UIPointShop:ShowWares()
    self.wareLayout:ShowChildren(false)
    self.tiles = {}
    local wares = self.minor and Catalogue.Instance():GetShopWareDataList(self.major, self.minor) or {}
    local shown = 0
    for _, ware in ipairs(wares) do
        if Catalogue.IsWareItemInSaleTime(ware) and ware:CanShow() then
            shown = shown + 1
            self:ShowWare(ware, shown)
        end
    end
    self.wareLayout:Arrange()
    self.parts.empty:SetActive(shown == 0)
end

function UIPointShop:OnClickEvent(clicked)
    local name = clicked:Name()
    if name == "Close" then return self.parts.agent:Close() end
    local major = name:match("^major_(%d+)$")
    if major then return self:ChooseMajor(tonumber(major)) end
    local minor = name:match("^plate_(%d+)$")
    if minor then return self:ChooseMinor(tonumber(minor)) end
    if name == "Buy" then
        local ware = self.tiles[clicked:Parent():Name()]
        if ware and Shop.CheckCondition(ware.WareId) then
            Server.Instance():BuyWareItem(ware.WareId, 1, ware.CurrencyType)
        end
    end
end
