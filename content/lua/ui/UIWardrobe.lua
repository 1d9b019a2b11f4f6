-- The clothes and the horses of the catalogue, each with the one thing that can be done with it.
UIWardrobe = Class()

local Kinds = Host.KE_WardrobeType
-- In the order shown: each kind with the names of its rows and the captions of a look that is owned.
local kShelves = {
    {kind = Kinds.emWARDROBE_CLOTHES, row = "Look", equip = "穿上", equipped = "穿著中"},
    {kind = Kinds.emWARDROBE_HORSE, row = "Horse", equip = "選用", equipped = "使用中"},
}
local kEvents = {
    Key_WardrobeActive = "Int_IntCallBack", Key_WardrobeEquip = "IntCallBack", Key_WardrobeUnequip = "IntCallBack",
    Key_WardrobeContinueTime = "IntCallBack",
}

-- The caption, and the name of the request if there is one to make.
local function ActionFor(shelf, look)
    local part = Host.Player.me().mWardrobe:GetWardrobe(shelf.kind)
    local owned = part:GetItem(look.nId)
    if not owned then return "啟用", Host.WardrobeSetting.wardItemCanActive(look) and "ApplyActivation" end
    if not owned:IsActive() then return "續期", "ApplySetTimeOut" end
    if part:IsEquipped(look.nId) then return shelf.equipped end
    return shelf.equip, "ApplyEquip"
end

function UIWardrobe:OpenWindow(parts)
    self.parts, self.looks, self.stops = parts, {}, {}
    local grid = parts.rows:Owner()
    local layout = Host.LuaHelper.GetComponent(grid, "WidgetGrid")
    local original = grid:Find("Row")
    for _, shelf in ipairs(kShelves) do
        for _, look in ipairs(Host.WardrobeSetting.GetWardrobeList(shelf.kind, Host.Player.me():GetFactionId())) do
            self.looks[layout:AddChildFromTemplate(original, shelf.row .. look.nId)] = {shelf = shelf, look = look}
        end
    end
    original:SetActive(false)
    layout:Arrange()
    for event, kind in pairs(kEvents) do
        table.insert(self.stops, Events.Listen(event, kind, function() self:Refresh() end))
    end
    self:Refresh()
end

function UIWardrobe:CloseWindow()
    for _, stop in ipairs(self.stops) do stop() end
end

function UIWardrobe:Refresh()
    for object, entry in pairs(self.looks) do
        local row, look = Host.LuaHelper.GetComponent(object, "UIGeneralItem"), entry.look
        row.Description:SetText(Host.ItemManager.GetColorStr(look.strName, look.mQlt, false) .. "\n" .. look.szDesc)
        row.ExtLabel:SetText((ActionFor(entry.shelf, look)))
    end
end

function UIWardrobe:OnClickEvent(clicked)
    local entry = self.looks[clicked]
    if not entry then return self.parts.agent:Close() end
    local _, request = ActionFor(entry.shelf, entry.look)
    local wardrobe = Host.Player.me().mWardrobe
    if request then wardrobe[request](wardrobe, entry.shelf.kind, entry.look.nId) end
end
