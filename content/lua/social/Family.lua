-- The sample's family: the rules that the scripts decide (what each position may do, the position names, the costs,
-- the probation and the building rules), the warehouse's score rules, and the server's answers, which arrive as
-- calls of ClientEvent and go on to the client's family manager and proxy.
Family = {
    -- The funds that the family keeps back from what members spend.
    LowFamilyMoney = 0,
}
FamilyProxy = {}
FamilyBattle = {}
FamilyBonusSetting = {HasTips = false}
family_score = {}

local Manager = Host.FamilyManager
local Proxy = Host.FamilyProxy
local Settings = Host.FamilySettingMgr
local Messenger = Host.LuaMessenger

local kCoins = 4
local kMailCost = 100
local kCreateCost = 0
-- Three days of probation, in seconds.
local kPromoteTime = 3 * 24 * 3600
local kPositionNames = {"族長", "副族長", "堂主", "族人", "見習族人", "無"}

local Captain, ViceCaptain, GroupLeader, Regular, Signed = 1, 2, 3, 4, 5

-- The rights by number, as the client numbers them.
local R = {
    AcceptPeople = 1, RecommondPeople = 2, SetCaptain = 3, InheritCaptain = 4, ExpelPeople = 5,
    AppointViceCaptain = 6, AppointGroupLeader = 7, DimissViceCaptain = 8, DimissGroupLeader = 9,
    QuitFamily = 12, EditAnnounce = 13, CheckInformation = 14, FamilyTalk = 15, SendFamilyMail = 18,
    UpgradeFamily = 19, EnterMap = 20, UpgradeBuilding = 21, SeekHelp = 34, HelpOther = 35, Summon = 40,
    Donate = 41, InviteGroupMember = 42, ExpelGroupMember = 43, ChangerGroupName = 44, HandleBonus = 45,
    DissolveFamily = 46, QuitGroup = 47, JoinGroup = 48, SendRecruitMsg = 49, LookApplyInvite = 50,
    LookMemberList = 51, LookFamilyOfficial = 52, LookFamilyGroup = 53,
}

local function Set(...)
    local set = {}
    for _, right in ipairs({...}) do set[right] = true end
    return set
end

-- What everyone in the family may do.
local kPlain = {R.QuitFamily, R.CheckInformation, R.FamilyTalk, R.EnterMap, R.SeekHelp, R.HelpOther, R.Donate,
                R.QuitGroup, R.JoinGroup, R.LookMemberList, R.LookFamilyOfficial, R.LookFamilyGroup}
local kOfficers = {R.AcceptPeople, R.RecommondPeople, R.ExpelPeople, R.AppointGroupLeader, R.DimissGroupLeader,
                   R.EditAnnounce, R.SendFamilyMail, R.UpgradeFamily, R.UpgradeBuilding, R.Summon,
                   R.InviteGroupMember, R.ExpelGroupMember, R.ChangerGroupName, R.HandleBonus, R.SendRecruitMsg,
                   R.LookApplyInvite}

local function Join(...)
    local all = {}
    for _, list in ipairs({...}) do
        for _, right in ipairs(list) do table.insert(all, right) end
    end
    return all
end

local kRights = {
    [Captain] = Set(table.unpack(Join(kPlain, kOfficers, {R.SetCaptain, R.InheritCaptain, R.AppointViceCaptain,
                                                          R.DimissViceCaptain, R.DissolveFamily}))),
    [ViceCaptain] = Set(table.unpack(Join(kPlain, kOfficers))),
    [GroupLeader] = Set(table.unpack(Join(kPlain, {R.InviteGroupMember, R.ExpelGroupMember, R.ChangerGroupName}))),
    [Regular] = Set(table.unpack(kPlain)),
    [Signed] = Set(table.unpack(kPlain)),
}

function Family:GetFigureDesc(pos) return kPositionNames[pos] or "" end

function Family:CheckFamilyMemberRight(pos, right)
    local rights = kRights[pos]
    return rights ~= nil and rights[right] == true
end

function Family:GetInvalidRightDesc(right) return Host.StringsMgr.GetString("MSG_TONG_NO_OPRIGHT") end
function Family:GetSendMailMoneySprite() return "icon2/coins" end
function Family:GetSendMailCost() return kMailCost end
function Family:GetBonusDesc() return "族人每週按貢獻分得倉庫的紅利" end
function Family:GetCreateFamilyCostMoneyType() return kCoins end
function Family:GetCreateCost() return kCreateCost end
function Family:GetSendMailMoneyType() return kCoins end
function Family:GetPromoteTime() return kPromoteTime end

-- A building rises when the family can pay the next level, the other buildings stand high enough, and it is not at
-- its top.
function Family:CheckBuildCanUpgrade(buildIdx, level)
    local setting = Settings.Instance():GetBaseBuildingSetting(buildIdx)
    if not setting or level >= setting.MaxLevel then return false end
    local upgrade = setting:GetUpgradeData(level + 1)
    if not upgrade then return false end
    local family = Manager.Instance().SelfFamily
    if family.FamilyMoney < upgrade.moneyNeed or family.FamilyWood < upgrade.woodNeed then return false end
    for index, need in ipairs(upgrade.requireLevels) do
        if family.BuildingLv[index] < need then return false end
    end
    return true
end

function Family.CheckMinFamilyFund()
    return Manager.Instance().SelfFamily.FamilyMoney > Family.LowFamilyMoney
end

-- The sample's families hold no cities.
function FamilyBattle.GetMyFamilySeizedCity() return {} end

function FamilyProxy.CheckDonateTip() return false end

-- A piece's score: its quality above orange weighs most, and each level adds a little.
function family_score.CalculatorScore(level, quality, detail)
    return (quality - 5) * 10 + level * 5
end

-- Weapons, armour and rings are taken.
function family_score.CanDonate(detail) return detail >= 1 and detail <= 4 end

-- ---- The server's answers

local commands = ClientEvent.commands

function commands.FamilyData(data) Manager.Instance():ProcessFamilyBase(data) end
function commands.FamilyList(rows) Messenger.Broadcast_LuaTable("FamilyMsg_ShowFamilyList", rows) end
function commands.FamilyApplications(list) Proxy.ShowApplications(list) end
function commands.FamilyApplied() Proxy.NotifyApplyFamily() end
function commands.FamilyInvited(id, name, inviter) Proxy.NotifyFamilyInvite(id, name, inviter) end
function commands.FamilyInvites(list) Proxy.ShowInvite(list) end
function commands.FamilyPosition(memberId, position) Proxy.FamilyPositionChange(memberId, position) end
function commands.FamilyQuit() Proxy.QuitFamily() end
function commands.FamilyChanged() Proxy.FamilyDataChange() end
function commands.FamilyAnnounce(result) Proxy.PublishAnnouncement(result) end
function commands.FamilyMailSent() Proxy.SendFamilyMail() end
function commands.FamilyHistory(lines) Proxy.ShowHistory(lines) end
function commands.FamilyDonateCount(count) Proxy.OnNotifyDonateCount(count) end
function commands.FamilyCultivated(skillId, succeeded) Proxy.OnCultivate(skillId, succeeded) end
function commands.FamilyDonateRecord(records, catalogue) Proxy.ApplyDonateRecord(records, catalogue) end
function commands.FamilyExchanged(id, count) Proxy.ApplyFamilyExChange(id, count) end
function commands.FamilyGroupInvite(inviter) Proxy.NotifyGroupInvite(inviter) end
function commands.FamilyGroupExpelled() Proxy.ExpelGroupMember() end
function commands.FamilySummon(playerId, mapId) Proxy.SummonMembers(playerId, mapId) end
function commands.FamilyLord(lord) Proxy.ShowLordInfoS2c(lord) end
function commands.FamilyUpgradeTime(seconds) Proxy.ShowFamilyUpgradeTime(seconds) end
function commands.FamilyBuilt() Messenger.Broadcast("FamilyMsg_BuildSuccess") end

-- The report of every skill, at login, also puts their attributes on the character.
function commands.FamilyCultivateInfo(skills, all)
    Proxy.OnShowCultivateInfo(skills)
    if all then Proxy.ApplyAllCultivateInfoMagic() end
end
