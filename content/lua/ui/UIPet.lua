-- The pet window: the player's pets, and of the chosen one its aptitudes and figures, what it gives its master, its
-- place in the battle queue, and summoning, feeding, renaming and releasing it.
UIPet = Class()

local Setting = Host.PetsSetting
local kFood = Host.ItemIndex(18, 4, 1, 1)
local kQueueSlots = 3
local kEvents = {
    Key_GetPetBattleQueue = "CallBack", Key_PutPetInBattleQueue = "IntCallBack", Key_PetSetSommon = "CallBack",
    Key_RemovePetFromBattleQueue = "CallBack", Key_PetUseItem = "IntCallBack", Key_GetOnePetInfo = "IntCallBack",
}

local function Pets() return Host.Player.me().mPets end

function UIPet:OpenWindow(parts)
    self.parts, self.stops, self.rows = parts, {}, {}
    self.layout = Host.LuaHelper.GetComponent(parts.grid, "WidgetGrid")
    self.attrLayout = Host.LuaHelper.GetComponent(parts.attrs, "WidgetGrid")
    for event, kind in pairs(kEvents) do
        table.insert(self.stops, Events.Listen(event, kind, function() self:Refresh() end))
    end
    Host.PetsProxy.GetBattleQueue()
    self:Refresh()
end

function UIPet:CloseWindow()
    for _, stop in ipairs(self.stops) do stop() end
end

function UIPet:Refresh()
    local pets = Pets():GetAllSortPetData()
    if not self.chosen or not Pets():GetPetItemData(self.chosen) then
        self.chosen = pets[1] and pets[1].nId or nil
    end
    self:ShowList(pets)
    self:ShowPet()
end

local function SlotOf(id)
    for index, slot in ipairs(Pets():GetListBattleQueue()) do
        if slot == id then return index end
    end
end

function UIPet:ShowList(pets)
    self.layout:ShowChildren(false)
    self.rows = {}
    for number, pet in ipairs(pets) do
        local row = self.layout:AddChildFromTemplate(self.parts.row, "pet_" .. pet.nId)
        row:SetSiblingIndex(number - 1)
        self.rows[row:Name()] = pet.nId
        Host.DynamicAtlasMgr.Instance():SetUISprite(Host.LuaHelper.GetSprite(row:Find("Face/Icon")), pet.petSetData.iconName)
        Host.LuaHelper.GetLabel(row:Find("Name")):SetText(pet.petName)
        Host.LuaHelper.GetLabel(row:Find("Level")):SetText("等級 " .. pet.level)
        row:Find("Out"):SetActive(SlotOf(pet.nId) ~= nil)
        Host.LuaHelper.GetSprite(row):SetSpriteName(pet.nId == self.chosen and "row_on" or "row")
    end
    self.layout:Arrange()
    self.parts.empty:Owner():SetActive(#pets == 0)
end

local function GiftText(pet)
    local gifts = {}
    for _, magic in ipairs(pet:GetTotalMagic()) do
        table.insert(gifts, Host.UIHelper.GetMagicName(magic) .. " +" .. Host.UIHelper.GetMagicValue(magic))
    end
    return #gifts > 0 and ("主人加成  " .. table.concat(gifts, "、")) or "主人加成  無"
end

function UIPet:AddAttr(name, title, value, limit, share)
    local row = self.attrLayout:AddChildFromTemplate(self.parts.attrRow, name)
    local item = Host.LuaHelper.GetComponent(row, "PetAttrItem")
    item.labLeftTitle:SetText(title)
    item.labMiddleValue:SetText(tostring(value))
    item.labRightValue:SetText(limit)
    item.mProgress:SetValue(share)
end

function UIPet:ShowAttrs(pet)
    self.attrLayout:ShowChildren(false)
    local define = Setting.GetFightPetDefine()
    for index, aptitude in ipairs(pet.aptitudesList) do
        local limit = pet.aptitudesULList[index]
        self:AddAttr("aptitude_" .. index, define.listAptitudeName[index], aptitude, "上限 " .. limit, aptitude / limit)
    end
    local life = pet:GetLifeMax()
    self:AddAttr("life", "氣血", life, "", 1)
    self:AddAttr("attack", "命中", pet:GetAttackRating(), "", math.min(pet:GetAttackRating() / 1000, 1))
    self.attrLayout:Arrange()
end

function UIPet:ShowQueue()
    for index, slot in ipairs(Pets():GetListBattleQueue()) do
        if index > kQueueSlots then break end
        local pet = Pets():GetPetItemData(slot)
        local button = self.parts.slots:Find("Slot" .. index)
        Host.LuaHelper.GetLabel(button:Find("Label")):SetText(pet and pet.petName or "空位")
        Host.LuaHelper.GetSprite(button):SetSpriteName(slot >= 0 and slot == self.chosen and "row_on" or "row")
    end
end

function UIPet:ShowPet()
    local parts = self.parts
    local pet = self.chosen and Pets():GetPetItemData(self.chosen)
    parts.detail:SetActive(pet ~= nil)
    parts.hint:SetText(pet and "" or "使用寵物契約，就能帶著寵物冒險。")
    if not pet then return end
    local race = Setting.GetRaceDataById(pet.petSetData.raceId)
    parts.name:SetText(pet.petName)
    parts.race:SetText((race and race.raceName or "") .. "  " .. pet.petSetData.petDesc)
    parts.level:SetText("等級 " .. pet.level)
    parts.power:SetText("戰力 " .. pet.fightPower)
    Host.LuaHelper.GetComponent(parts.exp, "ProgressBar"):SetValue(pet.maxExp > 0 and pet.exp / pet.maxExp or 0)
    parts.expText:SetText(pet.exp .. " / " .. pet.maxExp)
    parts.gift:SetText(GiftText(pet))
    parts.food:SetText("飼料 " .. Host.ItemManager.Instance():GetItemNumInBag(kFood))
    Host.LuaHelper.GetLabel(parts.summon:Owner():Find("Label")):SetText(pet.summoned and "收回" or "召喚")
    self:ShowAttrs(pet)
    self:ShowQueue()
end

local function FirstFreeSlot()
    for index, slot in ipairs(Pets():GetListBattleQueue()) do
        if slot < 0 then return index - 1 end
    end
end

function UIPet:OnSlot(index)
    local slot = Pets():GetListBattleQueue()[index]
    if slot == self.chosen then return Pet.Request("RemovePetFromBattleQueue", index - 1) end
    Pet.Request("PutPetInBattleQueue", index - 1, self.chosen)
end

function UIPet:OnClickEvent(clicked)
    local name = clicked:Name()
    if name == "Close" then return self.parts.agent:Close() end
    if self.rows[name] then
        self.chosen = self.rows[name]
        return self:Refresh()
    end
    local id = self.chosen
    if not id then return end
    local slot = name:match("^Slot(%d)$")
    if slot then return self:OnSlot(tonumber(slot)) end
    if name == "Enlist" then
        local free = FirstFreeSlot()
        if not free then return Host.UIManager.PushScreenTip("出戰隊列已滿") end
        return Pet.Request("PutPetInBattleQueue", free, id)
    end
    if name == "Summon" then return Pet.Request(Pets():GetPetItemData(id).summoned and "Recall" or "Summon", id) end
    if name == "Feed" then return Pet.Request("UseItem", id) end
    if name == "Rename" then
        local newName = self.parts.newName:Value()
        if newName == "" then return Host.UIManager.PushScreenTip("請寫上新的名字") end
        self.parts.newName:SetValue("")
        return Pet.Request("Rename", id, newName)
    end
    if name == "Release" then
        self.chosen = nil
        return Pet.Request("Release", id)
    end
end
