-- The achievement window: the systems as tabs, the son types of the chosen one on the left, and on the right its
-- achievements with their stars, progress, rewards and the claim.
UIAchievement = Class()

local Setting = Host.AchieveSetting
local Sate = Host.AchieveSate

local function Manager() return Host.AchieveManager.Instance() end

function UIAchievement:OpenWindow(parts)
    self.parts = parts
    self.systems = Setting.GetCurAchieveSystems()
    self.system = self.systems[1] and self.systems[1].mID
    self.sonType = nil
    -- Opened on a system and a son type, as the window's data names them.
    local data = parts.agent:GetInfo().Data
    local named, system = pcall(function() return data.systemId end)
    if named and system then self.system, self.sonType = system, data.sonTypeId end
    Achievement.window = self
    self:Refresh()
end

function UIAchievement:CloseWindow()
    if Achievement.window == self then Achievement.window = nil end
end

function UIAchievement:Refresh()
    self:ShowSystems()
    self:ShowSonTypes()
    self:ShowAchievements()
    local waiting = Manager().CanGetNum
    self.parts.waiting:SetText(waiting > 0 and ("可領取獎勵 " .. waiting .. " 個") or "暫無可領取的獎勵")
end

function UIAchievement:ShowSystems()
    for index, system in ipairs(self.systems) do
        local tab = self.parts.tabs:Find("System" .. index)
        if not tab then break end
        tab:SetActive(true)
        Host.LuaHelper.GetLabel(tab:Find("Label")):SetText(system.mName)
        Host.LuaHelper.GetSprite(tab):SetSpriteName(system.mID == self.system and "tab_on" or "tab")
    end
end

-- Whether a row of the list shows: a hidden achievement only once it has been reached.
local function IsListed(achievement)
    return not achievement.hide or Host.AchieveManager.GetAchievementState(achievement.achieveID) ~= Sate.e_NoGet
end

local function Waiting(sonType)
    local count = 0
    for _, achievement in ipairs(Setting.GetAchievementBySonType(sonType)) do
        if IsListed(achievement) and Host.AchieveManager.GetAchievementState(achievement.achieveID) == Sate.e_CanGet then
            count = count + 1
        end
    end
    return count
end

function UIAchievement:ShowSonTypes()
    local layout = Host.LuaHelper.GetComponent(self.parts.sonTypes, "WidgetGrid")
    layout:ShowChildren(false)
    self.sonRows = {}
    local sonTypes = self.system and Setting.GetSonAchieveBySystem(self.system) or {}
    local known = false
    for _, sonType in ipairs(sonTypes) do known = known or sonType.mID == self.sonType end
    if not known then self.sonType = sonTypes[1] and sonTypes[1].mID end
    for number, sonType in ipairs(sonTypes) do
        local row = layout:AddChildFromTemplate(self.parts.sonRow, "son_" .. sonType.mID)
        row:SetSiblingIndex(number - 1)
        self.sonRows[row:Name()] = sonType.mID
        Host.LuaHelper.GetLabel(row:Find("Label")):SetText(sonType.mName)
        Host.LuaHelper.GetSprite(row):SetSpriteName(sonType.mID == self.sonType and "row_on" or "row")
        row:Find("Dot"):SetActive(Waiting(sonType.mID) > 0)
    end
    layout:Arrange()
end

local kStar = "★"

local function RewardText(achievement)
    local reward = Setting.GetAchieveRewardEX(achievement.awardId)
    return reward and ("獎勵　" .. reward.Desc) or ""
end

function UIAchievement:ShowAchievements()
    local layout = Host.LuaHelper.GetComponent(self.parts.list, "WidgetGrid")
    layout:ShowChildren(false)
    local number = 0
    for _, achievement in ipairs(self.sonType and Setting.GetAchievementBySonType(self.sonType) or {}) do
        if IsListed(achievement) then
            number = number + 1
            local row = layout:AddChildFromTemplate(self.parts.row, "achievement_" .. achievement.achieveID)
            row:SetSiblingIndex(number - 1)
            self:ShowAchievement(row, achievement)
        end
    end
    layout:Arrange()
end

function UIAchievement:ShowAchievement(row, achievement)
    local id = achievement.achieveID
    local state = Host.AchieveManager.GetAchievementState(id)
    Host.LuaHelper.GetLabel(row:Find("Name")):SetText(achievement.achieveName)
    Host.LuaHelper.GetLabel(row:Find("Stars")):SetText(string.rep(kStar, achievement.starLevel))
    Host.LuaHelper.GetLabel(row:Find("Desc")):SetText(achievement.mDesc)
    Host.LuaHelper.GetLabel(row:Find("Reward")):SetText(RewardText(achievement))
    local count = math.min(Host.AchieveManager.GetAchievementCount(id), achievement.nNumeber)
    local progress = row:Find("Progress")
    progress:SetActive(achievement.showValue and state == Sate.e_NoGet)
    Host.LuaHelper.GetComponent(progress, "ProgressBar"):SetValue(count / math.max(achievement.nNumeber, 1))
    Host.LuaHelper.GetLabel(progress:Find("Text")):SetText(count .. " / " .. achievement.nNumeber)
    row:Find("Claim"):SetActive(state == Sate.e_CanGet)
    row:Find("Done"):SetActive(state == Sate.e_HasGet)
    Host.LuaHelper.GetSprite(row):SetSpriteName(state == Sate.e_CanGet and "row_on" or "row")
end

function UIAchievement:OnClickEvent(clicked)
    local name = clicked:Name()
    if name == "Close" then return self.parts.agent:Close() end
    local system = name:match("^System(%d)$")
    if system and self.systems[tonumber(system)] then
        self.system = self.systems[tonumber(system)].mID
        return self:Refresh()
    end
    if self.sonRows[name] then
        self.sonType = self.sonRows[name]
        return self:Refresh()
    end
    if name == "Claim" then
        local id = tonumber(clicked:Parent():Name():match("^achievement_(%d+)$"))
        if id then Host.AchieveManager.GetAchieveMent(id) end
    end
end
