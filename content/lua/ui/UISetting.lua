-- Sound, picture and camera options, and the ways out of the world.
UISetting = Class()

local lowestTier = 19
local viewShares = {0.3, 0.6, 1}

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

    local isInWorld = Host.LevelManager.Instance().currentMapId ~= 0
    parts.toRoles:SetIsEnabled(isInWorld)
    parts.toServers:SetIsEnabled(isInWorld)
end

function UISetting:OnSliderChange()
    settings():SetGgmVolume(self.music:Value())
    settings():SetSoundVolume(self.sound:Value())
end

function UISetting:ChooseTier(index)
    if not self.parts.tiers[index]:Value() then
        return
    end
    local options, tier = settings(), lowestTier + index - 1
    options:SetCameraCullingMaskLayer(tier)
    options:SetCameraQuality(viewShares[index])
    options:SetShowPlayerCount(options:Quality2ShowCount(tier))
    options:SetShowNpcCount(options:Quality2ShowCount(tier))
    options:SetShowOtherPet(options:Quality2ShowOtherPet(tier))
    options:SetShowOtherEffect(options:Quality2ShowOtherEffect(tier))
    local camera = Host.GameCameraMgr.Instance()
    camera:SetMaxCullDistance(camera:GetCurCullDistance())
end

local actions = {
    Close = function(self) self.parts.agent:Close() end,
    Low = function(self) self:ChooseTier(1) end,
    Middle = function(self) self:ChooseTier(2) end,
    High = function(self) self:ChooseTier(3) end,
    LockCamera = function(self) settings():SetCameraLockMode(self.parts.lockCamera:Value() and 1 or 0) end,
    FriendBlood = function(self) settings():SetShowFriendBlood(self.parts.friendBlood:Value() and 1 or 0) end,
    ToRoles = function() Host.GameClient.Instance():BackToSelectRole() end,
    ToServers = function() Host.GameClient.Instance():BackToSelectServer() end,
}

function UISetting:OnClickEvent(clicked)
    actions[clicked:Name()](self)
end
