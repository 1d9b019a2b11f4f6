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

-- Who has done most damage to a boss: the panel of the page that takes the place of the hints. The HUD asks it
-- whether it is still shown; the server's rankings reach it once its page has started.
MainBossRank = Class()

local bossRank

function MainBossRank:OnCreate(parts)
    self.parts = parts
    self.panel = Host.LuaHelper.GetComponent(parts.panel, "UIBossDamageRank")
    bossRank = self
    Host.LuaMessenger.Broadcast_LuaTable("Key_GetuiBossDamageRankInLua", self)
end

function MainBossRank:OnActivate()
    self.parts.hints:SetActive(false)
end

function MainBossRank:OnDeactivate()
    self.parts.hints:SetActive(true)
end

function MainBossRank:IsDisplay()
    return self.panel:IsDisplay()
end

-- Each row is {rank, name, damage, player id}: the player's own first, then the best.
function MainBossRank:RefreshRankUIByTable(rows)
    self.panel:RefreshRankUI(rows)
end

function ClientEvent.commands.BossDamageRank(rows)
    -- The first ranking only starts the page's script.
    if not bossRank then Host.UIManager.RefreshRankUI(rows) end
    if bossRank then bossRank:RefreshRankUIByTable(rows) end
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

-- Automatic battle, and the switch between the skill buttons and the row of functions. A function chosen from the row
-- puts the row back behind its button as its window opens, so that the skills are out when the main screen returns,
-- rather than the row again, which would slide away by itself while a finger reaches for it.
MainFightButtons = Class()

function MainFightButtons:OnCreate(parts)
    self.parts = parts
    self:ShowAutoFight(false)
    self.stops = {
        Events.Listen("Key_SwitchFightUI", "BoolCallBack", function(isOn) self:ShowAutoFight(isOn) end),
        Events.Listen("Key_UIMainRBFuncSwitch", "BoolCallBack", function(showFight) parts.fight:SetActive(showFight) end),
    }
end

function MainFightButtons:OnDispose()
    for _, stop in ipairs(self.stops) do
        stop()
    end
end

function MainFightButtons:ShowAutoFight(isOn)
    self.parts.auto:SetText(isOn and "[9CF08C]停止[-]" or "自動")
end

function MainFightButtons:OnClickEvent(clicked)
    if clicked:Name() == "Auto" then
        Host.AutoFightManager.Instance():SwitchFight()
    elseif clicked:Name() == "Switch" then
        Host.LuaMessenger.Broadcast_Bool("Key_NoticeSwitchFunc", not self.parts.fight:Active())
    elseif not self.parts.fight:Active() then
        Host.LuaMessenger.Broadcast_Bool("Key_NoticeSwitchFunc", true)
    end
end

-- The keyboard's buttons.
Host.GameEvents.AddPlayerBtnInputEvent(function(input)
    local player = Host.Player.me()
    if input == Host.ePlayerInputType.Attack then
        player:ClientUseNormalSkill()
    elseif input == Host.ePlayerInputType.SkillA then
        player:ClientUseSkill(Host.FightSkillShortCut.Instance():GetSkillIdBySlot(2))
    else
        player:ClientUseDodgeSkill()
    end
end)
