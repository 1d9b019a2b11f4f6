/*
 * Turns events of the account, the role and the world into two outgoing streams: JSON game events
 * through `NtModule::OnGameEvent`, and calls on `HostServices::analytics`. `Listen` ties the
 * handlers to the bus, while `SelectServer`, `EnterGame` and `ExitGame` are entry points for
 * callers. `RoleEvent` and `RoleProperties` gather the role's fields from `Player::me()`, so they
 * need a player; the reports on a chosen server and a new role fill in their fields without one. A
 * field may be text in one stream and a number in the other, so check both before changing a type.
 */
#include "app/GameReports.h"

#include <nlohmann/json.hpp>

#include "app/login/ServerLstMgr.h"
#include "app/role/ChooseRoleManager.h"
#include "core/Messenger.h"
#include "core/MessengerKeyDefine.h"
#include "core/ServerTime.h"
#include "core/sdk/NtModule.h"
#include "data/StringsMgr.h"
#include "host/HostServices.h"
#include "map/LevelManager.h"
#include "map/MapEvents.h"
#include "net/DovNetAgent.h"
#include "net/records/GatewayRecords.h"
#include "social/family/FamilyManager.h"
#include "tasks/TaskEvents.h"
#include "world/npc/Npc.h"
#include "world/player/Player.h"

namespace {

using Json = nlohmann::ordered_json;

// Group and id of the task value in which the role's creation time is kept; `CreateTime` reads it
// from there.
constexpr int32_t kCreateTimeGroup = 2;
constexpr int32_t kCreateTimeId = 2;
constexpr int32_t kBossTipFollowed = 2;
constexpr int32_t kBossTipClosed = 3;

// Widens its argument to `int64_t`, so that a small level and a large sum of gold reach
// `AnalyticsValue` as the same type.
AnalyticsValue Number(int64_t value) { return value; }

/// An empty server when none is current, as in a replay.
Ref<ServerInfo> Zone() {
    // Read once into a local, so that the pointer tested is also the one returned.
    const Ref<ServerInfo> current = ServerLstMgr::Instance().mCurServerInfo;
    return current ? current : New<ServerInfo>();
}

std::string CreateTime() { return ToText(Player::me()->GetTaskValue(kCreateTimeGroup, kCreateTimeId)); }

// `event` is a copy, so the zone fields added here never show up in the caller's object;
// `EnterGame` goes on reading its own event after the call.
void SendGameEvent(Json event, const ServerInfo& zone) {
    event["zoneName"] = zone.InternalName;
    event["zoneId"] = ToText(zone.MergeServerId);
    // -1 writes the JSON on one line. With `replace`, a name that holds invalid UTF-8 gets
    // replacement characters, where the default handler would throw and lose the event.
    NtModule::OnGameEvent(event.dump(-1, ' ', false, Json::error_handler_t::replace));
}

// The family name is a parameter because the callers take it from different places:
// `FamilyManager`, the player's `npc`, or the bus message. Level and fight power are numbers here,
// while gold and VIP level are text.
Json RoleEvent(std::string_view step, const std::string& familyName) {
    const Ref<Player> player = Player::me();
    return {{"step", step},
            {"roleId", ToText(player->RoleId)},
            {"roleName", player->GetPlayerName()},
            {"roleLevel", player->GetLevel()},
            {"fightPower", player->curBattlePoint},
            {"roleGoldMoney", ToText(player->goldMoney)},
            {"roleVipLevel", ToText(player->vipLevel)},
            {"roleGuildName", familyName},
            {"roleCTime", CreateTime()}};
}

AnalyticsProperties AccountProperties() {
    const Ref<DovNetAgent> agent = DovNetAgent::Instance();
    return {{"SDKExtra", NtModule::AccountId()},
            {"AccountName", agent->Token},
            {"ChannelCode", agent->SdkChannelCode},
            {"ChannelName", agent->ChannelName}};
}

/// The shared properties, save those that `own` gives.
AnalyticsProperties RoleProperties(AnalyticsProperties own) {
    // Neither `merge` nor `insert` replaces a key that is already there, which is why `own` wins.
    // If `own` holds "roleLevel" as the text "35", the number 35 below is dropped.
    const Ref<Player> player = Player::me();
    own.merge(AccountProperties());
    own.insert({{"roleName", player->GetPlayerName()},
                {"roleLevel", Number(player->GetLevel())},
                {"roleId", player->GetGuidString()},
                {"roleGoldMoney", Number(player->goldMoney)},
                {"roleVipLevel", Number(player->vipLevel)},
                {"roleGuildName", FamilyManager::Instance().SelfFamily->Name()},
                {"zoneName", Zone()->InternalName},
                {"zoneId", ToText(Zone()->MergeServerId)},
                {"BattlePoint", Number(player->curBattlePoint)},
                {"Job", Number(player->GetFactionId())},
                {"Sex", Number(player->GetSex())}});
    return own;
}

// Account, creation time and id go through the "once" call, the rest through the plain one. Camp,
// job and sex are not taken from the response but from the selection in `ChooseRoleManager`, so
// this must run while that selection still describes the new role.
void DescribeNewRole(const CreateRoleResponse& role) {
    AnalyticsProperties lasting = AccountProperties();
    lasting.insert({{"AccountType", DovNetAgent::Instance()->SdkId},
                    {"roleCTime", Number(role.createTime)},
                    {"roleId", role.RoleGUID}});
    HostServices::analytics->SetUserPropertiesOnce(lasting);

    const ChooseRoleManager& choice = ChooseRoleManager::Instance();
    HostServices::analytics->SetUserProperties({{"roleName", role.roleName},
                                                {"Camp", Number(choice.curSelCampId)},
                                                {"Job", Number(choice.curSelFaction)},
                                                {"Sex", Number(choice.curSelSex)}});
}

void OnRoleCreated(const Ref<CreateRoleResponse>& role) {
    const int32_t createCount = ChooseRoleManager::Instance().characterList.IsEmpty() ? 2 : 1;
    // Built by hand because `RoleEvent` reads a player in the world. The game event identifies the
    // role by `uRoleID`, analytics by `RoleGUID`.
    SendGameEvent({{"step", "CreateRole"},
                   {"CreateCount", createCount},
                   {"fightPower", 0},
                   {"roleId", ToText(role->uRoleID)},
                   {"roleName", role->roleName},
                   {"roleLevel", "1"},
                   {"roleGoldMoney", "0"},
                   {"roleVipLevel", "0"},
                   {"roleGuildName", StringsMgr::Get("cstr_Null")},
                   {"roleCTime", ToText(role->createTime)}},
                  *Zone());
    HostServices::analytics->Track("CreateRoleEnd", {{"roleCTime", Number(role->createTime)},
                                                     {"roleName", role->roleName},
                                                     {"roleId", role->RoleGUID},
                                                     {"roleLevel", Number(1)},
                                                     {"CreateCount", Number(createCount)},
                                                     {"zoneName", Zone()->InternalName},
                                                     {"zoneId", ToText(Zone()->MergeServerId)},
                                                     {"roleVipLevel", Number(0)},
                                                     {"roleGoldMoney", Number(0)}});
    DescribeNewRole(*role);
}

void OnAccountVerified() { HostServices::analytics->Track("OnAccountVerify", {{"SessionID", NtModule::AccountId()}}); }

AnalyticsProperties GuideProperties(int32_t guideId, std::string step) {
    return RoleProperties({{"NewbieGuidId", Number(guideId)}, {"NewbieGuidStep", std::move(step)}});
}

// With an `npc` at hand, its family name replaces the one from `FamilyManager`, and the camp is
// added; without one, the report has no "Camp".
void OnGuideBegin(int32_t guideId) {
    AnalyticsProperties properties = GuideProperties(guideId, "Begin");
    if (const Ref<Npc> npc = Player::me()->npc) {
        properties["roleGuildName"] = npc->FamilyName;
        properties["Camp"] = Number(npc->camp);
    }
    // Only the "Begin" report goes out without the channel's name; `OnGuideEnd` keeps it.
    properties.erase("ChannelName");
    HostServices::analytics->Track("NewBieGuid", properties);
}

void OnGuideEnd(int32_t guideId) { HostServices::analytics->Track("NewBieGuid", GuideProperties(guideId, "End")); }

// 2 gives "GotoBoss" and 3 gives "CloseBossTip"; every other state, 0 included, counts as the tip
// being opened.
void OnBossTip(int32_t state) {
    const std::string name = state == kBossTipFollowed ? "GotoBoss"
                             : state == kBossTipClosed ? "CloseBossTip"
                                                       : "openBossTip";
    HostServices::analytics->Track("WorldBossRefresh", RoleProperties({{"BossTipState", name}}));
}

void OnSceneLoaded() {
    LevelManager& levels = LevelManager::Instance();
    const Ref<MapSettingInfo> map = levels.loadMapInfo;
    if (!map) return;
    HostServices::analytics->Track("SceneLoaded", {{"MapId", Number(levels.currentMapId)},
                                                   {"MapResName", levels.GetResNameByQuality(map)},
                                                   {"MapName", map->name}});
}

void OnNewFamily(const std::string& familyName) {
    // The new name is sent twice, as "roleGuildName" and as "familyName". It comes from the
    // message, so the report does not depend on `FamilyManager` knowing the family yet.
    Json event = RoleEvent("OnNewFamily", familyName);
    event["familyName"] = familyName;
    SendGameEvent(event, *Zone());
}

}  // namespace

void GameReports::Listen(Subscriptions& subscriptions) {
    using namespace MessengerKeyDefine;
    // The type argument is the payload that the handler takes; the keys without one call a handler
    // that has no parameter.
    subscriptions.Add<Ref<CreateRoleResponse>>(Key_PlayerCreateRole, &OnRoleCreated);
    subscriptions.Add(Key_AuthSuccess, &OnAccountVerified);
    subscriptions.Add<int32_t>(Key_GuidEventEnd, &OnGuideEnd);
    subscriptions.Add<int32_t>(Key_GuidEventBegin, &OnGuideBegin);
    subscriptions.Add(Key_OnSceneLoaded, &OnSceneLoaded);
    // This key and the boss tip's are plain text, not constants, so the compiler will not notice a
    // spelling that differs from the sender's.
    subscriptions.Add<std::string>("Key_MsgSubmitFamilyName", &OnNewFamily);
    subscriptions.Add<int32_t>("Key_MsgNotifyPlayerBossFresh", &OnBossTip);
}

// Takes the zone from its argument, not from `Zone()`, so the current server need not be set yet.
// No role is known at this point, hence the fixed role fields.
void GameReports::SelectServer(const ServerInfo& server) {
    SendGameEvent({{"step", "SelectServer"},
                   {"roleId", "empty_roleID"},
                   {"roleName", "roleName"},
                   {"roleLevel", "0"},
                   {"roleGoldMoney", 0},
                   {"fightPower", 0},
                   {"roleCTime", "0"}},
                  server);
    HostServices::analytics->Track("SelectServer");
}

void GameReports::EnterGame() {
    const Ref<Player> player = Player::me();
    const std::string camp = ToText(player->GetCamp());
    Log::Info("EnterGame_creatTime:{0}", CreateTime());
    Json event = RoleEvent("EnterGame", FamilyManager::Instance().SelfFamily->Name());
    // Replaces the number from `RoleEvent` by text: the loop below calls `get<std::string>()`,
    // which throws on a number.
    event["roleLevel"] = ToText(player->GetLevel());
    event["Camp"] = camp;
    SendGameEvent(event, *Zone());

    AnalyticsProperties texts;
    for (const char* key : {"roleLevel", "roleGoldMoney", "roleVipLevel", "roleCTime", "Camp"})
        texts[key] = event[key].get<std::string>();
    // The five texts take precedence over the numbers that `RoleProperties` would add, so level,
    // gold and VIP level are text in "app_login" and in the super properties.
    const AnalyticsProperties login = RoleProperties(texts);
    Analytics& analytics = *HostServices::analytics;
    // Login comes before the first `Track`, so the role's GUID is already set when "app_login"
    // goes out.
    analytics.Login(player->GetGuidString());
    analytics.Track("app_login", login);
    analytics.SetSuperProperties(login);

    AnalyticsProperties user{{"Camp", camp},
                             {"LoginTime", ServerTime::GetCurDateTime().ToString("yyyy-MM-dd HH:mm:ss.fff")}};
    // Gathered afresh with nothing of its own, so that level and VIP level are numbers in the
    // user's properties, unlike in `login`.
    const AnalyticsProperties role = RoleProperties({});
    // `at` throws on a missing key, so a name listed here must be one that `RoleProperties` fills
    // in.
    for (const char* key : {"roleVipLevel", "BattlePoint", "roleName", "Job", "Sex", "roleId", "roleLevel"})
        user[key] = role.at(key);
    analytics.SetUserProperties(user);
}

void GameReports::ExitGame() {
    const Ref<Player> player = Player::me();
    // A set `npc` is the sign that the role is in the world, and it also supplies the family name.
    if (player->npc) SendGameEvent(RoleEvent("ExitGame", player->npc->FamilyName), *Zone());
}
