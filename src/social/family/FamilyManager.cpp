/*
 * Keeps the player's own family record in step with the server and turns the player's family
 * actions into script calls. A family state message resets the record and sets the ids, position
 * and join time; only then do the scripts' data tables match the own family id and fill in the
 * rest, including `SelfMember`. Requests go out through `Ask` and `AskBattle`, and almost none of
 * them touches the record. Questions about rights and position names are passed to the scripts'
 * "Family" table, which may not be there yet. While the own position is `Signed`, a timer asks for
 * promotion when the waiting time ends.
 */
#include "social/family/FamilyManager.h"

#include "base/Dictionary.h"
#include "base/Errors.h"
#include "base/Log.h"
#include "chat/IMManager.h"
#include "core/GameUtils.h"
#include "core/Messenger.h"
#include "core/MessengerKeyDefine.h"
#include "core/TimeListener.h"
#include "engine/storage/Preferences.h"
#include "items/ItemManager.h"
#include "lua/LuaScriptMgr.h"
#include "net/Messages.h"
#include "net/ProtoFactory.h"
#include "net/RemoteProcedureCall.h"
#include "proto/kprotocol.pb.h"
#include "social/SocialEvents.h"
#include "social/family/FamilyProxy.h"
#include "social/family/FamilySettingMgr.h"
#include "social/family/IFamily.h"
#include "social/family/ScriptTables.h"
#include "world/npc/Npc.h"
#include "world/npc/NpcManager.h"
#include "world/player/Player.h"

namespace Event = MessengerKeyDefine;

namespace {

constexpr std::string_view kFamilyCmd = "FamilyCmd";
constexpr std::string_view kBattleCmd = "FamilyBattleCmd";
/// The family's chat channel, whose room is the family's id.
constexpr int32_t kFamilyChatChannel = 4;

// The sub-command travels as the first argument and the values follow in the order given. Callers
// turn enums into `int32_t` before they pass them.
template <class... Values>
void Ask(std::string_view subCommand, const Values&... values) {
    RemoteProcedureCall::CallServerScript(kFamilyCmd, subCommand, values...);
}

template <class... Values>
void AskBattle(std::string_view subCommand, const Values&... values) {
    RemoteProcedureCall::CallServerScript(kBattleCmd, subCommand, values...);
}

/// The columns of a member row: where each field stands in a full update and in a partial one (0: not read).
struct MemberColumn {
    int32_t FamilyMember::*field;
    int32_t full;
    int32_t partial;
};

// A partial row leaves out the faction, position and group, so the later fields move forward: the
// weekly contribution stands at 7 in a full row and at 4 in a partial one. The member pointers let
// one loop read both layouts, so a new column needs only a new line here.
constexpr MemberColumn kMemberColumns[] = {
    {&FamilyMember::Level, 3, 3},
    {&FamilyMember::Faction, 4, 0},
    {&FamilyMember::GroupIdx, 6, 0},
    {&FamilyMember::WeeklyContribution, 7, 4},
    {&FamilyMember::WeeklyContributionSum, 8, 5},
    {&FamilyMember::Online, 9, 6},
    {&FamilyMember::LastLogoutTime, 10, 7},
    {&FamilyMember::ABTitleLevel, 11, 8},
    {&FamilyMember::seekInfo, 12, 9},
    {&FamilyMember::PlayerId, 13, 10},
    {&FamilyMember::BankBouns, 14, 11},
    {&FamilyMember::nSex, 15, 12},
    {&FamilyMember::TeamID, 16, 13},
    {&FamilyMember::BattlePoint, 17, 14},
    {&FamilyMember::TeamMemCount, 18, 15},
};
// The name stands in the same column in both layouts. The position is kept out of the table above
// because it needs a cast to its enum and is read from full rows only.
constexpr int32_t kNameColumn = 2;
constexpr int32_t kPositionColumn = 5;

// The order here is the index into `BuildingLv`. The hall must stay first, since
// `FamilyBuildCanUpgrade` takes entry 0 as the limit for the others, and the military house must
// stay where `FamilyBuildingType::MilitaryHouse` points.
constexpr std::string_view kBuildingLevelKeys[] = {"nHallLevel", "nBankLevel",          "nTavernLevel",
                                                   "nShopLevel", "nMilitaryHouseLevel", "nNewTavernLevel"};

// Column 1 is the member's id. The leader check comes after the loop because the loop fills
// `GroupIdx`; groups count from 1, so the leader of group 3 is stored at index 2, and a group of 0
// or above `kGroupCount` is not recorded.
void ReadMember(const LuaTable& row, const Ref<Family>& family, bool full) {
    const Ref<FamilyMember> member = family->AddMember(row.Get<int32_t>(1));
    member->Name = row.Get<std::string>(kNameColumn);
    if (full) member->Position = static_cast<FamilyPosition>(row.Get<int32_t>(kPositionColumn));
    // A column of 0 is skipped, so in a partial update `Faction` and `GroupIdx` are left as the
    // member holds them.
    for (const MemberColumn& column : kMemberColumns)
        if (const int32_t at = full ? column.full : column.partial; at != 0)
            (*member).*column.field = row.Get<int32_t>(at);
    // No field read after the help state changes the position or the group.
    if (member->Position == FamilyPosition::GroupLeader && member->GroupIdx >= 1 &&
        member->GroupIdx <= Family::kGroupCount)
        family->GroupLeaders[member->GroupIdx - 1] = member->Id;
    if (member->Position == FamilyPosition::Captain) family->Captain = member->Id;
}

}  // namespace

// `SelfFamily` is created by its initializer in the class before this body runs, so `Reset` can
// already use it.
FamilyManager::FamilyManager() {
    Reset();
    Messenger<>::AddListener(Event::Key_Logout, &FamilyProxy::OnLogout);
}

// ---- The family record

void FamilyManager::OnGameserverProtocol(ByteView body) { Instance().GameserverProtocol(body); }

// The sub-id is taken first, because the message is then parsed from the same `body`. An unknown
// sub-id is dropped without effect.
void FamilyManager::GameserverProtocol(ByteView body) {
    // A body without its sub-id carries nothing to apply.
    if (body.empty()) return;
    switch (TakeSubId<FamilyProtocol>(body)) {
        case FamilyProtocol::FamilyTitle: return ProcessFamilyTitle(*ProtoFactory::Read<Kprotocol::FamilyTitle>(body));
        case FamilyProtocol::FamilyState: return ProcessFamilyState(*ProtoFactory::Read<Kprotocol::FamilyState>(body));
        default: return;
    }
}

// Works from the change between the id kept on the player's npc and the new one. From 0 to 7
// announces a new family and joins chat room 7; from 7 to 9 only joins room 9; from 7 to 7
// refreshes the membership and leaves the chat alone; from 7 to 0 announces the quit and leaves
// the room. Without an npc nothing changes, not even the record.
void FamilyManager::ProcessFamilyState(const Kprotocol::FamilyState& state) {
    const Ref<Npc> npc = Player::me()->npc;
    if (!npc) return;
    // Has to come before the new values are stored, or it would wipe them. `SelfMember` then stays
    // empty until the next family data, and rights checks answer false in the meantime.
    Reset();
    // The previous id is taken from the npc, since the reset has already been applied to
    // `SelfFamily`.
    const uint32_t oldId = std::exchange(npc->FamilyId, state.family_id());
    const uint32_t newId = state.family_id();
    if (newId != 0) {
        SelfFamily->Id = newId;
        FamilyMemberId = state.family_member_id();
        mSelfPosition = static_cast<FamilyPosition>(state.position());
        JoinTime = state.join_time();
        // Reads the position and join time set just above, so it must follow them. It may send the
        // promotion request at once.
        RegularTimer();
        if (oldId == 0) Messenger<>::Broadcast(Event::FamilyMsg_NewFamily);
    } else {
        // Also broadcast when the player had no family before, so listeners must cope with a quit
        // that follows no membership.
        Messenger<>::Broadcast(Event::FamilyMsg_QuitFamily);
    }
    if (oldId == newId) return;
    if (newId == 0)
        IMManager::Instance().LeaveChatRoom(kFamilyChatChannel);
    else
        IMManager::Instance().JoinChatRoom(kFamilyChatChannel, newId);
}

// The title may belong to any npc, not just the player's own. One that `NpcManager` does not find
// is skipped, and the title is stored before the broadcast so that listeners read the new one.
void FamilyManager::ProcessFamilyTitle(const Kprotocol::FamilyTitle& title) {
    const Ref<Npc> npc = NpcManager::Instance().GetNpc(title.npc_id());
    if (!npc) return;
    npc->FamilyTiltle = title.title();
    Messenger<Ref<Npc>>::Broadcast(Event::Key_FamilyTitleChange, npc);
}

// The id to match comes from the family state, so a table that arrives before that state is
// ignored.
void FamilyManager::ProcessFamilyBase(const Ref<LuaTable>& tbData) {
    if (!tbData || tbData->Get<uint32_t>("nId") != SelfFamily->Id) return;
    ProcessFamily(tbData, SelfFamily);
    // A full update resets the family and adds its members again, so the own member has to be
    // looked up afresh after each table.
    SelfMember = SelfFamily->GetMember(FamilyMemberId);
    // The timer goes by `mSelfPosition`, which this method leaves alone, and not by the position
    // in the member row.
    RegularTimer();
    // The broadcasts come last, so that listeners see the filled record and the current
    // `SelfMember`.
    Messenger<>::Broadcast(Event::FamilyMsg_RefreshMainPage);
    Messenger<>::Broadcast(Event::FamilyMsg_UpgradeBuildNotice);
    Messenger<>::Broadcast(Event::FamilyMsg_CanGetBankBouns);
}

// A table with `nMsgType` 1 is a full update that starts the family over; any other type only
// overlays what the family already holds, leaving its id, name, announcement, building levels and
// group titles alone. Returns the same object it was given.
Ref<Family> FamilyManager::ProcessFamily(const Ref<LuaTable>& tab, const Ref<Family>& family) {
    const bool full = tab->Get<int32_t>("nMsgType") == 1;
    if (full) {
        // Must precede every read below, as the full table is written into the emptied family.
        family->Reset();
        family->Id = tab->Get<uint32_t>("nId");
        // Only the own family names the own character's.
        if (family == SelfFamily)
            family->SetName(tab->Get<std::string>("szName"));
        else
            family->SetNameOnly(tab->Get<std::string>("szName"));
        family->Announce = tab->Get<std::string>("szAnnounce");
        family->UpgradeRemainTime = tab->Get<int32_t>("nUpgradeRemainTime");
        for (size_t building = 0; building < std::size(kBuildingLevelKeys); ++building)
            family->BuildingLv[building] = tab->Get<int32_t>(kBuildingLevelKeys[building]);
        // The scripts number groups from 1 and the array from 0: "szGroupTitle1" goes to index 0.
        for (int32_t group = 0; group < Family::kGroupCount; ++group)
            family->GroupTitles[group] = tab->Get<std::string>(Format("szGroupTitle{0}", group + 1));
    }
    // Suffixes may come with either kind of update. A missing key keeps the stored suffix.
    for (int32_t group = 0; group < Family::kGroupCount; ++group) {
        const std::string key = Format("szGroupTitleSuffix{0}", group + 1);
        if (tab->ContainsKey(key)) family->GroupTitleSuffixs[group] = tab->Get<std::string>(key);
    }
    // These five are read from every table, so partial updates have to carry them too.
    family->FamilyMoney = tab->Get<int32_t>("nMoney");
    family->FamilyWood = tab->Get<int32_t>("nWood");
    family->DataVersion = tab->Get<int32_t>("nDataVersion");
    family->SelfMoney = tab->Get<int32_t>("nMyCurrency");
    family->AutoAgreeAllApply = tab->Get<int32_t>("nAutoReplyApplication");
    // The member list is optional, and an entry that is not a table is passed over. The layout of
    // each row follows the type of the whole message.
    if (const Ref<LuaTable> members = TableOrNone(*tab, "tbMembers"))
        for (const Any& key : members->Keys())
            if (const Ref<LuaTable> row = TableOrNone(*members, key)) ReadMember(*row, family, full);
    return family;
}

// ---- Requests

void FamilyManager::ShowApplications() { Ask("ShowApplications"); }
void FamilyManager::ShowInvite() { Ask("ShowInvite"); }
void FamilyManager::DissolveFamily() { Ask("DissolveFamily"); }
void FamilyManager::QuitFamily() { Ask("QuitFamily"); }
void FamilyManager::QuitGroup() { Ask("QuitGroup"); }
void FamilyManager::ShowHistory() { Ask("ShowHistory"); }
void FamilyManager::ShowDonateInfo() { Ask("ShowDonateInfo"); }
void FamilyManager::EnterTerritory() { Ask("EnterTerritory"); }
void FamilyManager::ExitTerritory() { Ask("ExitTerritory"); }
void FamilyManager::GetWeeklyContributionAward() { Ask("GetWeeklyContributionAward"); }
void FamilyManager::ShowKinInviteAndRecommend() { Ask("ShowKinInviteAndRecommend"); }
void FamilyManager::ShowBankBonusInfo() { Ask("ShowBankBonusInfo"); }
void FamilyManager::GetBonus() { Ask("GetBonus"); }

// Dropping the timer keeps it from asking a second time. The own position is not changed here, so
// while it remains `Signed`, the next family state or family data runs `RegularTimer` again and
// may ask anew.
void FamilyManager::Promote() {
    Ask("Promote");
    RemoveRegularTimer();
}

void FamilyManager::ShowFamilyInfo(uint32_t familyId, int32_t dataVer) { Ask("ApplyGetFamilyInfo", familyId, dataVer); }
// Sends the version that the last data table brought, as stored by `ProcessFamily`.
void FamilyManager::ShowSelfFamilyInfo() { ShowFamilyInfo(SelfFamily->Id, SelfFamily->DataVersion); }
void FamilyManager::ShowFamilyMembers(uint32_t familyId) { Ask("ApplyGetFamilyMembers", familyId); }
void FamilyManager::ShowSelfFamilyMembers() { ShowFamilyMembers(SelfFamily->Id); }

void FamilyManager::CreateFamily(const std::string& familyName, const std::string& announce) {
    Ask("CreateFamily", familyName, announce);
}

void FamilyManager::ShowFamilyList(int32_t nPage) { Ask("ShowFamilyList", nPage); }
void FamilyManager::ApplyFamily(uint32_t id) { Ask("ApplyFamily", id); }
void FamilyManager::ReplyApplication(int32_t playerId, int32_t nParam) { Ask("ReplyApplication", playerId, nParam); }
void FamilyManager::ReplyInvite(uint32_t id, int32_t nParam) { Ask("ReplyInvite", id, nParam); }

// The record takes the new setting at once, without waiting for an answer. The next data table
// overwrites it with its own `nAutoReplyApplication`.
void FamilyManager::AutoAgreeAllApply(int32_t agree) {
    Ask("AutoReplyApplication", agree);
    SelfFamily->AutoAgreeAllApply = agree;
}

void FamilyManager::ExpelMember(int32_t memberId) { Ask("ExpelMember", memberId); }
void FamilyManager::DismissViceCaptain(int32_t memberId) { Ask("DismissViceCaptain", memberId); }
void FamilyManager::AppointViceCaptain(int32_t memberId) { Ask("AppointViceCaptain", memberId); }

void FamilyManager::DismissGroupLeader(int32_t memberId, int32_t groupIndex) {
    Ask("DismissGroupLeader", memberId, groupIndex);
}

void FamilyManager::AppointGroupLeader(int32_t memberId, int32_t groupIndex) {
    Ask("AppointGroupLeader", memberId, groupIndex);
}

void FamilyManager::ExpelGroupMember(int32_t memberId) { Ask("ExpelGroupMember", memberId); }
void FamilyManager::InviteGroupMember(const std::string& targetMemberName) {
    Ask("InviteGroupMember", targetMemberName);
}
void FamilyManager::ReplyGroupInvite(int32_t inviterMemberId, int32_t agree) {
    Ask("ReplyGroupInvite", inviterMemberId, agree);
}
void FamilyManager::ChangeGroupName(const std::string& groupName) { Ask("ChangeGroupName", groupName); }
void FamilyManager::ChangeGroupTitleSuffix(int32_t SuffixNumber) { Ask("ChangeGroupTitleSuffix", SuffixNumber); }
void FamilyManager::AssignCaptain(int32_t memberId) { Ask("AssignCaptain", memberId); }
void FamilyManager::PublishAnnounce(const std::string& announce) { Ask("PublishAnnounce", announce); }

void FamilyManager::SendFamilyMail(const std::string& content, FamilyMailType mailType) {
    if (content.empty()) throw ArgumentError("content");
    Ask("SendFamilyMail", content, static_cast<int32_t>(mailType));
}

void FamilyManager::UpgradeBuilding(FamilyBuildingType index) { Ask("Build", static_cast<int32_t>(index)); }
void FamilyManager::AcceptSummon(uint32_t nPlayerId) { Ask("AcceptSummon", nPlayerId); }
void FamilyManager::RecommendPlayer(const std::string& szTargetPlayerName) {
    Ask("RecommendPlayer", szTargetPlayerName);
}
void FamilyManager::InvitePlayer(const std::string& szTargetPlayerName) { Ask("InvitePlayer", szTargetPlayerName); }
void FamilyManager::SetBankBonus(int32_t bonusPercent, int32_t contribution) {
    Ask("SetBankBonus", bonusPercent, contribution);
}

// The count is not sent; it is kept in the static counter, set before the request goes out. A new
// call replaces whatever was left of an earlier series.
void FamilyManager::Cultivate(int32_t skillId, bool useItem, int32_t times) {
    CultivateTimes = times;
    Ask("Cultivate", skillId, useItem);
}

// With no skill the argument is left out altogether, rather than sent as 0.
void FamilyManager::ShowCultivateInfo(std::optional<int32_t> nSkillId) {
    if (nSkillId)
        Ask("ShowCultivateInfo", *nSkillId);
    else
        Ask("ShowCultivateInfo");
}

void FamilyManager::CallRequestTrans(int32_t, int32_t) {}

void FamilyManager::ShowFamilyBattleCityInfo() { AskBattle("ShowCityInfo"); }
void FamilyManager::LeaveBattleCityInfo() { AskBattle("LeaveCity"); }
void FamilyManager::CompeteCity(int32_t rCityID, int32_t rRound) { AskBattle("CompeteCity", rCityID, rRound); }
void FamilyManager::ShowActivityInfo() { AskBattle("ShowActivityInfo"); }
void FamilyManager::EnterFamilyBattleCity(int32_t rCityID) { AskBattle("EnterCity", rCityID); }
void FamilyManager::GetFamilyBattleLordInfo() { AskBattle("ShowLordInfo"); }

// ---- Questions

namespace {

/// The position names that the scripts' family table gave, by position.
[[clang::no_destroy]] Dictionary<int32_t, std::string> gPositionNames;

}  // namespace

// Null while the scripts have no "Family" table, so each caller needs an answer for that case. A
// view held across a restart of the scripts would still refer to the former table.
Ref<IFamily> FamilyManager::Scripts() {
    // The table is looked up each time, since the scripts may replace it or start afresh; only the view over it, and
    // the names it gave, are kept while it stays the same table.
    [[clang::no_destroy]] static Ref<IFamily> view;
    const Ref<LuaTable> table = LuaScriptMgr::GetLuaMemberInPath<LuaTable>("Family");
    if (!table) return nullptr;
    if (!view || view->Table() != table) {
        view = LuaInterface::Over<IFamily>(table);
        // The names came from the former table and may differ in the new one, so they go together
        // with the view.
        gPositionNames.Clear();
    }
    return view;
}

// The member id is set by the family state, so this can be true while `SelfMember` is still empty.
bool FamilyManager::HaveFamily() { return Instance().FamilyMemberId != 0; }

std::string FamilyManager::GetFamilyPostionDesc(int32_t position) {
    // Also asked before the scripts have started. Chat asks for every line it receives, and the scripts once.
    const Ref<IFamily> scripts = Scripts();
    // The empty answer is not stored, so the name is asked for properly once the scripts are
    // there.
    if (!scripts) return {};
    // Must come after `Scripts()`, which empties the stored names when the table has changed.
    if (const std::string* known = gPositionNames.Find(position)) return *known;
    std::string name = scripts->GetFigureDesc(position);
    gPositionNames.Set(position, name);
    return name;
}

// Only the member's position is weighed, and the scripts decide. With no member or no scripts the
// right is refused.
bool FamilyManager::CheckMemberRight(const Ref<FamilyMember>& m, FamilyRights targetRight) {
    if (!m) return false;
    const Ref<IFamily> scripts = Scripts();
    return scripts &&
           scripts->CheckFamilyMemberRight(static_cast<int32_t>(m->Position), static_cast<int32_t>(targetRight));
}

bool FamilyManager::CheckSelfMemberRight(FamilyRights targetRight) {
    return CheckMemberRight(Instance().SelfMember, targetRight);
}

// Uses the position from the family state, so it works before the member list has arrived.
bool FamilyManager::CheckSelfPosition(FamilyPosition targetPosition) {
    return Instance().SelfPosition() == targetPosition;
}

std::string FamilyManager::GetInvalidRightDesc(FamilyRights right) {
    const Ref<IFamily> scripts = Scripts();
    return scripts ? scripts->GetInvalidRightDesc(static_cast<int32_t>(right)) : std::string();
}

// True as soon as one building can rise and the player has the right to raise it. With the hall at
// level 3, a bank at 2 may qualify but a bank at 3 may not; the hall itself is bound only by
// `CheckBuildCanUpgrade`.
bool FamilyManager::FamilyBuildCanUpgrade() const {
    if (!CheckSelfMemberRight(FamilyRights::UpgradeBuilding)) return false;
    const FamilySettingMgr& settings = FamilySettingMgr::Instance();
    const auto& levels = SelfFamily->BuildingLv;
    // The smaller count keeps the index inside both the settings and `BuildingLv`.
    const int32_t count = std::min(settings.GetBuildSettingCount(), Family::kBuildingCount);
    for (int32_t type = 0; type < count; ++type) {
        const bool can = FamilySettingMgr::CheckBuildCanUpgrade(type, levels[type]);
        // No building rises above the hall.
        if (can && (type == 0 || levels[type] < levels[0])) return true;
    }
    return false;
}

// Answers whether at least one military skill can be raised now, stopping at the first that
// qualifies. Having no family, or the preference "MilitarySkillTips" at 1, ends it before any
// skill is examined.
bool FamilyManager::HasMilitarySkillUpgrage() const {
    if (SelfFamily->Id == 0 || Preferences::GetInt("MilitarySkillTips") == 1) return false;
    const Ref<BaseBuildingSetting> setting =
        FamilySettingMgr::Instance().GetBaseBuildingSetting(static_cast<int32_t>(FamilyBuildingType::MilitaryHouse));
    const Ref<FamilyMilitarySettingData> military = setting ? setting->ToFamilyMilitary() : nullptr;
    if (!military) return false;
    const int32_t houseLevel = SelfFamily->BuildingLv[static_cast<int32_t>(FamilyBuildingType::MilitaryHouse)];
    const Ref<Player>& player = Player::me();
    const int32_t playerLevel = player->GetLevel();
    for (const int32_t skillId : military->GetAllSkillIds()) {
        // A skill the player has not learned has no entry and is looked up as level 0.
        const Ref<FamilyMilitarySkillData> known = FamilyProxy::mHaveUpgradeSkill().GetOr(skillId);
        const Ref<MilitaryHouseSkillData> row =
            FamilyMilitarySettingData::GetSkillData(skillId, known ? known->skillLevel : 0);
        // Both level requirements apply to either way of paying: a row that needs house level 5 is
        // skipped while the house is at 4.
        if (!row || row->militaryHouseLevel > houseLevel || row->playerLevel > playerLevel) continue;
        // This much of the family donation currency is held back. With 500 owned and a reserve of
        // 100, a cost of 400 passes and 401 does not.
        const int32_t reserve = LuaScriptMgr::GetLuaMemberInPath<int32_t>("Family.LowFamilyMoney");
        if (player->GetMyECNum(row->currencyType) >= row->currencyCost &&
            player->GetMyECNum(eCurrencyType::EC_Type_FAMILYDONATE) - reserve >= row->familyCurrencyCost)
            return true;
        // The other way to pay: one such item in the bag is enough, whatever the currencies hold.
        if (row->costItem && ItemManager::Instance().GetItemNumInBag(*row->costItem) >= 1) return true;
    }
    return false;
}

// Null covers both a missing script function and a call that ends in a `LuaError`, so callers need
// a single check.
Ref<LuaTable> FamilyManager::GetSeizedCity() const {
    const auto function = LuaScriptMgr::GetLuaMemberInPath<LuaFunction>("FamilyBattle.GetMyFamilySeizedCity");
    if (!function) return nullptr;
    try {
        return function->Call<LuaTable>();
    } catch (const LuaError&) {
        // Anything but a table is no city.
        return nullptr;
    }
}

// Only the keys count, as they are the city ids: a table with key 3 gives true, while one holding
// just key 0 or text keys gives false.
bool FamilyManager::HasSeizedCity() const {
    const Ref<LuaTable> cities = GetSeizedCity();
    if (!cities) return false;
    for (const Any& key : cities->Keys())
        if (const int64_t* number = key.Find<int64_t>(); number && *number > 0) return true;
    return false;
}

// ---- State

void FamilyManager::Reset() {
    // The probation timer stays armed: the server weighs the promotion it asks for when it ends.
    FamilyMemberId = 0;
    mSelfPosition = FamilyPosition{};
    JoinTime = 0;
    // Dropped along with the record it belongs to; `ProcessFamilyBase` finds it again.
    SelfMember = nullptr;
    SelfFamily->Reset();
}

// Applies only to a `Signed` member. Joined at 1000 with a promote time of 600, a player at 1300
// gets a timer of 300 seconds, and one at 1600 has 0 left and asks at once. Without scripts the
// promote time counts as 0. The sum is done in 64 bits so that it cannot overflow.
void FamilyManager::RegularTimer() {
    if (mSelfPosition != FamilyPosition::Signed) return;
    const Ref<IFamily> scripts = Scripts();
    const int64_t promoteTime = scripts ? int64_t{scripts->GetPromoteTime()} : 0;
    const int64_t remaining = int64_t{JoinTime} + promoteTime - GameUtils::GetTime();
    if (remaining < 1) return Promote();
    TimeListener::Instance().AddTimeListener(RegularTimeKey, {this, &FamilyManager::OnRegularTimeEnd},
                                             static_cast<float>(remaining));
}

// Also reached with no timer armed, as when `RegularTimer` promotes at once or `Promote` follows
// `OnRegularTimeEnd`.
void FamilyManager::RemoveRegularTimer() { TimeListener::Instance().RemoveListener(RegularTimeKey); }

void FamilyManager::OnRegularTimeEnd() {
    RemoveRegularTimer();
    Promote();
}
