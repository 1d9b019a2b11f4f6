-- Another player's profile, which the server sends when "查看資料" asks for it: his level and battle point, what he
-- wears, and the tip of the piece touched last, the first of them to begin with.
UIViewPlayer = Class()

local Show = Host.ePropShowItem
local kWornPositions = {"WEAPON", "BODY", "HEAD", "RING"}
local kCellSide = 100
local profile

function UIViewPlayer:OpenWindow(parts)
    self.parts, self.cells = parts, {}
    for number, name in ipairs(kWornPositions) do
        local position = {x = (number - 1) % 2 * kCellSide, y = -((number - 1) // 2) * kCellSide, z = 0}
        local cell = Host.UIPropItemMgr.Instance():GetPropItem(parts.agent, parts.worn, position, name, "UI", false)
        cell:FastSetClickEvent(parts.agent, "OnClickEvent")
        self.cells[name] = cell
    end
    UIViewPlayer.shown = self
    self:Show()
end

function UIViewPlayer:CloseWindow()
    UIViewPlayer.shown = nil
end

-- The worn items by the names of their places.
local function WornByPlace()
    local worn = {}
    for _, item in ipairs(profile.EquipItems or {}) do
        local place = Host.ItemManager.GetEquipPos(item.index.nDetailType)
        for _, name in ipairs(kWornPositions) do
            if Host.KE_EQUIP_POSITION[name] == place then worn[name] = item end
        end
    end
    return worn
end

function UIViewPlayer:Show()
    local parts, base = self.parts, profile.BaseData or {}
    self.worn = WornByPlace()
    local battlePoint = 0
    for _, name in ipairs(kWornPositions) do
        local item = self.worn[name]
        if item then
            self.cells[name]:InitByItem(item, 0, Show.ShowNum)
            battlePoint = battlePoint + item.battlePoint
        else
            self.cells[name]:ResetUI()
        end
    end
    parts.title:SetText(profile.PlayerName)
    parts.sheet:SetText(string.format("%s\n等級  %d\n戰力  %d", profile.PlayerName, base.Level or 0, battlePoint))
    self.chosen = nil
    for _, name in ipairs(kWornPositions) do
        if not self.chosen and self.worn[name] then self.chosen = name end
    end
    self:ShowTip()
end

function UIViewPlayer:ShowTip()
    local item, parts = self.chosen and self.worn[self.chosen], self.parts
    parts.tip:SetActive(item ~= nil)
    if not item then return end
    parts.tipName:SetText(Host.ItemManager.GetColorStr(item.info.szName, item.info.mPropQuality, false))
    parts.tipText:SetText(UIHelper:DescribeItem(item))
end

function UIViewPlayer:OnClickEvent(clicked)
    local name = clicked:Name()
    if name == "Close" then return self.parts.agent:Close() end
    if self.worn[name] then
        self.chosen = name
        self:ShowTip()
    end
end

Events.Listen("ProfileMsg_GetProfileInfo", "LuaTableCallBack", function(heard)
    profile = heard
    if UIViewPlayer.shown then return UIViewPlayer.shown:Show() end
    Host.UIManager.Instance():OpenUI("UIViewPlayer")
end)
