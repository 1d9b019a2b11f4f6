-- The sample's family bounty and family boss ranking: the server's answers, handed to the compiled side.
FamilyBounty = {}

local Bounty = Host.FamilyBountyManager
local Ranks = Host.FamilyBossRankManager

function ClientEvent.commands.FamilyBountyList(msg) Bounty.Instance():OnOfferInfoList(msg) end
function ClientEvent.commands.FamilyBountyHandIn(taskId) Bounty.Instance():OnHandInItemResult(taskId) end
function ClientEvent.commands.FamilyBountySeekHelp(taskId, result) Bounty.Instance():OnSeekHelpResult(taskId, result) end
function ClientEvent.commands.FamilyBountyReward(result) Bounty.Instance():OnOfferRewardResult(result) end
function ClientEvent.commands.FamilyBountyForHelp(memberId, taskId, result)
    Bounty.Instance():OnForHelpResult(memberId, taskId, result)
end
function ClientEvent.commands.FamilyBountyHelpList(result, list) Bounty.Instance():OnHelpDataList(result, list) end

-- The boss ranking is asked for each time its window opens, and the tab on show is refilled once it has come.
local kRankWindow = "UIFamilyBossRank"

local function RankWindow()
    local window = Host.UIManager.Instance():GetUIByName(kRankWindow)
    if window and Host.IsAlive(window) then return window end
end

Events.Listen("Key_UIOpened", "StringCallBack", function(name)
    if name == kRankWindow then Host.RemoteProcedureCall.CallServerScript("FamilyBossCmd", "BossRank") end
end)

function ClientEvent.commands.FamilyBossRank(families, members)
    Ranks.Instance():OnFamilyData(families)
    Ranks.Instance():OnMemberData(members)
    local window = RankWindow()
    if not window then return end
    -- The list knows which of the two rankings it shows.
    local tabs = window:Owner():Find("Tabs")
    if window.damageRank:curType() == Host.FamilyBossRankType.PERSONAL then
        window:SelectPlayer(tabs:Find("menuItem_2"))
    else
        window:SelectFamily(tabs:Find("menuItem_1"))
    end
end

FamilyBoss = {}

-- The fight's state: the first opens the panel, which then hears the fight's events, and each is shown as it comes.
local function BossPanel()
    local window = Host.UIManager.Instance():GetUIByName("UIFamilyBossUI")
    return window and Host.LuaHelper.GetComponent(window:Owner():Find("Dock/Boss"), "UIFamilyBossUI")
end

local function ShowBossState()
    local boss, mine, family = table.unpack(FamilyBoss.state)
    local data = Host.FamBossData()
    data.BossMaxHp, data.BossHp, data.BossName, data.BossNameId, data.BossTime =
        boss.nMaxHp, boss.nHp, boss.szName, boss.nNameId, boss.nTime
    Host.LuaMessenger.Broadcast_FamBossData(Host.MessengerKeyDefine.Key_FamilyBossUI, data)
    local my = Host.Familyrank()
    my.MyRank, my.MyHurt = mine.nRank, mine.nDamage
    Host.LuaMessenger.Broadcast_Familyrank(Host.MessengerKeyDefine.Key_FamilyBossUIOne, my)
    local fam = Host.FamfamilyRank()
    fam.FamRank, fam.FamHurt = family.nRank, family.nDamage
    Host.LuaMessenger.Broadcast_FamfamilyRank(Host.MessengerKeyDefine.Key_FamilyBossUITwo, fam)
end

Events.Listen("Key_UIOpened", "StringCallBack", function(name)
    if name ~= "UIFamilyBossUI" then return end
    BossPanel():RegEvent()
    if FamilyBoss.state then ShowBossState() end
end)

function ClientEvent.commands.FamilyBossState(boss, mine, family)
    FamilyBoss.state = {boss, mine, family}
    if Host.UIManager.Instance():IsOpen("UIFamilyBossUI") then return ShowBossState() end
    Host.UIManager.Instance():OpenUI("UIFamilyBossUI")
end
