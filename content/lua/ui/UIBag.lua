-- The bag, what is worn, and a tip for the item that was touched last.
UIBag = Class()

local Room, Show = Host.ITEM_ROOM, Host.ePropShowItem
local kColumns, kLeastRows, kCellSide = 5, 5, 100
local kWornPositions = {"WEAPON", "BODY", "HEAD", "RING"}
local kCurrencies = {"EC_TYPE_YUANBAO", "EC_TYPE_TONGQIAN"}
-- Script items that the server does something with when they are used; the others are materials and currencies.
local kUsableClasses = {PetContract = true}
local kEvents = {
    Key_AddItem = "ItemCallBack", Key_SyncItem = "ItemCallBack", Key_SyncItemCount = "ItemCallBack",
    Key_RemoveItem = "ItemRoom_ItemCallBack", Key_SwitchItem = "ItemPos_ItemPosCallBack",
    Key_PlayerMoneyChange = "ECurrency_CallBack",
}

local function FreeBagCell()
    local bag = Host.PlayerItem.GetRoom(Room.MAINBAG)
    for number = 0, bag:canUseNum() - 1 do
        local x, y = number % kColumns, number // kColumns
        if bag:GetCell(x, y) == 0 then return Host.ItemPos(Room.MAINBAG, x, y) end
    end
end

-- The caption of what can be done with the item, and the doing of it.
local function ActionFor(item)
    local place = Host.PlayerItem.GetItemPos(item.id)
    if Host.PlayerItem.IsWorn(item.id) then
        return "卸下", function()
            local free = FreeBagCell()
            if free then Host.ItemProtocol.ItemSwitch(place, free) end
        end
    elseif item:IsEquip() then
        local slot = Host.ItemPos(Room.EQUIP, Host.ItemManager.GetEquipPos(item.index.nDetailType), 0)
        return "裝備", function() Host.ItemProtocol.ItemSwitch(place, slot) end
    elseif item.info:ToMedicine() or kUsableClasses[item.info.szClass] then
        return "使用", function() Host.PlayerItem.ApplyUseItem(item.id) end
    end
end

function UIBag:OpenWindow(parts)
    self.parts, self.cells, self.places, self.stops = parts, {}, {}, {}
    self.bagRows = 0
    for number, name in ipairs(kWornPositions) do
        local place = Host.ItemPos(Room.EQUIP, Host.KE_EQUIP_POSITION[name], 0)
        self:AddCell(parts.worn, name, place, (number - 1) % 2, (number - 1) // 2)
    end
    for event, kind in pairs(kEvents) do
        table.insert(self.stops, Events.Listen(event, kind, function() self:Refresh() end))
    end
    self:Refresh()
end

function UIBag:CloseWindow()
    for _, stop in ipairs(self.stops) do stop() end
end

function UIBag:AddCell(parent, name, place, column, row)
    local position = {x = column * kCellSide, y = -row * kCellSide, z = 0}
    local cell = Host.UIPropItemMgr.Instance():GetPropItem(self.parts.agent, parent, position, name, "UI", true)
    cell:FastSetClickEvent(self.parts.agent, "OnClickEvent")
    self.cells[name], self.places[name] = cell, place
end

-- Only the rows that hold something need cells.
function UIBag:AddRows()
    local rows = kLeastRows
    for _, item in ipairs(Host.PlayerItem.GetAllItems(Room.MAINBAG)) do
        rows = math.max(rows, Host.PlayerItem.GetItemPos(item.id).y + 1)
    end
    for number = self.bagRows * kColumns, rows * kColumns - 1 do
        local x, y = number % kColumns, number // kColumns
        self:AddCell(self.parts.cells, "Cell" .. number, Host.ItemPos(Room.MAINBAG, x, y), x, y)
    end
    self.bagRows = math.max(self.bagRows, rows)
end

function UIBag:Refresh()
    self:AddRows()
    for name, cell in pairs(self.cells) do
        local item = Host.PlayerItem.GetItemByPos(self.places[name])
        if item then cell:InitByItem(item, 0, Show.ShowNum | Show.ShowSuo) else cell:ResetUI() end
    end
    self:ShowStanding()
    self:ShowTip()
end

function UIBag:ShowStanding()
    local me = Host.Player.me()
    local bag = Host.PlayerItem.GetRoom(Room.MAINBAG)
    self.parts.space:SetText(bag:CountUsed() .. " / " .. bag:canUseNum())
    local amounts = {}
    for number, name in ipairs(kCurrencies) do
        local currency = Host.eCurrencyType[name]
        amounts[number] = Host.CurrencyMgr.Instance():GetCurrencyLabelName(currency) .. " " .. me:GetMyECNum(currency)
    end
    self.parts.money:SetText(table.concat(amounts, "    "))
    if me.npc then
        self.parts.sheet:SetText(string.format("%s\n等級  %d\n防禦  %d", me.npc.name, me:GetLevel(), me.npc.currentDefend))
    end
end

function UIBag:Chosen()
    return self.chosenId and Host.ItemManager.Instance():GetItemByID(self.chosenId)
end

function UIBag:ShowTip()
    local item, parts = self:Chosen(), self.parts
    parts.tip:SetActive(item ~= nil)
    if not item then return end
    parts.tipName:SetText(Host.ItemManager.GetColorStr(item.info.szName, item.info.mPropQuality, false))
    parts.tipText:SetText(UIHelper:DescribeItem(item))
    local caption = ActionFor(item)
    parts.action:SetActive(caption ~= nil)
    parts.actionLabel:SetText(caption or "")
end

function UIBag:OnClickEvent(clicked)
    local name = clicked:Name()
    if name == "Close" then
        self.parts.agent:Close()
    elseif name == "Tidy" then
        Host.BagInfo.Instance():SortBag()
        self:Refresh()
    elseif name == "Wardrobe" then
        -- The wardrobe closes the bag once it stands in its place, so that the main screen does not show between.
        Host.UIManager.Instance():OpenUI("UIWardrobe")
    elseif name == "Action" then
        local _, act = ActionFor(self:Chosen())
        act()
    else
        local item = Host.PlayerItem.GetItemByPos(self.places[name])
        self.chosenId = item and item.id
        self:ShowTip()
    end
end
