-- The clothes of the catalogue, each with the one thing that can be done with it.
UIWardrobe = Class()

local kClothes = Host.KE_WardrobeType.emWARDROBE_CLOTHES
local kEvents = {
    Key_WardrobeActive = "Int_IntCallBack", Key_WardrobeEquip = "IntCallBack", Key_WardrobeUnequip = "IntCallBack",
    Key_WardrobeContinueTime = "IntCallBack",
}

-- The caption, and the name of the request if there is one to make.
local function ActionFor(look)
    local clothes = Host.Player.me().mWardrobe:GetWardrobe(kClothes)
    local owned = clothes:GetItem(look.nId)
    if not owned then return "啟用", Host.WardrobeSetting.wardItemCanActive(look) and "ApplyActivation" end
    if not owned:IsActive() then return "續期", "ApplySetTimeOut" end
    if clothes:IsEquipped(look.nId) then return "穿著中" end
    return "穿上", "ApplyEquip"
end

function UIWardrobe:OpenWindow(parts)
    self.parts, self.looks, self.stops = parts, {}, {}
    local grid = parts.rows:Owner()
    local layout = Host.LuaHelper.GetComponent(grid, "WidgetGrid")
    local original = grid:Find("Row")
    for _, look in ipairs(Host.WardrobeSetting.GetWardrobeList(kClothes, Host.Player.me():GetFactionId())) do
        self.looks[layout:AddChildFromTemplate(original, "Look" .. look.nId)] = look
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
    for object, look in pairs(self.looks) do
        local row = Host.LuaHelper.GetComponent(object, "UIGeneralItem")
        row.Description:SetText(Host.ItemManager.GetColorStr(look.strName, look.mQlt, false) .. "\n" .. look.szDesc)
        row.ExtLabel:SetText((ActionFor(look)))
    end
end

function UIWardrobe:OnClickEvent(clicked)
    local look = self.looks[clicked]
    if not look then return self.parts.agent:Close() end
    local _, request = ActionFor(look)
    local wardrobe = Host.Player.me().mWardrobe
    if request then wardrobe[request](wardrobe, kClothes, look.nId) end
end
