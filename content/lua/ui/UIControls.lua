-- A pedlar's stall, which puts the game's own widgets to use.
UIControls = Class()

local kShelves = {
    {"全部"},
    {"藥品", {{"金創藥"}, {"回氣散"}}},
    {"兵器", {{"長劍"}, {"短刀"}, {"長弓"}}},
    {"雜物"},
}
local kGoodsOnAShelf = 1000
local kMostToBuy = 50
local kHaggleSeconds = 3
local kShelfChosen = "UIControls_Shelf"

function UIControls:Part(path, className)
    return Host.LuaHelper.GetComponent(self.window:Owner():Find(path), className)
end

function UIControls:OpenWindow(parts)
    self.window = parts.agent
    self.goods = self:Part("Goods/View", "ScrollViewExtension")
    for _, event in ipairs({"onUpdateItem", "onClickItem"}) do
        Host.LuaHelper.AddScrollViewExtension(self.window:LuaTableName(), event, self.goods)
    end

    self.stopListening = Events.Listen(kShelfChosen, "IntArrayCallBack", function(path) self:ShowShelf(path) end)
    local menu = self:Part("Menu", "UIMenuController")
    menu:SetMenuData(kShelfChosen, Host.MenuData.ParseMenuDataArray(kShelves))
    menu:SelectMenuItem({1, 0})

    self:Part("Quantity", "UIKeyboardInput"):SetVal(5, 1, kMostToBuy, 1)
    self:Part("Level", "UINumberSel"):SetLvl(20)
    self:Part("Place", "LocationItem"):SetText("村口市集")
    local seller = self:Part("Seller", "UIPlayerHeadInfoBase")
    seller:SetBaseInfo("貨郎阿福", 1, 32)
    seller:AdjustPosition()
    self:Part("Status", "UIMobileInfo"):SetCurTime()
end

function UIControls:CloseWindow()
    self.stopListening()
end

function UIControls:ShowShelf(path)
    local entry = kShelves[path[1] + 1]
    self.shelf = path[2] and entry[2][path[2] + 1][1] or entry[1]
    self.goods:Init(kGoodsOnAShelf, true)
end

function UIControls:onUpdateItem(row, index)
    Host.LuaHelper.GetLabel(row:Find("Label")):SetText(self.shelf .. " " .. (index + 1) .. " 號")
end

function UIControls:onClickItem(index)
    Host.UIManager.PushScreenTip("選了第 " .. (index + 1) .. " 件")
end

function UIControls:OnClickEvent(clicked)
    if clicked:Name() == "Spin" then
        local wheel = self:Part("Prize", "UITurntableAnim")
        if wheel.AnimState ~= Host.eTurntableState.Idle then return end
        wheel:StartAnim("")
        wheel:StopAnim(math.random(wheel.ItemCount) - 1)
    else
        self:Part("Haggle/Cooldown", "UICooldown"):SetCDTime(kHaggleSeconds)
        self:Part("Haggling", "UIStandaloneCDProgressTip"):Show("討價還價", kHaggleSeconds)
    end
end
