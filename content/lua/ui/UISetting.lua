-- Sound, picture, camera and automatic battle options, and the ways out of the world.
UISetting = Class()

local lowestTier = 19
-- The one row of the table "automedicine".
local potionId = 1

local function settings()
    return Host.SettingManager.Instance()
end

function UISetting:OpenWindow(parts)
    self.parts = parts
    self.music = Host.LuaHelper.GetSlider(parts.music)
    self.sound = Host.LuaHelper.GetSlider(parts.sound)
    self.music:SetValue(Host.Preferences.GetFloat("bgmVolume"), false)
    self.sound:SetValue(Host.Preferences.GetFloat("soundVolume"), false)
    for index, tab in ipairs(parts.tiers) do
        tab:SetValue(settings().cullingMaskLayer == lowestTier + index - 1, false)
    end
    parts.lockCamera:SetValue(settings().cameraLockMode > 0, false)
    parts.friendBlood:SetValue(settings().isShowFriendBlood, false)
    self:ShowWorldOptions()
    -- Opened on the role window as the role goes in, the window follows it into the world.
    self.stopWaiting = Events.Listen("Key_PlayerLoginEnd", "CallBack", function() self:ShowWorldOptions() end)
end

function UISetting:CloseWindow()
    self.stopWaiting()
end

-- The ways out of the world and the automatic battle are the role's: they come once it is in the world.
function UISetting:ShowWorldOptions()
    local parts = self.parts
    local isInWorld = Host.LevelManager.Instance().currentMapId ~= 0
    parts.toRoles:SetIsEnabled(isInWorld)
    parts.toServers:SetIsEnabled(isInWorld)
    -- The potion is a choice of the role.
    parts.autoPlay:SetActive(isInWorld)
    parts.autoPlayLater:SetActive(not isInWorld)
    if isInWorld then
        self:ShowAutoPlay()
    end
end

function UISetting:ShowAutoPlay()
    local parts, options = self.parts, settings()
    self.potionLife = Host.LuaHelper.GetSlider(parts.potionLife)
    self.potionLife:SetValue(options.medicineHpPercent / 100, false)
    parts.potion:SetValue(options.isAutoMedicine, false)
    parts.keepPlace:SetValue(options.isAutoKeepFightPos, false)
    parts.revive:SetValue(options.isAutoRevive, false)
    self:ShowPotionLife()
end

function UISetting:ShowPotionLife()
    self.parts.potionText:SetText(string.format("生命剩 %d%% 時自動喝藥", settings().medicineHpPercent))
end

function UISetting:OnSliderChange()
    settings():SetGgmVolume(self.music:Value())
    settings():SetSoundVolume(self.sound:Value())
    if self.potionLife then
        settings():SetMedicineHpPercent(math.floor(self.potionLife:Value() * 100 + 0.5))
        self:ShowPotionLife()
    end
end

function UISetting:ChooseTier(index)
    if not self.parts.tiers[index]:Value() then
        return
    end
    settings():ChooseTier(lowestTier + index - 1)
end

local function flagOf(toggle)
    return toggle:Value() and 1 or 0
end

local actions = {
    Close = function(self) self.parts.agent:Close() end,
    Low = function(self) self:ChooseTier(1) end,
    Middle = function(self) self:ChooseTier(2) end,
    High = function(self) self:ChooseTier(3) end,
    LockCamera = function(self) settings():SetCameraLockMode(flagOf(self.parts.lockCamera)) end,
    FriendBlood = function(self) settings():SetShowFriendBlood(flagOf(self.parts.friendBlood)) end,
    Potion = function(self)
        settings():SetMedicineId(potionId)
        settings():SetAutoMedicine(flagOf(self.parts.potion))
    end,
    KeepPlace = function(self) settings():SetAutoKeepFightPos(flagOf(self.parts.keepPlace)) end,
    Revive = function(self) settings():SetAutoRevive(flagOf(self.parts.revive)) end,
    ToRoles = function() Host.GameClient.Instance():BackToSelectRole() end,
    ToServers = function() Host.GameClient.Instance():BackToSelectServer() end,
}

function UISetting:OnClickEvent(clicked)
    actions[clicked:Name()](self)
end
