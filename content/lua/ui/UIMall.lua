-- The item mall: a tab for each zone, the zone's pages, and the wares of the chosen page in the mall's order. Only
-- wares on their sale days, whose page is open and which the player's level may see, are shown; a tap on 購買 buys
-- one. A zone whose wares include one free for the taking is marked.
UIMall = Class()

local Catalogue = Host.IBShopSettingDataMgr
local Server = Host.IBShopServerDataMgr
local Show = Host.ePropShowItem
local kZoneNames = {[1] = "元寶商城", [2] = "綁元商城"}
local kWantCount = 128
-- The mall's coins are ingots, its bound coins bound ingots.
local kCurrencies = {[0] = 1, [2] = 2}
local kFreeWare = 4

local function Label(object, path) return Host.LuaHelper.GetLabel(object:Find(path)) end
-- Zone and page ids are bytes, and a list of bytes reaches a script as a string.
local function Ids(bytes) return bytes and {string.byte(bytes, 1, -1)} or {} end
local function Zones() return Ids(Catalogue.Instance():GetZoneTypeList()) end
local function Pages(zone)
    local record = Catalogue.Instance():GetWareDataByZoneType(zone)
    return record and Ids(record.WareTypeList) or {}, record
end

local function Shown(ware)
    return Catalogue.IsWareItemInSaleTime(ware) and ware:CanShow() and ware:IsOpen()
end

local function LimitText(ware, live)
    if live and live.PersonalMaxCount > 0 then
        return "限購 " .. math.max(live.PersonalLeftCount, 0) .. "/" .. live.PersonalMaxCount
    end
    if ware.NeedVipLvl > 0 then return "VIP" .. ware.NeedVipLvl .. " 可購" end
    return ""
end

local function TagText(ware)
    if ware.Recommend == kFreeWare and ware.DisCountValue == ware.OrgPrice then return "免費" end
    if ware.DisCountValue > 0 then return "特價" end
    if ware.nTimeFrameEndSale > 0 then return "限時" end
    return nil
end

function UIMall:OpenWindow(parts)
    self.parts, self.stops, self.cells, self.tiles = parts, {}, {}, {}
    self.zoneLayout = Host.LuaHelper.GetComponent(parts.zones, "WidgetGrid")
    self.pageLayout = Host.LuaHelper.GetComponent(parts.pages, "WidgetGrid")
    self.wareLayout = Host.LuaHelper.GetComponent(parts.wares, "WidgetGrid")
    table.insert(self.stops, Events.Listen("IBShopMsg_OnGetServerWareData", "CallBack", function()
        self:ShowWares()
        self:ShowZoneTips()
    end))
    table.insert(self.stops, Events.Listen("Key_IBShop_BUYSUCCESS", "CallBack", function() self:Ask() end))
    table.insert(self.stops, Events.Listen("Key_PlayerMoneyChange", "ECurrency_CallBack", function()
        self:ShowPurse()
    end))
    self:ShowZones()
    self:ChooseZone(Zones()[1])
    Server.Instance():RequestRedTip()
    self:ShowPurse()
end

function UIMall:CloseWindow()
    for _, stop in ipairs(self.stops) do stop() end
end

function UIMall:ShowZones()
    self.zoneLayout:ShowChildren(false)
    for number, zone in ipairs(Zones()) do
        if kZoneNames[zone] then
            local tab = self.zoneLayout:AddChildFromTemplate(self.parts.zoneTab, "zone_" .. zone)
            tab:SetSiblingIndex(number - 1)
            Label(tab, "Label"):SetText(kZoneNames[zone])
        end
    end
    self.zoneLayout:Arrange()
end

function UIMall:ShowZoneTips()
    local free = {}
    for _, live in pairs(Server.Instance().ShowRedWareDataDict) do
        local ware = live:SettingData()
        if ware then free[ware.ZoneType] = true end
    end
    for zone in pairs(kZoneNames) do
        local tab = self.parts.zones:Find("zone_" .. zone)
        if tab then tab:Find("Tip"):SetActive(free[zone] == true) end
    end
end

function UIMall:ChooseZone(zone)
    self.zone = zone
    local tab = self.parts.zones:Find("zone_" .. zone)
    if tab then Host.LuaHelper.GetComponent(tab, "Toggle"):SetValue(true, false) end
    local pages, record = Pages(zone)
    self.pageLayout:ShowChildren(false)
    for number, page in ipairs(pages) do
        local row = self.pageLayout:AddChildFromTemplate(self.parts.pageRow, "page_" .. page)
        row:SetSiblingIndex(number - 1)
        Label(row, "Label"):SetText(record:GetWarePageDatas(page).Name)
    end
    self.pageLayout:Arrange()
    self:ChoosePage(pages[1] or 1)
end

function UIMall:ChoosePage(page)
    self.page = page
    for _, each in ipairs(Pages(self.zone)) do
        local row = self.parts.pages:Find("page_" .. each)
        Host.LuaHelper.GetSprite(row):SetSpriteName(each == page and "row_on" or "row")
    end
    self:ShowWares()
    self:Ask()
end

function UIMall:Ask()
    Server.Instance():RequestWareItemsData(self.zone, self.page, kWantCount)
end

-- The point shop shows its wares in tiles of the same shape.
function UIMall.ShowCoin(tile, ware)
    Host.LuaHelper.GetSprite(tile:Find("Price/Coin")):SetSpriteName("money_" .. (kCurrencies[ware.CurrencyType] or 1))
end

function UIMall:Cell(tile, name)
    local cell = self.cells[name]
    if not cell or not Host.IsAlive(cell) then
        cell = Host.UIPropItemMgr.Instance():GetPropItem(self.parts.agent, tile:Find("Cell"):GetTransform(),
                                                         {x = 0, y = 0, z = 0}, name, "UI", false)
        self.cells[name] = cell
    end
    return cell
end

function UIMall:ShowWare(ware, live, number)
    local name = "ware_" .. ware.WareId
    local tile = self.wareLayout:AddChildFromTemplate(self.parts.ware, name)
    tile:SetSiblingIndex(number - 1)
    self.tiles[name] = ware
    self:Cell(tile, name):InitByItemIndex(ware.GDPL, Show.ShownNon, 1)
    local info = Host.ItemSetting.GetPropBaseData(ware.GDPL)
    Label(tile, "Name"):SetText(info and info.szName or "")
    Label(tile, "Limit"):SetText(LimitText(ware, live))
    local price = live and live.ServerPrice or ware.OrgPrice
    UIMall.ShowCoin(tile, ware)
    Label(tile, "Price/Amount"):SetText(tostring(price))
    Label(tile, "Price/Was"):SetText(price < ware.OrgPrice and ("原價 " .. ware.OrgPrice) or "")
    local tag = TagText(ware)
    tile:Find("Tag"):SetActive(tag ~= nil)
    if tag then Label(tile, "Tag/Label"):SetText(tag) end
    local soldOut = live and live.PersonalMaxCount > 0 and live.PersonalLeftCount <= 0
    local buy = tile:Find("Buy")
    Host.LuaHelper.GetComponent(buy, "WidgetButton"):SetIsEnabled(not soldOut)
    Label(buy, "Label"):SetText(soldOut and "已售罄" or "購買")
end

function UIMall:ShowWares()
    local server, catalogue = Server.Instance(), Catalogue.Instance()
    self.wareLayout:ShowChildren(false)
    self.tiles = {}
    local shown = 0
    for _, id in ipairs(server:GetWareDataList(self.zone, self.page) or {}) do
        local ware = catalogue:GetWareDataById(id)
        if ware and Shown(ware) then
            shown = shown + 1
            self:ShowWare(ware, server:GetWareDataById(id), shown)
        end
    end
    self.wareLayout:Arrange()
    self.parts.empty:SetActive(shown == 0)
end

function UIMall:ShowPurse()
    local me = Host.Player.me()
    self.parts.ingots:SetText(tostring(me:GetMyECNum(Host.eCurrencyType.EC_TYPE_YUANBAO)))
    self.parts.bound:SetText(tostring(me:GetMyECNum(Host.eCurrencyType.EC_TYPE_BANGYUAN)))
end

function UIMall:OnClickEvent(clicked)
    local name = clicked:Name()
    if name == "Close" then return self.parts.agent:Close() end
    if name == "PointShop" then return Host.UIManager.Instance():OpenUI("UIPointShop") end
    local zone = name:match("^zone_(%d+)$")
    if zone then return self:ChooseZone(tonumber(zone)) end
    local page = name:match("^page_(%d+)$")
    if page then return self:ChoosePage(tonumber(page)) end
    if name == "Buy" then
        local ware = self.tiles[clicked:Parent():Name()]
        if ware then Server.Instance():BuyWareItem(ware.WareId, 1, ware.CurrencyType) end
    end
end
