-- The workshop: refining, gems, runes, composing, inheriting and a famous general's forging for the equipment that is
-- worn or carried, the ride's equipment and soul binds, with the chosen piece's tip and its suit, and the choice of
-- what weaker new equipment is broken up as it arrives.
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
local Mode = Host.ENHANCE_MODE
local kRidePositions = {"HORSE", "MASK", "MANTLE", "CHOP"}
local kHeirCells = 3
-- The general whose forging the workshop offers, and what the workshop asks for inheriting and for washing the ride's
-- equipment when the bag has no stone.
local kFamousGeneral = 1
local kInheritCost, kWashIngots, kOpenSocketCost = 100, 10, 50
local kBoundIngots, kIngots = Host.eCurrencyType.EC_TYPE_BANGYUAN, Host.eCurrencyType.EC_TYPE_YUANBAO
-- The rune stones and the ride's soul binds are task values: a bind's level under its own number, and the worn one.
local kRuneGroup, kSoulGroup, kWornSoul = 2037, 2038, 4
local kSoulNames = {"疾風魂", "磐石魂", "烈焰魂"}
local kMaxSoulLevel = 3
local kLevelNames = {"一級", "二級", "三級"}
local kSuitSizes = {"兩件", "三件", "四件"}
local kRuneNames = {[Rune.General] = "一般符文", [Rune.Advance] = "高級符文"}
local kSocketNames = {"一", "二", "三", "四", "五", "六", "七", "八"}
local kPages = {"refine", "gems", "rune", "compose", "inherit", "famous", "ride", "soul", "decompose"}
local kTabs = {"Refine", "Gems", "Rune", "Compose", "Inherit", "Famous", "Ride", "Soul", "Decompose"}
local kChosenQualities = {Quality.Orange, Quality.Red1, Quality.Gold1}
local kResults = {
    [Mode.emENHANCE_MODE_SUCCINCT] = {"精煉成功", "精煉未成"},
    [Mode.emENHANCE_MODE_SUITE] = {"符文已附加", "未能附加符文"},
    [Mode.emENHANCE_MODE_COMPOSE] = {"合成成功", "未能合成"}, [Mode.emENHANCE_MODE_INHERIT] = {"精煉已傳承", "未能傳承"},
    [Mode.emENHANCE_MODE_MAKEFAMOUS] = {"鍛造成功，保存後生效", "未能鍛造"},
    [Mode.emENHANCE_MODE_MAKEFAMOUS_SAVE] = {"名將已保存", "沒有可保存的鍛造"},
    [Mode.emENHANCE_MODE_RIDE] = {"強化成功", "未能強化"},
    [Mode.emENHANCE_MODE_RIDESUCCINCT] = {"洗鍊出新屬性，保存後生效", "未能洗鍊"},
    [Mode.emENHANCE_MODE_RIDESUCCINCT_SAVE] = {"新屬性已保存", "沒有可保存的屬性"},
    [Mode.emENHANCE_MODE_RIDESOUL_ACTIVE] = {"魂契已啟用", "未能啟用"},
    [Mode.emENHANCE_MODE_RIDESOUL_UPLEVE] = {"魂契已升級", "未能升級"},
    [Mode.emENHANCE_MODE_RIDESOUL_WEAR] = {"魂契已佩戴", "未能佩戴"},
}
-- A gem's request names its action, and its result does not.
local kGemResults = {
    [Gem.Attach] = {"鑲嵌完成", "未能鑲嵌"}, [Gem.OpenSlot] = {"開孔完成", "未能開孔"},
    [Gem.UnAttach] = {"寶石已取下", "未能取下寶石"},
}
-- What a kept result leaves to be saved: the forging and the washing of the piece that was sent.
local kOffers = {
    [Mode.emENHANCE_MODE_MAKEFAMOUS] = {"forged", true}, [Mode.emENHANCE_MODE_MAKEFAMOUS_SAVE] = {"forged", nil},
    [Mode.emENHANCE_MODE_RIDESUCCINCT] = {"washed", true}, [Mode.emENHANCE_MODE_RIDESUCCINCT_SAVE] = {"washed", nil},
}
-- The pieces whose forging or washing waits to be saved, by id. The server keeps them while the window is closed, and
-- so do these.
local pending = {forged = {}, washed = {}}
local kActive, kInactive = "[3c8c3c]", "[9a8a74]"

local function Describe(attributes)
    local lines = {}
    for _, attribute in ipairs(attributes) do table.insert(lines, UIHelper:GetMagicDesc(attribute)) end
    return table.concat(lines, "，")
end

local function Count(index)
    return Host.ItemManager.Instance():GetItemNumInBag(index)
end

local function Me() return Host.Player.me() end

local function Money(currency, amount)
    return string.format("%s %d（有 %d）", Host.CurrencyMgr.Instance():GetCurrencyLabelName(currency), amount,
                         Me():GetMyECNum(currency))
end

local function Materials(index, count)
    local template = Host.ItemSetting.GetPropBaseData(index)
    return string.format("%s ×%d（有 %d）", template and template.szName or "?", count, Count(index))
end

-- One id for each stone, from stacks that still hold one.
local function StoneIds(count)
    local ids = {}
    for _, stone in ipairs(Host.PlayerItem.GetAllItemsByGDPL(Room.MAINBAG, kRefiningStone)) do
        for _ = 1, stone.count do
            if #ids == count then return ids end
            table.insert(ids, stone.id)
        end
    end
    return ids
end

local function SoulLevel(number) return Me():GetTaskValue(kSoulGroup, number) end

-- The chosen general's row for the piece at a level, or none.
local function FamousRow(item, level)
    return Host.FamousgeneralSetting.GetFamousgeneralData(kFamousGeneral, item.index.nDetailType, item.index.nLevel, level)
end

local function FamousLines(item)
    local row = item.FamousGeneralLv > 0 and FamousRow(item, item.FamousGeneralLv)
    if not row then return {} end
    return {string.format("名將：%s %s %s", row.ShowName, kLevelNames[row.FamousGeneralLevel] or "",
                          Describe(item.famousGeneralAtt))}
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
    local lines = {"", string.format("%s套裝（附符文 %d/%d 件）", name, worn, total)}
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
    if item.enhance > 0 then table.insert(lines, "強化 +" .. item.enhance) end
    for _, slot in ipairs(item.randMaAtt) do
        if slot.bActive then
            table.insert(lines, Host.ItemManager.GetColorStr(UIHelper:GetMagicDesc(slot.sMagicAttrib), Quality.Blue, false))
        end
    end
    for _, line in ipairs(FamousLines(item)) do table.insert(lines, line) end
    if not item:IsRideEquip() then for _, line in ipairs(SocketLines(item)) do table.insert(lines, line) end end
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
    for number, name in ipairs(kRidePositions) do
        local place = Host.ItemPos(Room.EQUIP, Host.KE_EQUIP_POSITION[name], 0)
        self:AddCell(parts.rideCells, name, number - 1, function() return Host.PlayerItem.GetItemByPos(place) end,
                     #kRidePositions)
    end
    for number = 1, kHeirCells do
        self:AddCell(parts.heirCells, "Heir" .. number, number - 1, function() return self.heirs[number] end, kHeirCells)
    end
    UIWorkshop.window = self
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
    UIWorkshop.window = nil
    for _, stop in ipairs(self.stops) do stop() end
end

-- The rune stones and the soul binds are task values; the open window redraws when one changes.
function UIWorkshop:OnTaskValueChange()
    if UIWorkshop.window then UIWorkshop.window:Refresh() end
end
Host.TaskValueMessenger.LuaAddListener("UIWorkshop", {kRuneGroup, kSoulGroup})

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

-- The other pieces of the chosen one's kind, worn or carried, that can take its refining.
function UIWorkshop:Heirs()
    local item, heirs = self:Chosen(), {}
    if not item then return heirs end
    for _, room in ipairs({Room.EQUIP, Room.MAINBAG}) do
        for _, other in ipairs(Host.PlayerItem.GetAllItems(room)) do
            if other.id ~= item.id and other:IsEquip() and other.index.nDetailType == item.index.nDetailType and
               #heirs < kHeirCells then
                table.insert(heirs, other)
            end
        end
    end
    return heirs
end

function UIWorkshop:Refresh()
    if self.chosenId and not self:Chosen() then self.chosenId = nil end
    self.heirs = self:Heirs()
    if self.heirId and not Host.ItemManager.Instance():GetItemByID(self.heirId) then self.heirId = nil end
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
    local show = {
        refine = self.ShowRefine, gems = self.ShowGems, rune = self.ShowRune, compose = self.ShowCompose,
        inherit = self.ShowInherit, famous = self.ShowFamous, ride = self.ShowRide, soul = self.ShowSoul,
        decompose = self.ShowDecompose,
    }
    show[self.page](self, self:Chosen())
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
    local open, locked = Host.EquipGemSlotState.Open, Host.EquipGemSlotState.Lock
    local lines = {gem and ("選了 " .. gem.info.szName .. "，鑲嵌用去這一顆") or "選一顆寶石"}
    if item then for _, line in ipairs(SocketLines(item)) do table.insert(lines, line) end end
    local closed = item and FindSocket(item, locked, false)
    if closed then
        table.insert(lines, "開孔" .. kSocketNames[closed + 1] .. "：" .. Money(kCoins, kOpenSocketCost))
    elseif item then
        table.insert(lines, #item.gemData > 0 and "孔都已開啟，沒有可開的孔" or "這件裝備沒有孔")
    end
    if item and gem and not FindSocket(item, open, false) and #item.gemData > 0 then
        table.insert(lines, "沒有空著的孔可以鑲嵌")
    end
    if item and FindSocket(item, open, true) then table.insert(lines, "取下寶石不用花費，寶石回到背包") end
    parts.gemText:SetText(table.concat(lines, "\n"))
    parts.attach:SetIsEnabled(item ~= nil and gem ~= nil and FindSocket(item, open, false) ~= nil)
    parts.open:SetIsEnabled(closed ~= nil and Me():GetMyECNum(kCoins) >= kOpenSocketCost)
    parts.detach:SetIsEnabled(item ~= nil and FindSocket(item, open, true) ~= nil)
end

function UIWorkshop:ShowRune(item)
    local parts, suits = self.parts, Host.SuitManager.Instance()
    local costs = item and suits:GetNextRuneAttachCostMaterails(item)
    if not costs then
        parts.runeCost:SetText(UIWorkshop.NoRune(item))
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

-- Why the piece takes no rune: none chosen, the highest one already added, or none for its kind or its quality.
function UIWorkshop.NoRune(item)
    if not item then return "先選一件裝備。" end
    if item.RuneLevel == Rune.Advance then return "這件裝備已附加高級符文，不能再附加。" end
    local suits = Host.SuitManager.Instance()
    if suits:GetGroupName(item.index.nDetailType) == "" or
       not suits:GetRuneInfo(item.index.nDetailType, item.index.nLevel, Rune.General) then
        return "這類裝備沒有符文套裝，不能附加符文。"
    end
    if item.info.mPropQuality <= Quality.Blue then return "紫色以上的裝備才能附加符文。" end
    if not suits:GetRuneAttachCostMaterails(item.index.nDetailType, item.index.nLevel, item.RuneLevel + 1) then
        return string.format("工坊還不能替%s套裝的裝備附加符文。", suits:GetGroupName(item.index.nDetailType))
    end
    return "這件裝備不能附加符文。"
end

-- Why the piece is not composed: it has no recipe; and which of the pieces worn or carried have one.
function UIWorkshop.NoComposition()
    local names, named = {}, {}
    for _, room in ipairs({Room.EQUIP, Room.MAINBAG}) do
        for _, piece in ipairs(Host.PlayerItem.GetAllItems(room)) do
            local name = piece.info.szName
            if piece:IsEquip() and not named[name] and Host.ItemSetting.GetEquipComposeData(piece.index) then
                named[name] = true
                table.insert(names, name)
            end
        end
    end
    if #names == 0 then return "這件裝備沒有合成的配方，你身上和背包裡也沒有能合成的裝備。" end
    return "這件裝備沒有合成的配方。能合成的：" .. table.concat(names, "、")
end

-- The other pieces that a composition takes: the kinds that its row names, from the bag, leaving out the chosen one.
local function ComposeMaterials(item, composition)
    local wanted, found = {}, {}
    for _, kind in ipairs(composition.NeedDetailAndParticularType) do wanted[kind] = true end
    for _, other in ipairs(Host.PlayerItem.GetAllItems(Room.MAINBAG)) do
        local kind = other.index.nDetailType + other.index.nParticular * 65536
        if other.id ~= item.id and other:IsEquip() and wanted[kind] and #found < composition.NeedNum then
            table.insert(found, other)
        end
    end
    return found
end

local function CanPay(costs, materials)
    for _, cost in ipairs(costs) do
        if Me():GetMyECNum(cost.currencyType) < cost.materialNum then return false end
    end
    for _, material in ipairs(materials) do
        if Count(material.itemIndex) < material.materialNum then return false end
    end
    return true
end

function UIWorkshop:ShowCompose(item)
    local parts = self.parts
    local composition = item and Host.ItemSetting.GetEquipComposeData(item.index)
    parts.composeButton:SetIsEnabled(false)
    if not composition then
        parts.composeCost:SetText(item and UIWorkshop.NoComposition() or "先選一件裝備。")
        return
    end
    local found = ComposeMaterials(item, composition)
    local lines = {"合成 " .. item.info.szName, string.format("另需同款裝備 ×%d（有 %d）", composition.NeedNum, #found)}
    for _, material in ipairs(composition.NeedItem) do
        table.insert(lines, Materials(material.itemIndex, material.materialNum))
    end
    for _, cost in ipairs(composition.costMoney) do table.insert(lines, Money(cost.currencyType, cost.materialNum)) end
    table.insert(lines, string.format("成功率 %d%%", composition.SuccessValue))
    parts.composeCost:SetText(table.concat(lines, "\n"))
    parts.composeButton:SetIsEnabled(#found == composition.NeedNum and CanPay(composition.costMoney, composition.NeedItem))
end

function UIWorkshop:Heir()
    local heir = self.heirId and Host.ItemManager.Instance():GetItemByID(self.heirId)
    for _, other in ipairs(self.heirs) do if heir and other.id == heir.id then return heir end end
end

local function Refined(item) return item.info.szName .. " +" .. item.refineLevel end

function UIWorkshop:ShowInherit(item)
    local parts, heir = self.parts, self:Heir()
    local currency = parts.inheritBound:Value() and kBoundIngots or kCoins
    local lines = {}
    if not item then
        table.insert(lines, "先選一件裝備。")
    elseif item.refineLevel == 0 then
        table.insert(lines, "這件裝備沒有精煉可以傳承。")
    else
        table.insert(lines, string.format("把 %s 的精煉傳給：", Refined(item)))
        table.insert(lines, heir and Refined(heir) or (#self.heirs > 0 and "選下方一件同部位的裝備" or "沒有同部位的裝備"))
        table.insert(lines, Money(currency, kInheritCost))
    end
    parts.inheritText:SetText(table.concat(lines, "\n"))
    parts.inheritButton:SetIsEnabled(item ~= nil and heir ~= nil and item.refineLevel > heir.refineLevel and
                                     Me():GetMyECNum(currency) >= kInheritCost)
end

function UIWorkshop:ShowFamous(item)
    local parts = self.parts
    local next = item and FamousRow(item, item.FamousGeneralLv + 1)
    parts.famousSave:SetIsEnabled(item ~= nil and pending.forged[item.id] == true)
    parts.famousButton:SetIsEnabled(false)
    if not next then
        parts.famousText:SetText(not item and "先選一件裝備。" or
                                 (item.FamousGeneralLv > 0 and "名將已是最高等級。" or "這件裝備不能鍛造名將。"))
        return
    end
    local costs = Host.FamousgeneralSetting.GetFamousgeneralcost(item.index.nLevel) or {}
    local lines = {
        string.format("鍛造 %s %s", next.ShowName, kLevelNames[next.FamousGeneralLevel] or ""),
        Describe(Host.FamousgeneralSetting.GetMaigcs(next.MagicID) or {}) .. "，戰力 +" .. next.FightPower,
        Materials(kRefiningStone, 1),
    }
    for _, cost in ipairs(costs) do table.insert(lines, Money(cost.currencyType, cost.materialNum)) end
    parts.famousText:SetText(table.concat(lines, "\n"))
    parts.famousButton:SetIsEnabled(Count(kRefiningStone) > 0 and CanPay(costs, {}))
end

-- The cell of the equipment room that wears the piece, when it is the ride's and worn.
local function RidePlace(item)
    if not item or not item:IsRideEquip() then return nil end
    local place = Host.PlayerItem.GetItemPos(item.id)
    if place.room == Room.EQUIP and Host.PlayerItem.GetItemByPos(place) == item then return place.x end
end

function UIWorkshop:ShowRide(item)
    local parts = self.parts
    local ride = item and item:IsRideEquip()
    local place = RidePlace(item)
    local star = place and Host.ItemSetting.GetEquipStarInfo(item.index.nDetailType, item.enhance + 1)
    local lines = {}
    if not ride then
        table.insert(lines, "選一件坐騎裝備。")
    else
        table.insert(lines, string.format("%s 強化 +%d", item.info.szName, item.enhance))
        if not place then
            table.insert(lines, "裝上坐騎後才能強化。")
        elseif star then
            local stones = star.mMaterials[1]
            table.insert(lines, string.format("強化到 +%d：%s", item.enhance + 1,
                                              Materials(stones.itemIndex, stones.materialNum)))
        else
            table.insert(lines, "已強化到最高。")
        end
        table.insert(lines, "洗鍊隨機屬性：" .. Materials(kRefiningStone, 1))
        if parts.rideAutoBuy:Value() then table.insert(lines, "沒有精煉石時用 " .. Money(kIngots, kWashIngots)) end
    end
    parts.rideText:SetText(table.concat(lines, "\n"))
    local stones = star and star.mMaterials[1]
    parts.rideEnhance:SetIsEnabled(stones ~= nil and Count(stones.itemIndex) >= stones.materialNum)
    parts.rideWash:SetIsEnabled(ride == true and (Count(kRefiningStone) > 0 or
                                (parts.rideAutoBuy:Value() and Me():GetMyECNum(kIngots) >= kWashIngots)))
    parts.rideSave:SetIsEnabled(ride == true and pending.washed[item.id] == true)
end

function UIWorkshop:ShowSoul()
    local parts, worn = self.parts, SoulLevel(kWornSoul)
    for number, name in ipairs(kSoulNames) do
        local level = SoulLevel(number)
        local state = level == 0 and (kInactive .. "未啟用[-]") or kLevelNames[level]
        parts.soulNames[number]:SetText(name .. " " .. state .. (worn == number and " [3c8c3c]佩戴中[-]" or ""))
        parts.soulRaiseLabels[number]:SetText(level == 0 and "啟用" or "升級")
        parts.soulRaise[number]:SetIsEnabled(level < kMaxSoulLevel and Count(kRefiningStone) > 0)
        parts.soulWear[number]:SetIsEnabled(level > 0 and worn ~= number)
    end
    parts.soulText:SetText("坐騎的魂契，啟用與每次升級各要 " .. Materials(kRefiningStone, 1) .. "；啟用後才能佩戴，一次佩戴一個。")
end

-- The VIP level from which new equipment is broken up, and whether the role has it.
local function DecomposeVip()
    local vip = Host.ConstDefineMgr.Instance().EquipAutoDecomposeVip
    return vip, Me():curVipLevel() >= vip
end

function UIWorkshop:ShowDecompose()
    local parts = self.parts
    local named = Host.PlayerItem.GetEquipAutoDecomposeStateString() ~= ""
    local _, allowed = DecomposeVip()
    -- Below the VIP level the switch shows off, whatever was chosen before: nothing is broken up.
    parts.autoSwitch:SetValue(allowed and Host.PlayerItem.IsAutoDecomposeEquip(), false)
    for number, quality in ipairs(kChosenQualities) do
        parts.qualities[number]:SetValue(Host.PlayerItem.IsSelPropQuality(quality), false)
    end
    local vip = DecomposeVip()
    parts.decomposeNote:SetText(string.format(
        "開啟後，拾得比身上同部位較弱、也未精煉的綠、藍、紫色裝備，會自動分解成精煉石。\nVIP %d 起可用（你是 VIP %d）%s",
        vip, Me():curVipLevel(), named and "" or "，進入遊戲後才能設定"))
end

function UIWorkshop:ShowResult(mode, result)
    local texts, offer = kResults[mode], kOffers[mode]
    if mode == Mode.emENHANCE_MODE_MOUNTING then texts = kGemResults[self.gemAction] end
    if texts then self.parts.hint:SetText(result == 1 and texts[1] or texts[2]) end
    if offer and result == 1 and self.sent and self.sent.mode == mode then pending[offer[1]][self.sent.id] = offer[2] end
    self:ShowPage()
end

function UIWorkshop:WithChosen(act)
    local item = self:Chosen()
    if not item then return end
    act(item)
end

-- Remembers which piece a request names, for the result that does not.
function UIWorkshop:Send(mode, id) self.sent = {mode = mode, id = id} end

function UIWorkshop:ApplyGem(item, gemId, action, slot)
    self.gemAction = action
    Host.PlayerItem.ApplyGemOption(item.id, gemId, action, slot)
end

local does = {
    refine = function(self, item)
        local stone = Host.ItemManager.Instance():GetItemByIndex(kRefiningStone, Room.MAINBAG)
        if stone then Host.PlayerItem.ApplyRefine(item.id, stone.id, 0, 0) end
    end,
    rune = function(self, item) Host.PlayerItem.ApplyAddRune(item.id) end,
    compose = function(self, item)
        local ids = {}
        for _, other in ipairs(ComposeMaterials(item, Host.ItemSetting.GetEquipComposeData(item.index))) do
            table.insert(ids, other.id)
        end
        Host.PlayerItem.ApplyComposeEquip(item.id, ids)
    end,
    inherit = function(self, item)
        local money = Host.PlayerItem.MONEYTYPE
        local heir = self:Heir()
        if not heir then return end
        Host.PlayerItem.ApplyInherit(self.parts.inheritBound:Value() and money.emBIND_MONEY or money.emNORMAL_MONEY,
                                     item.id, heir.id)
    end,
    famous = function(self, item)
        local stone = Host.ItemManager.Instance():GetItemByIndex(kRefiningStone, Room.MAINBAG)
        if not stone then return end
        self:Send(Mode.emENHANCE_MODE_MAKEFAMOUS, item.id)
        Host.PlayerItem.ApplyMakeFamous(item.id, stone.id)
    end,
}

local saves = {
    famous = function(self, item)
        self:Send(Mode.emENHANCE_MODE_MAKEFAMOUS_SAVE, item.id)
        Host.PlayerItem.ApplyMakeFamousSave(item.id)
    end,
    ride = function(self, item)
        self:Send(Mode.emENHANCE_MODE_RIDESUCCINCT_SAVE, item.id)
        Host.PlayerItem.ApplyRideEquipRefineSave(item.id)
    end,
}

local function Soul(number)
    return function(self)
        local request = SoulLevel(number) == 0 and Host.PlayerItem.ApplyRideEquipSoulBindActive or
                        Host.PlayerItem.ApplyRideEquipSoulBindUplevel
        request(number, number)
    end
end

local function WearSoul(number)
    return function(self) Host.PlayerItem.ApplyRideEquipSoulBindWear(kWornSoul, number) end
end

local actions = {
    Close = function(self) self.parts.agent:Close() end,
    Do = function(self) self:WithChosen(function(item) does[self.page](self, item) end) end,
    Save = function(self) self:WithChosen(function(item) saves[self.page](self, item) end) end,
    Enhance = function(self)
        self:WithChosen(function(item)
            local place = RidePlace(item)
            local star = place and Host.ItemSetting.GetEquipStarInfo(item.index.nDetailType, item.enhance + 1)
            if star then Host.PlayerItem.ApplyEnhanceRideEquip(place, StoneIds(star.mMaterials[1].materialNum)) end
        end)
    end,
    Wash = function(self)
        self:WithChosen(function(item)
            self:Send(Mode.emENHANCE_MODE_RIDESUCCINCT, item.id)
            Host.PlayerItem.ApplyRideEquipRefine(item.id, self.parts.rideAutoBuy:Value() and 1 or 0)
        end)
    end,
    AutoBuy = function(self) self:ShowPage() end,
    Bound = function(self) self:ShowPage() end,
    Attach = function(self)
        self:WithChosen(function(item)
            self:ApplyGem(item, self.chosenGemId, Gem.Attach, FindSocket(item, Host.EquipGemSlotState.Open, false))
        end)
    end,
    Open = function(self)
        self:WithChosen(function(item)
            self:ApplyGem(item, 0, Gem.OpenSlot, FindSocket(item, Host.EquipGemSlotState.Lock, false))
        end)
    end,
    Detach = function(self)
        self:WithChosen(function(item)
            self:ApplyGem(item, 0, Gem.UnAttach, FindSocket(item, Host.EquipGemSlotState.Open, true))
        end)
    end,
    Switch = function(self)
        local vip, allowed = DecomposeVip()
        if self.parts.autoSwitch:Value() and not allowed then
            self.parts.autoSwitch:SetValue(false, false)
            return Host.UIManager.PushScreenTip(string.format("VIP %d 起才能自動分解", vip))
        end
        Host.PlayerItem.SetIsAutoDecomposeEquip(self.parts.autoSwitch:Value())
    end,
    Orange = function(self) self:Choose(1) end,
    Red = function(self) self:Choose(2) end,
    Gold = function(self) self:Choose(3) end,
}
for number, tab in ipairs(kTabs) do
    actions[tab] = function(self)
        if not self.parts.tabs[number]:Value() then return end
        self.page = kPages[number]
        self.parts.hint:SetText("")
        self:ShowPage()
    end
end
for number = 1, #kSoulNames do
    actions["Raise" .. number] = Soul(number)
    actions["Wear" .. number] = WearSoul(number)
end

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
    if name:find("^Heir") then
        self.heirId = item.id
    elseif item:IsEquip() then
        self.chosenId, self.heirId = item.id, nil
    else
        self.chosenGemId = item.id
    end
    self:Refresh()
end
