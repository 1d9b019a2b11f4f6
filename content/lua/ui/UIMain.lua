-- The scripted parts of the main window.

-- The player's name and level.
MainPlayerInfo = Class()

function MainPlayerInfo:OnCreate(parts)
    self.parts = parts
    self.stopListening = Events.Listen("Key_PlayerUpdateLevel", "IntCallBack", function(level)
        parts.level:SetText(tostring(level))
    end)
    self.stopWaiting = Events.Listen("Key_PlayerLoginEnd", "CallBack", function() self:OnActivate() end)
end

function MainPlayerInfo:OnDispose()
    self.stopListening()
    self.stopWaiting()
end

function MainPlayerInfo:OnActivate()
    local npc = Host.Player.me().npc
    if npc then
        self.parts.name:SetText(npc.name)
        self.parts.level:SetText(tostring(npc.level))
    end
end

-- The name of the map.
MainPlace = Class()

local place

local function showPlace()
    local map = Host.LevelManager.Instance().loadMapInfo
    if map and Host.IsAlive(place) then
        place:SetText(map.name)
    end
end

function MainPlace:OnCreate(parts)
    place = parts.place
end

SystemEntry.On("OnLevelLoad", showPlace)

-- The attack and skill buttons, automatic battle, and the switch to the row of functions.
MainFightButtons = Class()

local buttons

function MainFightButtons:OnCreate(parts)
    buttons = self
    self.parts = parts
    self.shownSkills = {}
    self:ShowAutoFight(false)
    self.stops = {
        Events.Listen("Key_SwitchFightUI", "BoolCallBack", function(isOn) self:ShowAutoFight(isOn) end),
        Events.Listen("Key_UIMainRBFuncSwitch", "BoolCallBack", function(showFight) parts.fight:SetActive(showFight) end),
    }
end

function MainFightButtons:OnDispose()
    buttons = nil
    for _, stop in ipairs(self.stops) do
        stop()
    end
end

function MainFightButtons:ShowAutoFight(isOn)
    self.parts.auto:SetText(isOn and "[9CF08C]停止[-]" or "自動")
end

function MainFightButtons:Cast(slot)
    Host.Player.me():ClientUseSkill(Host.FightSkillShortCut.Instance():GetSkillIdBySlot(slot))
end

function MainFightButtons:OnClickEvent(clicked)
    local name = clicked:Name()
    if name == "Attack" then
        self.attackTouch = Host.TouchRouter.CurrentTouch()
        Host.Player.me():ClientUseNormalSkill()
    elseif name == "Auto" then
        Host.AutoFightManager.Instance():SwitchFight()
    elseif name == "Switch" then
        Host.LuaMessenger.Broadcast_Bool("Key_NoticeSwitchFunc", not self.parts.fight:Active())
    else
        self:Cast(tonumber(name:match("%d+")))
    end
end

-- The attack goes on for as long as its button is held.
function MainFightButtons:KeepAttacking()
    if self.attackTouch and self.attackTouch.isDown then
        Host.Player.me():ClientUseNormalSkill()
    else
        self.attackTouch = nil
    end
end

SystemEntry.On("OnFixedStep", function()
    if buttons and Host.Player.me().npc then
        buttons:KeepAttacking()
    end
end)

Host.GameEvents.AddPlayerBtnInputEvent(function(input)
    if not buttons then
        return
    elseif input == Host.ePlayerInputType.Attack then
        Host.Player.me():ClientUseNormalSkill()
    elseif input == Host.ePlayerInputType.SkillA then
        buttons:Cast(1)
    else
        Host.Player.me():ClientUseDodgeSkill()
    end
end)
