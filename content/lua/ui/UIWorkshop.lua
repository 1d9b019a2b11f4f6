-- The workshop: refining, gems and runes for the equipment that is worn or carried, with the chosen piece's tip and
-- its suit, and the choice of what weaker new equipment is broken up as it arrives.
UIWorkshop = Class()

-- The scripts' half of breaking new equipment up: what the new piece carries is worth keeping.
uiEquipDevelop = {}

function uiEquipDevelop.HasRefinementAtt(worn, new)
    return new.refineLevel > 0 or new:HasGemStudded() or new:HasAddedRune()
end

local Room, Show, Quality = Host.ITEM_ROOM, Host.ePropShowItem, Host.PropQuality
local Rune, Gem = Host.eRuneLevel, Host.eGemOption
local kWornPositions = {"HEAD", "BODY", "BELT", "FOOT", "WEAPON", "RING"}
local kColumns, kCellSide, kCarriedCells, kGemCells = 3, 100, 6, 4
local kRefiningStone = Host.ItemIndex(18, 3, 1, 1)
local kGemGenre = 26
local kCoins = Host.eCurrencyType.EC_TYPE_TONGQIAN
local kSuccinctMode = Host.ENHANCE_MODE.emENHANCE_MODE_SUCCINCT
local kMountingMode = Host.ENHANCE_MODE.emENHANCE_MODE_MOUNTING
local kSuiteMode = Host.ENHANCE_MODE.emENHANCE_MODE_SUITE
local kSuitSizes = {"兩件", "三件", "四件"}
local kRuneNames = {[Rune.General] = "一般符文", [Rune.Advance] = "高級符文"}
local kSocketNames = {"一", "二", "三", "四", "五", "六", "七", "八"}
local kPages = {"refine", "gems", "rune", "decompose"}
local kChosenQualities = {Quality.Orange, Quality.Red1, Quality.Gold1}
local kResults = {
    [kSuccinctMode] = {"精煉成功", "精煉未成"}, [kMountingMode] = {"鑲嵌完成", "未能鑲嵌"},
    [kSuiteMode] = {"符文已附加", "未能附加符文"},
}
local kActive, kInactive = "[3c8c3c]", "[9a8a74]"

local function Describe(attributes)
    local lines = {}
    for _, attribute in ipairs(attributes) do table.insert(lines, UIHelper:GetMagicDesc(attribute)) end
    return table.concat(lines, "，")
end

local function Count(index)
    return Host.ItemManager.Instance():GetItemNumInBag(index)
end

-- The sockets of the item, one line each, leaving out those that it does not have.
local function SocketLines(item)
    local lines = {}
    for slot, socket in ipairs(item.gemData) do
        local state, gem = socket.mGemSlotState, socket.mGem
        local caption = "孔" .. kSocketNames[slot] .. "："
        if gem then
            table.insert(lines, caption .. gem.info.szName .. " " .. Describe(gem.baseAtt))
        elseif state == Host.EquipGemSlotState.Open then
            table.insert(lines, caption .. "空")
        elseif state == Host.EquipGemSlotState.Lock then
            table.insert(lines, kInactive .. caption .. "未開啟[-]")
        end
    end
    return lines
end

-- The suit of the item's group: how many worn pieces carry a rune, and what each size gives.
local function SuitLines(item)
    local suits = Host.SuitManager.Instance()
    local kind = item.index.nDetailType
    local name = suits:GetGroupName(kind)
    if name == "" then return {} end
    local level = item.RuneLevel ~= Rune.None and item.RuneLevel or Rune.General
    local info = suits:GetRuneInfo(kind, item.index.nLevel, level)
    if not info then return {} end
    local worn = #suits:GetBetterEquip(kind, item.index.nLevel, Rune.General)
    local total = #suits:GetSameGroupTypeEquip(kind)
    local lines = {"", string.format("%s套裝（%d/%d）", name, worn, total)}
    for size, caption in ipairs(kSuitSizes) do
        local suit = info.BaseSuitInfoList[size]
        local colour = worn >= size + 1 and kActive or kInactive
        table.insert(lines, colour .. caption .. "：" .. Describe(suits:GetMagicAttribs(suit.SuitAttribId) or {}) .. "[-]")
    end
    return lines
end

local function TipText(item)
    local lines = {"戰力 " .. item.battlePoint}
    for _, attribute in ipairs(item.baseAtt) do table.insert(lines, UIHelper:GetMagicDesc(attribute)) end
    for _, line in ipairs(SocketLines(item)) do table.insert(lines, line) end
    if item:HasAddedRune() then table.insert(lines, "符文：" .. kRuneNames[item.RuneLevel]) end
    for _, line in ipairs(SuitLines(item)) do table.insert(lines, line) end
    return table.concat(lines, "\n")
end

function UIWorkshop:OpenWindow(parts)
    self.parts, self.cells, self.stops = parts, {}, {}
    for number, name in ipairs(kWornPositions) do
        local place = Host.ItemPos(Room.EQUIP, Host.KE_EQUIP_POSITION[name], 0)
        self:AddCell(parts.worn, name, number - 1, function() return Host.PlayerItem.GetItemByPos(place) end)
    end
    for number = 1, kCarriedCells do
        self:AddCell(parts.carried, "Carried" .. number, number - 1, function() return self.carried[number] end)
    end
    for number = 1, kGemCells do
        self:AddCell(parts.gemCells, "Gem" .. number, number - 1, function() return self.gemList[number] end, kGemCells)
    end
    local refresh = function() self:Refresh() end
    for event, kind in pairs({Key_AddItem = "ItemCallBack", Key_SyncItem = "ItemCallBack",
                              Key_SyncItemCount = "ItemCallBack", Key_RemoveItem = "ItemRoom_ItemCallBack",
                              Key_SwitchItem = "ItemPos_ItemPosCallBack", Key_PlayerMoneyChange = "ECurrency_CallBack",
                              Key_UpdateSuitRuneAttrib = "CallBack"}) do
        table.insert(self.stops, Events.Listen(event, kind, refresh))
    end
    table.insert(self.stops, Events.Listen("Key_EquipDevelop", "Int_IntCallBack", function(mode, result)
        self:ShowResult(mode, result)
    end))
    table.insert(self.stops, Events.Listen("Key_EquipBreakUpResult", "IntCallBack", refresh))
    parts.tabs[1]:SetValue(true, false)
    self.page = "refine"
    self:Refresh()
end

function UIWorkshop:CloseWindow()
    for _, stop in ipairs(self.stops) do stop() end
end

function UIWorkshop:AddCell(parent, name, number, itemOf, columns)
    columns = columns or kColumns
    local position = {x = (number % columns) * kCellSide, y = -(number // columns) * kCellSide, z = 0}
    local cell = Host.UIPropItemMgr.Instance():GetPropItem(self.parts.agent, parent, position, name, "UI", true)
    cell:FastSetClickEvent(self.parts.agent, "OnClickEvent")
    self.cells[name] = {cell = cell, itemOf = itemOf}
end

function UIWorkshop:Chosen()
    return self.chosenId and Host.ItemManager.Instance():GetItemByID(self.chosenId)
end

function UIWorkshop:Refresh()
    self.carried, self.gemList = {}, {}
    for _, item in ipairs(Host.PlayerItem.GetAllItems(Room.MAINBAG)) do
        if item:IsEquip() and #self.carried < kCarriedCells then table.insert(self.carried, item) end
        if item.index.nGenre == kGemGenre and #self.gemList < kGemCells then
            table.insert(self.gemList, item)
        end
    end
    for _, entry in pairs(self.cells) do
        local item = entry.itemOf()
        if item then entry.cell:InitByItem(item, 0, Show.ShowNum) else entry.cell:ResetUI() end
    end
    if self.chosenGemId and not Host.ItemManager.Instance():GetItemByID(self.chosenGemId) then self.chosenGemId = nil end
    self:ShowTip()
    self:ShowPage()
end

function UIWorkshop:ShowTip()
    local item, parts = self:Chosen(), self.parts
    parts.tip:SetActive(item ~= nil)
    parts.pick:SetActive(item == nil)
    if not item then return end
    local name = item.info.szName .. (item.refineLevel > 0 and (" +" .. item.refineLevel) or "")
    parts.tipName:SetText(Host.ItemManager.GetColorStr(name, item.info.mPropQuality, false))
    parts.tipText:SetText(TipText(item))
end

function UIWorkshop:ShowPage()
    for _, page in ipairs(kPages) do self.parts[page]:SetActive(page == self.page) end
    local item = self:Chosen()
    if self.page == "refine" then self:ShowRefine(item)
    elseif self.page == "gems" then self:ShowGems(item)
    elseif self.page == "rune" then self:ShowRune(item)
    else self:ShowDecompose() end
end

function UIWorkshop:ShowRefine(item)
    local parts, me = self.parts, Host.Player.me()
    if not item then
        parts.refineCost:SetText("先選一件裝備。")
        parts.refineButton:SetIsEnabled(false)
        return
    end
    local next = item.refineLevel + 1
    local cost = Host.ItemSetting.GetEquipRefineCost(item.index.nLevel, next)
    local stones, coins = Count(kRefiningStone), me:GetMyECNum(kCoins)
    local lines = {
        string.format("精煉到 +%d", next),
        string.format("精煉石 ×1（有 %d）", stones),
        string.format("%s %d（有 %d）", Host.CurrencyMgr.Instance():GetCurrencyLabelName(kCoins), cost, coins),
    }
    parts.refineCost:SetText(table.concat(lines, "\n"))
    parts.refineButton:SetIsEnabled(cost > 0 and stones > 0 and coins >= cost)
end

-- The first socket in that state, and whether it holds a gem.
local function FindSocket(item, wanted, filled)
    for slot, socket in ipairs(item.gemData) do
        if socket.mGemSlotState == wanted and (socket.mGem ~= nil) == filled then return slot - 1 end
    end
end

function UIWorkshop:ShowGems(item)
    local parts = self.parts
    local gem = self.chosenGemId and Host.ItemManager.Instance():GetItemByID(self.chosenGemId)
    local lines = {gem and ("選了 " .. gem.info.szName) or "選一顆寶石"}
    if item then for _, line in ipairs(SocketLines(item)) do table.insert(lines, line) end end
    parts.gemText:SetText(table.concat(lines, "\n"))
    local open = Host.EquipGemSlotState.Open
    parts.attach:SetIsEnabled(item ~= nil and gem ~= nil and FindSocket(item, open, false) ~= nil)
    parts.open:SetIsEnabled(item ~= nil and FindSocket(item, Host.EquipGemSlotState.Lock, false) ~= nil)
    parts.detach:SetIsEnabled(item ~= nil and FindSocket(item, open, true) ~= nil)
end

function UIWorkshop:ShowRune(item)
    local parts, suits = self.parts, Host.SuitManager.Instance()
    local costs = item and suits:GetNextRuneAttachCostMaterails(item)
    if not costs then
        parts.runeCost:SetText(item and "這件裝備不能再附加符文。" or "先選一件裝備。")
        parts.runeButton:SetIsEnabled(false)
        return
    end
    local next = item.RuneLevel + 1
    local lines = {"附加" .. kRuneNames[next]}
    for _, cost in ipairs(costs) do
        table.insert(lines, string.format("符文石 ×%d（有 %d）", cost.materialNum, suits:GetMaterialNum(cost)))
    end
    parts.runeCost:SetText(table.concat(lines, "\n"))
    parts.runeButton:SetIsEnabled(suits:CanAddRune(item))
end

function UIWorkshop:ShowDecompose()
    local parts = self.parts
    local named = Host.PlayerItem.GetEquipAutoDecomposeStateString() ~= ""
    parts.autoSwitch:SetValue(Host.PlayerItem.IsAutoDecomposeEquip(), false)
    for number, quality in ipairs(kChosenQualities) do
        parts.qualities[number]:SetValue(Host.PlayerItem.IsSelPropQuality(quality), false)
    end
    local vip = Host.ConstDefineMgr.Instance().EquipAutoDecomposeVip
    parts.decomposeNote:SetText(string.format(
        "開啟後，拾得比身上同部位較弱、也未精煉的綠、藍、紫色裝備，會自動分解成精煉石。\nVIP %d 起可用%s", vip,
        named and "" or "，進入遊戲後才能設定"))
end

function UIWorkshop:ShowResult(mode, result)
    local texts = kResults[mode]
    if texts then self.parts.hint:SetText(result == 1 and texts[1] or texts[2]) end
end

function UIWorkshop:WithChosen(act)
    local item = self:Chosen()
    if not item then return end
    act(item)
end

local actions = {
    Close = function(self) self.parts.agent:Close() end,
    Refine = function(self) if self.parts.tabs[1]:Value() then self.page = "refine"; self:ShowPage() end end,
    Gems = function(self) if self.parts.tabs[2]:Value() then self.page = "gems"; self:ShowPage() end end,
    Rune = function(self) if self.parts.tabs[3]:Value() then self.page = "rune"; self:ShowPage() end end,
    Decompose = function(self) if self.parts.tabs[4]:Value() then self.page = "decompose"; self:ShowPage() end end,
    Do = function(self)
        if self.page == "refine" then
            self:WithChosen(function(item)
                local stone = Host.ItemManager.Instance():GetItemByIndex(kRefiningStone, Room.MAINBAG)
                if stone then Host.PlayerItem.ApplyRefine(item.id, stone.id, 0, 0) end
            end)
        else
            self:WithChosen(function(item) Host.PlayerItem.ApplyAddRune(item.id) end)
        end
    end,
    Attach = function(self)
        self:WithChosen(function(item)
            local slot = FindSocket(item, Host.EquipGemSlotState.Open, false)
            Host.PlayerItem.ApplyGemOption(item.id, self.chosenGemId, Gem.Attach, slot)
        end)
    end,
    Open = function(self)
        self:WithChosen(function(item)
            Host.PlayerItem.ApplyGemOption(item.id, 0, Gem.OpenSlot, FindSocket(item, Host.EquipGemSlotState.Lock, false))
        end)
    end,
    Detach = function(self)
        self:WithChosen(function(item)
            Host.PlayerItem.ApplyGemOption(item.id, 0, Gem.UnAttach, FindSocket(item, Host.EquipGemSlotState.Open, true))
        end)
    end,
    Switch = function(self) Host.PlayerItem.SetIsAutoDecomposeEquip(self.parts.autoSwitch:Value()) end,
    Orange = function(self) self:Choose(1) end,
    Red = function(self) self:Choose(2) end,
    Gold = function(self) self:Choose(3) end,
}

function UIWorkshop:Choose(number)
    Host.PlayerItem.SetEquipAutoDecomposeState(kChosenQualities[number], self.parts.qualities[number]:Value())
end

function UIWorkshop:OnClickEvent(clicked)
    local name = clicked:Name()
    local act = actions[name]
    if act then return act(self) end
    local entry = self.cells[name]
    local item = entry and entry.itemOf()
    if not item then return end
    if item:IsEquip() then self.chosenId = item.id else self.chosenGemId = item.id end
    self:ShowTip()
    self:ShowPage()
end
