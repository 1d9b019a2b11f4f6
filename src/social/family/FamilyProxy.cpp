/*
 * Turns the family answers handed over by the scripts into client state and visible reactions. Lua
 * tables are unpacked into the lists and dictionaries of one shared State, and a Messenger event
 * then announces the change; other answers become a tip, a confirm box, a chat line or a follow-up
 * call to FamilyManager. Cultivation also changes the own character: the skill's level comes from
 * its task value, the attribute from the settings row of that level, and State remembers which
 * level is worn so that the next change can take it off. OnLogout drops that memory between two
 * roles.
 */
#include "social/family/FamilyProxy.h"

#include "base/DateTime.h"
#include "base/Immortal.h"
#include "base/Log.h"
#include "chat/ChatManager.h"
#include "core/Messenger.h"
#include "data/StringsMgr.h"
#include "lua/LuaScriptMgr.h"
#include "social/SocialEvents.h"
#include "social/family/FamilyManager.h"
#include "social/family/FamilySettingMgr.h"
#include "social/family/ScriptTables.h"
#include "social/family/warehouse/FamilyWareHouseMgr.h"
#include "ui/UIInfo.h"
#include "ui/UIManager.h"
#include "ui/notices/MsgBoxInfo.h"
#include "world/WorldEvents.h"
#include "world/npc/Npc.h"
#include "world/player/Player.h"

namespace Event = MessengerKeyDefine;

namespace {

using Skills = Dictionary<int32_t, Ref<FamilyMilitarySkillData>>;

constexpr int32_t kFamilyChatChannel = 4;

// The counts are kept apart from the lists because a notice raises a count before the matching
// list arrives. With 3 applications listed, one notice makes applyCount 4 while the list still
// holds 3; the next full list sets the count to its own size again.
struct State {
    List<Ref<FamilyInvitedData>> invitations;
    List<Ref<FamilyApplicationData>> applications;
    Skills reported;
    Skills latest;
    int32_t applyCount = 0;
    int32_t inviteCount = 0;
    /// The level of each skill whose attribute the own character carries.
    Dictionary<int32_t, int32_t> appliedLevels;
};

// One State serves the whole program, so the references handed out by the accessors below stay
// valid, and changes made through them are seen by everyone.
State& Kept() { return Immortal<State>(); }

int32_t SkillLevel(int32_t skillId) {
    return Player::me()->GetTaskValue(FamilyProxy::FamilyCultivateSkillLevelTaskGroup, skillId);
}

bool MilitarySettingsLoaded() {
    const Ref<BaseBuildingSetting> setting =
        FamilySettingMgr::Instance().GetBaseBuildingSetting(static_cast<int32_t>(FamilyBuildingType::MilitaryHouse));
    // Fails both when no setting is stored for the building and when the stored one is not of the
    // military kind.
    return setting && setting->ToFamilyMilitary();
}

/// Puts the attribute of the skill's level on the own character, taking off the one of the level it had.
void WearSkillLevel(int32_t skillId, int32_t level) {
    const Ref<Npc> npc = Player::me()->npc;
    // Leaves before anything is recorded, so a later call with the character present still applies
    // the level.
    if (!npc) return;
    Dictionary<int32_t, int32_t>& applied = Kept().appliedLevels;
    const std::optional<int32_t> before = applied.TryGet(skillId);
    // Applying the same level again would stack its attribute. A skill with no recorded level
    // never matches here, not even at level 0.
    if (before == level) return;
    // The old attribute is looked up again by its level rather than stored, so the row must still
    // hold the values it had when it was applied. Going from level 3 to 4 takes off the row of 3,
    // then puts on the row of 4.
    if (before)
        if (const Ref<MilitaryHouseSkillData> old = FamilyMilitarySettingData::GetSkillData(skillId, *before))
            npc->RemoveMagicAttrib(old->attrib, false);
    // Forgotten before the new row is looked up: if the new level has no row, nothing is worn, and
    // a leftover entry would make a later call take the old attribute off a second time.
    applied.Remove(skillId);
    if (const Ref<MilitaryHouseSkillData> row = FamilyMilitarySettingData::GetSkillData(skillId, level)) {
        npc->ApplyMagicAttrib(row->attrib, false);
        applied.Add(skillId, level);
    }
}

}  // namespace

List<Ref<FamilyInvitedData>>& FamilyProxy::_mData() { return Kept().invitations; }
List<Ref<FamilyApplicationData>>& FamilyProxy::applications() { return Kept().applications; }
Skills& FamilyProxy::mHaveUpgradeSkill() { return Kept().reported; }
Skills& FamilyProxy::rSkillInfoDic() { return Kept().latest; }

int32_t FamilyProxy::ApplyFamilyCount() { return Kept().applyCount; }

void FamilyProxy::SetApplyFamilyCount(int32_t count) {
    // Stored before the event goes out, so a listener that asks ApplyFamilyCount reads the new
    // number.
    Kept().applyCount = count;
    Messenger<int32_t>::Broadcast(Event::FamilyMsg_NotifyApplication, count);
}

int32_t FamilyProxy::InviteFamilyCount() { return Kept().inviteCount; }

void FamilyProxy::SetInviteFamilyCount(int32_t count) {
    Kept().inviteCount = count;
    Messenger<int32_t>::Broadcast(Event::FamilyMsg_NotifyInvited, count);
}

// ---- Applications and invitations

void FamilyProxy::ShowApplications(const Ref<LuaTable>& tb) {
    // Without a table the old list and count stay. An empty table is a real answer: it clears the
    // list and announces a count of 0.
    if (!tb) return;
    applications().Clear();
    // The keys are the applicants' names; the values hold the rest by position.
    for (const Any& key : tb->Keys()) SetApplicationData(key.ToString(), TableOrNone(*tb, key));
    SetApplyFamilyCount(static_cast<int32_t>(applications().Count()));
    Messenger<List<Ref<FamilyApplicationData>>>::Broadcast(Event::FamilyMsg_ShowApplications, applications());
}

void FamilyProxy::SetApplicationData(const std::string& key, const Ref<LuaTable>& item) {
    const Ref<FamilyApplicationData> application = New<FamilyApplicationData>();
    application->szName = key;
    // An applicant without a row is still listed, by name and with zeros, so the count matches the
    // number of keys. ShowInvite, in contrast, skips such entries.
    if (item) {
        application->playerId = item->Get<int32_t>(1);
        application->level = item->Get<int32_t>(2);
        application->faction = item->Get<int32_t>(3);
        application->route = item->Get<int32_t>(4);
        application->battlePoint = item->Get<int32_t>(5);
    }
    // Appends without looking for the same name, which is why ShowApplications empties the list
    // first.
    applications().Add(application);
}

void FamilyProxy::NotifyApplyFamily() { SetApplyFamilyCount(ApplyFamilyCount() + 1); }

void FamilyProxy::NotifyFamilyInvite(uint32_t, const std::string& familyName, const std::string& inviteName) {
    UIManager::PushScreenTip(StringsMgr::Get("AcceptFamilyInvite", inviteName, familyName));
    // Only the count grows here; the invitation itself enters the list when ShowInvite delivers
    // it.
    SetInviteFamilyCount(InviteFamilyCount() + 1);
}

void FamilyProxy::ShowInvite(const Ref<LuaTable>& tbData) {
    if (!tbData) return;
    _mData().Clear();
    for (const Any& key : tbData->Keys()) {
        const Ref<LuaTable> row = TableOrNone(*tbData, key);
        if (!row) continue;
        const Ref<FamilyInvitedData> invitation = New<FamilyInvitedData>();
        invitation->familyId = row->Get<uint32_t>(1);
        invitation->szFamilyName = row->Get<std::string>(2);
        invitation->szInviterName = row->Get<std::string>(3);
        invitation->leaderName = row->Get<std::string>(4);
        invitation->captainABLv = row->Get<int32_t>(5);
        invitation->curMemberCnt = row->Get<int32_t>(6);
        invitation->familyLevel = row->Get<int32_t>(7);
        _mData().Add(invitation);
    }
    // Counts the rows kept, not the keys received, and replaces whatever the single notices had
    // added up to.
    SetInviteFamilyCount(static_cast<int32_t>(_mData().Count()));
    Messenger<>::Broadcast(Event::FamilyMsg_ShowInvitedList);
}

void FamilyProxy::NotifyGroupInvite(int32_t inviterMemberId) {
    const Ref<Family>& family = FamilyManager::Instance().SelfFamily;
    const Ref<FamilyMember> inviter = family->GetMember(inviterMemberId);
    if (!inviter) return;
    const int32_t group = inviter->GroupIdx;
    // Groups are numbered from 1 and titles from 0, so group 2 takes GroupTitles[1]. A member
    // outside the groups gets an empty title instead of an index outside the array.
    const std::string title = group >= 1 && group <= Family::kGroupCount ? family->GroupTitles[group - 1] : "";
    // The callbacks run after this method has returned, so they capture the member's id by value.
    // The first replies with 1, the second with 0.
    UIManager::ShowMessageActionBox(
        StringsMgr::Get("UIFamily_InviteGroupMember", inviter->Name, title),
        [inviterMemberId] { FamilyManager::Instance().ReplyGroupInvite(inviterMemberId, 1); },
        [inviterMemberId] { FamilyManager::Instance().ReplyGroupInvite(inviterMemberId, 0); }, eMsgBtnType::Both);
}

HourAndMin FamilyProxy::SwtichLuaTableToHourAndMin(const Ref<LuaTable>& rTable) {
    return {rTable->Get<int32_t>("hour"), rTable->Get<int32_t>("min")};
}

// ---- Notices

void FamilyProxy::ShowCompeteCityResult(int32_t rCityID, int32_t) {
    Messenger<int32_t>::Broadcast(Event::FamilyMsg_FamilyCompeteResult, rCityID);
    FamilyManager::Instance().ShowFamilyBattleCityInfo();
}

void FamilyProxy::FamilyDataChange() { Messenger<>::Broadcast(Event::FamilyMsg_FamilyDataChange); }
void FamilyProxy::ExpelGroupMember() { Messenger<>::Broadcast(Event::FamilyMsg_ExpelGroupMember); }

void FamilyProxy::QuitFamily() {
    UIManager::PushScreenTip(StringsMgr::Get("C_STR_CLAN_QUITSUC"));
    Messenger<>::Broadcast(Event::FamilyMsg_QuitFamily);
}

void FamilyProxy::PublishAnnouncement(int32_t result) {
    // Success is announced whether or not the window is open; any other result is passed on only
    // while the window exists.
    if (result == 1) return Messenger<>::Broadcast(Event::FamilyAnnounceSuccess);
    if (UIPageIsOpening()) Messenger<>::Broadcast(Event::FamilyMsg_PublishAnnounce);
}

bool FamilyProxy::UIPageIsOpening() {
    const Ref<UIInfo> info = UIManager::Instance().GetUIInfo(std::string(UINAME));
    // A registered window does not count as open until it has a root object.
    return info && info->RootUI;
}

void FamilyProxy::FamilyPositionChange(int32_t rMemberID, int32_t rPosition) {
    const Ref<FamilyMember> member = FamilyManager::Instance().SelfFamily->GetMember(rMemberID);
    if (!member) return;
    const std::string text =
        StringsMgr::Get("FamilyPositionChange", member->Name, FamilyManager::GetFamilyPostionDesc(rPosition));
    ChatManager::Instance().SendChat(kFamilyChatChannel, "", text, {});
}

void FamilyProxy::ShowHistory(const Ref<LuaTable>& obj) {
    // No event is sent for an empty history, so listeners keep what they show.
    if (!obj || obj->Length() == 0) return;
    std::string text;
    // Lua positions run from 1 to the length. Walking backwards puts the last entry on top: a, b,
    // c becomes c, b, a, each ending in a line break.
    for (int32_t index = obj->Length(); index >= 1; --index) text += obj->Get<std::string>(index) + "\n";
    Messenger<std::string>::Broadcast(Event::FamilyMsg_ShowHistory, text);
}

void FamilyProxy::SendFamilyMail() { Messenger<>::Broadcast(Event::FamilyMsg_SendFamilyMail); }
void FamilyProxy::Donate() { Messenger<>::Broadcast(Event::FamilyMsg_Donate); }

void FamilyProxy::SummonMembers(uint32_t nPlayerId, int32_t) {
    // Nothing happens until the player confirms. The other choice has an empty callback, so no
    // reply is sent for it.
    UIManager::ShowMessageActionBox(
        StringsMgr::Get("UITONG_SUMMONCONTENT"),
        [nPlayerId] {
            Messenger<bool>::Broadcast(Event::Key_StopMainPlayerAI, true);
            FamilyManager::Instance().AcceptSummon(nPlayerId);
        },
        {}, eMsgBtnType::Both);
}

bool FamilyProxy::CheckDonateTip() {
    const auto function = LuaScriptMgr::GetLuaMemberInPath<LuaFunction>("FamilyProxy.CheckDonateTip");
    // Without the script function the answer is false, so no tip is shown.
    return function && function->Call<bool>();
}

void FamilyProxy::OnSetBankBonusSuccess() { FamilyManager::Instance().ShowBankBonusInfo(); }

void FamilyProxy::OnGetBonusSuccess() {
    FamilyManager::Instance().ShowBankBonusInfo();
    FamilyDataChange();
}

void FamilyProxy::OnNotifyDonateCount(int32_t cnt) {
    Messenger<int32_t>::Broadcast(Event::FamilyMsg_NotifyDonateCount, cnt);
}

void FamilyProxy::ShowFamilyUpgradeTime(int32_t rTime) {
    // Both divisions drop the remainder. For 7530 seconds, hours is 2 and the minutes are 125 -
    // 120 = 5; the last 30 seconds are not shown.
    const int32_t hours = rTime / kSecondsPerHour;
    UIManager::PushScreenTip(StringsMgr::Get("ShowFamilyUpgradeTime", hours, rTime / kSecondsPerMinute - hours * 60));
}

void FamilyProxy::ShowLordInfoS2c(const Ref<LuaTable>& obj) {
    const Ref<FamilyBattleLordInfo> lord = New<FamilyBattleLordInfo>();
    lord->nFamilyId = obj->Get<int32_t>("nFamilyId");
    // Family id 0 stands for a city without a lord. The names are then not read, but the event
    // still goes out with the empty record.
    if (lord->nFamilyId != 0) {
        lord->strFamilyName = obj->Get<std::string>("szFamily");
        lord->strLordName = obj->Get<std::string>("szLordName");
        lord->lordJob = obj->Get<int32_t>("nLordFaction");
    }
    Messenger<Ref<FamilyBattleLordInfo>>::Broadcast(Event::FamilyMsg_ShowLordInfo, lord);
}

void FamilyProxy::ApplyDonateRecord(const Ref<LuaTable>& tbRecords, const Ref<LuaTable>& tbs) {
    FamilyWareHouseMgr::Instance().ApplyDonateRecord(tbRecords, tbs);
}

void FamilyProxy::ApplyFamilyExChange(int32_t, int32_t) {
    Messenger<>::Broadcast(Event::FamilyMsg_ApplyFamilyExChange);
}

// ---- Cultivation

void FamilyProxy::OnCultivate(int32_t nSkillId, bool state) {
    if (state) {
        // The level is read from the character's task value, not from the answer, which carries
        // only the skill and whether it worked.
        const int32_t level = SkillLevel(nSkillId);
        Log::Info("OnCultivate:{0}", level);
        if (MilitarySettingsLoaded()) WearSkillLevel(nSkillId, level);
    }
    // Each answer uses up one round, failed ones included.
    --FamilyManager::CultivateTimes;
    // With 3 rounds set, a success leaves 2 and sends the next request with that number. The chain
    // ends at 0 or at the first failure, and only then is the skill's information asked for and
    // the change announced.
    if (state && FamilyManager::CultivateTimes > 0)
        return FamilyManager::Instance().Cultivate(nSkillId, false, FamilyManager::CultivateTimes);
    FamilyManager::Instance().ShowCultivateInfo(nSkillId);
    FamilyDataChange();
}

void FamilyProxy::OnShowCultivateInfo(const Ref<LuaTable>& tab) {
    // Replaced before the events, so listeners of either one find the new report in rSkillInfoDic.
    rSkillInfoDic() = InitCultivateInfo(tab);
    Messenger<Skills>::Broadcast(Event::FamilyMsg_ShowCultivateInfo, rSkillInfoDic());
    Messenger<>::Broadcast(Event::FamilyMsg_CultivateNotice);
}

Skills FamilyProxy::InitCultivateInfo(const Ref<LuaTable>& tab) {
    Skills skills;
    if (!tab) return skills;
    for (const Any& key : tab->Keys()) {
        const Ref<LuaTable> row = TableOrNone(*tab, key);
        if (!row) continue;
        const Ref<FamilyMilitarySkillData> skill = New<FamilyMilitarySkillData>();
        skill->skillId = key.As<int32_t>();
        skill->skillLevel = row->Get<int32_t>("nSkillLevel");
        skill->skillExp = row->Get<int32_t>("nCurrentExp");
        skills.Set(skill->skillId, skill);
        // Both dictionaries refer to the same object. After reports of skills 1, 2 and then 2, 3,
        // the returned one holds 2, 3 while this one holds 1, 2, 3.
        mHaveUpgradeSkill().Set(skill->skillId, skill);
    }
    return skills;
}

void FamilyProxy::ApplyAllCultivateInfoMagic() {
    const Ref<BaseBuildingSetting> setting =
        FamilySettingMgr::Instance().GetBaseBuildingSetting(static_cast<int32_t>(FamilyBuildingType::MilitaryHouse));
    const Ref<FamilyMilitarySettingData> military = setting ? setting->ToFamilyMilitary() : nullptr;
    if (!military) return;
    // Walks its own copy of the ids, independent of the setting's list. Calling this repeatedly
    // does no harm, since WearSkillLevel skips a level that is already worn.
    for (const int32_t skillId : List<int32_t>(military->GetAllSkillIds()))
        WearSkillLevel(skillId, SkillLevel(skillId));
}

void FamilyProxy::OnLogout() {
    mHaveUpgradeSkill().Clear();
    // The next role starts with nothing recorded. Otherwise an equal level would be skipped as
    // already worn, or a higher one would first take off an attribute the new character never got.
    Kept().appliedLevels.Clear();
}
