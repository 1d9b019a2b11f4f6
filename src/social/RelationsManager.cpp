/*
 * Turns the player's relation actions into request records and the server's relation answers into
 * changes of KRelationList, screen tips and Messenger events. A request does not touch
 * KRelationList: what it asks for shows there only once an answer comes back through ProtoProcess,
 * which picks a handler by sub id. The handlers change the store first and broadcast afterwards,
 * so listeners read the new state. Friend requests wait in FriendsApply until they are answered or
 * deleted, and the base information lists belong to the role in mBaseInfoRole, checked before a
 * handler adds to them.
 */
#include "social/RelationsManager.h"

#include "base/Log.h"
#include "core/Messenger.h"
#include "data/StringsMgr.h"
#include "lua/LuaEnv.h"
#include "lua/LuaScriptMgr.h"
#include "net/DovNetAgent.h"
#include "net/ProtoFactory.h"
#include "net/records/RelationRecords.h"
#include "proto/kprotocol.pb.h"
#include "social/KRelationList.h"
#include "social/SocialEvents.h"
#include "ui/UIEvents.h"
#include "ui/UIManager.h"
#include "world/npc/Npc.h"
#include "world/player/Player.h"

namespace Relations {

namespace K = Kprotocol;
namespace Event = MessengerKeyDefine;

namespace {

using enum KEPLAYERRELATION_TYPE;
using enum KERELATION_S2C_PROTOTYPE;

// The highest sub id ProtoProcess lets through. An answer numbered above it throws before the
// switch is reached, so a new last answer needs this constant moved as well as a case.
constexpr int32_t kLastSubId = Underlying(emKRELATION_S2C_PROTO_REQUEST_FRIENDLIST);
// Passed as the first argument of Key_SystemTabTips when a friend request comes in.
constexpr std::string_view kFriendsWindow = "UIFriends";

// The name is handed to the text lookup as its argument; texts that mention no player leave it
// empty.
void Tip(std::string_view key, const std::string& name = {}) { UIManager::PushScreenTip(StringsMgr::Get(key, name)); }

// Takes the base record by reference, so a derived request is passed on whole and not cut down to
// its header. The result is the agent's, and callers that show a tip or drop a waiting request
// depend on it.
bool Send(KRELATION_CS_HEADER&& request) { return DovNetAgent::Instance()->Send(request); }

/// Sends a request whose one field is the name of a player.
template <class Request>
bool SendName(std::string Request::*field, const std::string& name) {
    // The member pointer settles both the record type and the field:
    // &KRELATION_C2S_FINDFRIEND::playerName builds a KRELATION_C2S_FINDFRIEND. The field must be
    // declared in the record itself, since a pointer to an inherited member would deduce the base
    // class.
    Request request;
    request.*field = name;
    return Send(std::move(request));
}

// Throws, so the caller stops before any rule is checked or anything is sent. The argument name
// serves only the message.
void RequireName(const std::string& name, std::string_view argument) {
    if (name.empty()) throw ArgumentError(Format("{0} is empty", argument));
}

// Reads the local store, so a player just blocked counts only after the server's sync has added
// the entry.
bool HoldsBlacklisted(const std::string& name) {
    return KRelationList::Instance().HasRelation(emKPLAYERRELATION_TYPE_BLACKLIST, name);
}

// Both rules must hold; the second is not asked when the first fails. Callers show one tip for
// either failure, so the player is not told which rule refused.
bool PassesRules(KEPLAYERRELATION_TYPE type, const std::string& name) {
    const RelationRule& rules = RelationRule::Instance();
    return rules.CheckCreateDependence(type, name) && rules.CheckCreateRepugnace(type, name);
}

// Message is deduced from the handler's parameter, which is why the cases in ProtoProcess name
// only the handler. The handler gets a reference for the length of the call and copies out what it
// keeps.
template <class Message>
void Read(ByteView body, void (RelationsManager::*step)(const Message&), RelationsManager& manager) {
    (manager.*step)(*ProtoFactory::Read<Message>(body));
}

// Scripts find the record under the key "msg" of a table made anew for each broadcast. Listeners
// must be registered for a Ref<LuaTable>, not for the record's own type.
void Raise(Symbol event, const Ref<Object>& holder) {
    const Ref<LuaTable> table = LuaScriptMgr::GloablLuaEnv()->NewTable();
    table->Set("msg", holder);
    Messenger<Ref<LuaTable>>::Broadcast(event, table);
}

// Name, title, faction and level come from the nested item, the rest from the entry around it. An
// entry without an item gives an empty name and zeros, as protobuf getters return defaults. The
// casts keep the low bits only: a level of 70000 would become 4464.
Ref<KRELATION_FRIEND_RECOMMEND_ITEM_RECOMM> Recommended(const K::KRELATION_FRIEND_RECOMMEND_ITEM_RECOMM& entry) {
    const Ref<KRELATION_FRIEND_RECOMMEND_ITEM_RECOMM> item = New<KRELATION_FRIEND_RECOMMEND_ITEM_RECOMM>();
    item->playerName = entry.item().player_name();
    item->title = static_cast<uint8_t>(entry.item().title());
    item->faction = static_cast<uint8_t>(entry.item().faction());
    item->level = static_cast<uint16_t>(entry.item().level());
    item->sex = static_cast<uint8_t>(entry.sex());
    item->reason = static_cast<uint8_t>(entry.reason());
    item->szlabel = entry.label();
    item->campID = entry.camp_id();
    return item;
}

/// Whose friend base information the lists hold: the own role, once it has an entity.
std::string OwnRole() {
    // The server id is part of the key because two servers may each have a role of the same name:
    // server 3 and name Ann give "3/Ann". An empty result means that the role is not known yet,
    // not that there is a new one.
    const Ref<Player>& me = Player::me();
    return me->npc ? Format("{0}/{1}", me->mServerId, me->npc->name) : std::string();
}

}  // namespace

// ---- Life

void RelationsManager::OnLoginEnd() { TakeBaseInfoOwner(); }

// The base information lists and mBaseInfoRole are left alone, so the same role finds its names
// again at the next login; TakeBaseInfoOwner empties them for another role.
void RelationsManager::OnLogout() {
    KRelationList::Instance().Clear();
    FriendsApply.Clear();
}

void RelationsManager::TakeBaseInfoOwner() {
    // The lists outlast a logout, but another role's names are not this role's friends.
    const std::string role = OwnRole();
    // With no entity yet there is nothing to compare, so the lists and their owner stay until a
    // later call.
    if (role.empty() || role == mBaseInfoRole) return;
    // Without an earlier owner, whatever the lists hold arrived before the role was known, and it
    // is kept. With one, a change from "3/Ann" to "3/Bob" empties both lists.
    if (!mBaseInfoRole.empty()) {
        GetBaseInfoFriendNameList.Clear();
        GetBaseInfoFriendCampList.Clear();
    }
    // Set even when nothing was cleared; otherwise the next role would look like the first one and
    // inherit these names.
    mBaseInfoRole = role;
}

// ---- Requests

void RelationsManager::RequestAddFriend(const std::string& szOtherPlayerName) {
    // The checks run from cheapest to last resort: empty name, rules, existing friendship. A
    // refusal by the latter two shows its own tip and sends nothing.
    RequireName(szOtherPlayerName, "szOtherPlayerName");
    if (!PassesRules(emKPLAYERRELATION_TYPE_BINDFRIEND, szOtherPlayerName)) return Tip("RelationsManager_0");
    if (KRelationList::Instance().HasRelation(emKPLAYERRELATION_TYPE_BINDFRIEND, szOtherPlayerName))
        return Tip("RelationsManager_1", szOtherPlayerName);
    // The tip shows only when the request went out. It says nothing of the other player's consent,
    // which comes later, if at all.
    if (SendName(&KRELATION_C2S_REQUEST_ADD_FRIEND::szOtherPlayerName, szOtherPlayerName))
        Tip("RelationsManager_2", szOtherPlayerName);
}

// Rules and duplicates are checked here because AddRelation checks nothing. No tip follows the
// send; the blacklist tip for a notice from the server is shown in OnNotifyRelation.
void RelationsManager::RequestAddBlockList(const std::string& playerName) {
    RequireName(playerName, "playerName");
    if (!PassesRules(emKPLAYERRELATION_TYPE_BLACKLIST, playerName)) return Tip("RelationsManager_3", playerName);
    if (HoldsBlacklisted(playerName)) return Tip("RelationsManager_4", playerName);
    AddRelation(playerName, emKPLAYERRELATION_TYPE_BLACKLIST);
}

// Sends the name and type unchecked and drops the result of the send. The entry reaches the store
// through OnSyncRelation.
void RelationsManager::AddRelation(const std::string& szRelation, KEPLAYERRELATION_TYPE nType) {
    KRELATION_PROTO_C2S_ADDRELATION request;
    request.nType = static_cast<uint8_t>(nType);
    request.szDstPlayer = szRelation;
    Send(std::move(request));
}

// The entry stays in the store until OnDelRelation, whose message supplies the role id by which it
// is removed; here only the name is known.
void RelationsManager::DelRelation(const std::string& szRelation, KEPLAYERRELATION_TYPE nType) {
    KRELATION_PROTO_C2S_DELRELATION request;
    request.nType = static_cast<uint8_t>(nType);
    request.szRelation = szRelation;
    Send(std::move(request));
}

bool RelationsManager::ReplyAddFriend(const std::string& requesterName, bool isAccept) {
    const Ref<KRELATION_S2C_REQUEST_ADD_FRIEND>* pending = FriendsApply.Find(requesterName);
    // A blacklisted asker gets no answer at all, not even a refusal, and the request stays in
    // FriendsApply.
    if (!pending || HoldsBlacklisted(requesterName)) return false;
    KRELATION_C2S_REPLY_ADD_FRIEND reply;
    reply.bAgree = isAccept ? 1 : 0;
    // The role id was kept from the incoming request, since the caller knows the asker by name
    // only. It is read through pending, so this must come before the Remove below.
    reply.nRoleId = (*pending)->RoleId;
    reply.szRequesterName = requesterName;
    // An answer that did not go out leaves the request waiting, to be answered again.
    if (!Send(std::move(reply))) return false;
    FriendsApply.Remove(requesterName);
    return true;
}

// Unlike ReplyAddFriend, this drops the local request first and whatever the send returns. The
// server is told even when no such request was waiting here.
void RelationsManager::DelFromList(const std::string& requesterName) {
    FriendsApply.Remove(requesterName);
    SendName(&KRELATION_C2S_DELETE_FROM_LIST::szRequesterName, requesterName);
}

// The result is not returned here but raised later as FindFriendResult.
void RelationsManager::FindFriend(const std::string& playerName) {
    RequireName(playerName, "playerName");
    SendName(&KRELATION_C2S_FINDFRIEND::playerName, playerName);
}

void RelationsManager::RequestFriendRecommend() { Send(KRELATION_C2S_FRIEND_RECOMMEND()); }

// The item is named by its place, room and x/y, not by an id, so the position must still hold the
// intended item when the request is handled. The room is narrowed to one byte.
void RelationsManager::RequestSendPresent(const std::string& targetPlayer, const ItemPos& pos) {
    KRELATION_C2S_SEND_PRESENT request;
    request.targetPlayer = targetPlayer;
    request.room = static_cast<uint8_t>(pos.room);
    request.x = pos.x;
    request.y = pos.y;
    Send(std::move(request));
}

// The answer that closes the list is the one that sets IsNeedRequestFriendInfo back to false.
void RelationsManager::RequestSendFriendList() { Send(KRELATION_C2S_REQUEST_FRIENDLIST()); }

// ---- Queries

bool RelationsManager::IsStranger(const std::string& szOtherPlayerName) const {
    // Only BINDFRIEND counts, so a temporary friend, an enemy or a blacklisted player is a
    // stranger too, unless also a friend.
    return !KRelationList::Instance().HasRelation(emKPLAYERRELATION_TYPE_BINDFRIEND, szOtherPlayerName);
}

// Walks the friends and compares names. A result of 0 stands both for a friend without favor and
// for a player who is no friend; IsStranger tells them apart.
int32_t RelationsManager::GetFavor(const std::string& szPlayerName) const {
    for (const Ref<RoleRelation>& relation :
         KRelationList::Instance().GetRelationByType(emKPLAYERRELATION_TYPE_BINDFRIEND))
        if (relation->info->szRelation == szPlayerName) return relation->info->nFavor;
    return 0;
}

// Makes a copy for display: later changes to the relation do not reach it, so a window must ask
// again after an update event. Note that byTitle becomes abLevel.
Ref<RelationContactData> RelationsManager::ParseRelationData(const Ref<RoleRelation>& relationData) {
    if (!relationData) {
        Log::Error("relationData is missing");
        return nullptr;
    }
    const KRelationInfo& info = *relationData->info;
    const Ref<RelationContactData> contact = New<RelationContactData>();
    contact->name = info.szRelation;
    contact->faction = info.byFaction;
    contact->level = info.wLevel;
    contact->abLevel = info.byTitle;
    contact->online = info.nOnline;
    contact->sex = info.Sex;
    contact->campId = info.nCampId;
    contact->Favor = info.nFavor;
    return contact;
}

// ---- Answers

void RelationsManager::ProtoProcess(ByteView body) {
    const auto subId = TakeSubId<KERELATION_S2C_PROTOTYPE>(body);
    // The range is tested before the switch, so 0 or anything above kLastSubId throws, while an id
    // within the range that has no case is passed over silently.
    if (Underlying(subId) < 1 || Underlying(subId) > kLastSubId)
        throw ArgumentError(Format("{0} is no relation answer", Underlying(subId)));
    switch (subId) {
        case emKRELATION_S2C_PROTO_SYNCRELATION: return Read(body, &RelationsManager::OnSyncRelation, *this);
        // The start message is parsed but none of its fields is used; its arrival alone raises the
        // flag, which the end of the friend list lowers again.
        case emKRELATION_S2C_PROTO_START_SYNCRELATION:
            ProtoFactory::Read<K::KRELATION_PROTO_S2C_SYNCRELATEIONSTART>(body);
            IsNeedRequestFriendInfo = true;
            return;
        case emKRELATION_S2C_PROTO_DELRELATION: return Read(body, &RelationsManager::OnDelRelation, *this);
        case emKRELATION_S2C_PROTO_FRIENDINFO: return Read(body, &RelationsManager::OnFriendInfo, *this);
        case emKRELATION_S2C_PROTO_NOTIFYONLINE: return Read(body, &RelationsManager::OnNotifyOnline, *this);
        case emKRELATION_S2C_PROTO_NOTIFYRELATION: return Read(body, &RelationsManager::OnNotifyRelation, *this);
        case emKRELATION_S2C_PROTO_REQUEST_ADD_FRIEND: return Read(body, &RelationsManager::OnRequestAddFriend, *this);
        case emKRELATION_S2C_PROTO_FIND_FRIEND: return Read(body, &RelationsManager::OnFindFriend, *this);
        case emKRELATION_S2C_PROTO_FRIEND_RECOMMEND: return Read(body, &RelationsManager::OnFriendRecommend, *this);
        case emKRELATION_S2C_PROTO_SYNC_FRIENDBASE: return Read(body, &RelationsManager::OnFriendBaseInfo, *this);
        // The end of the friend list carries nothing that is read.
        case emKRELATION_S2C_PROTO_REQUEST_FRIENDLIST: IsNeedRequestFriendInfo = false; return;
        default: return;
    }
}

// All entries of one message share its type and role.
void RelationsManager::OnSyncRelation(const K::KRELATION_PROTO_S2C_SYNCRELATION& proto) {
    const auto type = static_cast<KEPLAYERRELATION_TYPE>(proto.type());
    for (const K::KRELATION_INFO& entry : proto.ary_inf())
        KRelationList::Instance().AddRelation(type, proto.role(), entry);
    // Sent once after the loop, so listeners see the whole batch; a batch of five entries gives
    // one event, and an empty one gives one too.
    Messenger<int32_t>::Broadcast(Event::AddRelation, proto.type());
}

void RelationsManager::OnDelRelation(const K::KRELATION_PROTO_S2C_DELRELATION& proto) {
    const auto type = static_cast<KEPLAYERRELATION_TYPE>(proto.type());
    // The base information holds names while the store removes by role id, so the message's name
    // is used here and its id below.
    if (type == emKPLAYERRELATION_TYPE_BINDFRIEND) GetBaseInfoFriendNameList.Remove(proto.relation_name());
    KRelationList::Instance().DelRelation(type, proto.role_id());
    Messenger<int32_t>::Broadcast(Event::DelRelation, proto.type());
    // Only the blacklist and enemies get a tip; a removed friend is told to listeners through the
    // event alone.
    if (type == emKPLAYERRELATION_TYPE_BLACKLIST) Tip("RelationsManager_5", proto.relation_name());
    if (type == emKPLAYERRELATION_TYPE_ENEMEY) Tip("RelationsManager_6", proto.relation_name());
}

// Updates details of friends already in the store and never adds one: an unknown role id is
// skipped. The name, title and online state are left as they were.
void RelationsManager::OnFriendInfo(const K::KRELATION_PROTO_S2C_FRIENDINFO& proto) {
    for (const K::KRELATION_PROTO_FRIENDINFO& entry : proto.ary_info()) {
        const auto* relations =
            KRelationList::Instance().GetRelation(emKPLAYERRELATION_TYPE_BINDFRIEND, entry.role_id());
        if (!relations) continue;
        for (const Ref<RoleRelation>& relation : *relations) {
            // A reference into the stored relation, so the assignments below change the store
            // itself.
            KRelationInfo& info = *relation->info;
            info.nLastLogoutTime = entry.last_logout_time();
            info.byFaction = static_cast<uint8_t>(entry.faction());
            info.wLevel = static_cast<uint16_t>(entry.level());
            info.nFavor = entry.favor();
            info.Sex = entry.sex();
            info.nCampId = entry.camp_id();
        }
    }
    Messenger<int32_t>::Broadcast(Event::UpdateRelation, Underlying(emKPLAYERRELATION_TYPE_BINDFRIEND));
}

void RelationsManager::OnNotifyOnline(const K::KRELATION_PROTO_S2C_NOTIFYONLINE& proto) {
    const auto type = static_cast<KEPLAYERRELATION_TYPE>(proto.relation_type());
    const auto* relations = KRelationList::Instance().GetRelation(type, proto.role_id());
    // A role the store does not hold under this type ends here, without an event.
    if (!relations) return;
    for (const Ref<RoleRelation>& relation : *relations) {
        // An enemy's notice concerns the player whichever side the entry stands for.
        if (type != emKPLAYERRELATION_TYPE_ENEMEY && relation->nRole != proto.role()) continue;
        relation->info->nOnline = static_cast<uint8_t>(proto.online());
        relation->info->nCommonFlag = proto.common_flag();
        // The name is refreshed along with the online state, so a changed name reaches the store
        // this way.
        relation->info->szRelation = proto.relation_name();
    }
    // Broadcast once the role was found in the store, even if the loop passed over each entry. It
    // carries the state and flag but not whose they are.
    const Ref<KRELATION_PROTO_S2C_NOTIFYONLINE> notice = New<KRELATION_PROTO_S2C_NOTIFYONLINE>();
    notice->nOnline = static_cast<uint8_t>(proto.online());
    notice->nCommonFlag = proto.common_flag();
    Messenger<Ref<KRELATION_PROTO_S2C_NOTIFYONLINE>>::Broadcast(Event::NotifyOnline, notice);
}

// Shows a tip or writes a log line and leaves the store alone; entries themselves come through
// OnSyncRelation.
void RelationsManager::OnNotifyRelation(const K::KRELATION_PROTO_S2C_NOTIFYRELATION& proto) {
    const int32_t type = proto.type();
    // Checked on the plain number before the cast, so a type outside the enum throws instead of
    // falling quietly into the default case.
    if (type < Underlying(emKPLAYERRELATION_TYPE_TMPFRIEND) || type > Underlying(emKPLAYERRELATION_TYPE_COUNT))
        throw ArgumentError(Format("{0} is no relation type", type));
    switch (static_cast<KEPLAYERRELATION_TYPE>(type)) {
        case emKPLAYERRELATION_TYPE_TMPFRIEND: return Log::Info("TMPFRIEND {0}", proto.relation_name());
        case emKPLAYERRELATION_TYPE_BLACKLIST: return Tip("RelationsManager_7", proto.relation_name());
        case emKPLAYERRELATION_TYPE_BINDFRIEND: return Tip("RelationsManager_8", proto.relation_name());
        default: return;
    }
}

void RelationsManager::OnRequestAddFriend(const K::KRELATION_S2C_REQUEST_ADD_FRIEND& proto) {
    // The name is the key in FriendsApply and the only handle ReplyAddFriend gets, so a request
    // without one could not be answered.
    if (proto.requester_name().empty()) throw ArgumentError("proto.szRequesterName is missing");
    // Must come before the name is added below, or a change of role noticed later would clear the
    // new name with the old ones.
    TakeBaseInfoOwner();
    const Ref<KRELATION_S2C_REQUEST_ADD_FRIEND> request = New<KRELATION_S2C_REQUEST_ADD_FRIEND>();
    request->szRequesterName = proto.requester_name();
    request->byFaction = static_cast<uint8_t>(proto.faction());
    request->wLevel = static_cast<uint16_t>(proto.level());
    request->byTitle = static_cast<uint8_t>(proto.title());
    request->nReason = proto.reason();
    request->szLabel = proto.label();
    request->Sex = proto.sex();
    request->nCampId = proto.camp_id();
    request->RoleId = proto.role_id();
    // A second request from the same player leaves the first one waiting.
    if (FriendsApply.TryAdd(request->szRequesterName, request) &&
        !GetBaseInfoFriendNameList.Contains(request->szRequesterName))
        GetBaseInfoFriendNameList.Add(request->szRequesterName);
    // Both events go out for a repeated request too, so the player is reminded although the stored
    // request is still the first.
    Messenger<bool>::Broadcast(Event::RelationNotify, true);
    Messenger<std::string, bool>::Broadcast(Event::Key_SystemTabTips, std::string(kFriendsWindow), true);
}

void RelationsManager::OnFindFriend(const K::KRELATION_S2C_FIND_FRIEND& proto) {
    const Ref<KRELATION_S2C_FIND_FRIEND> found = New<KRELATION_S2C_FIND_FRIEND>();
    found->isSucceed = static_cast<uint8_t>(proto.is_succeed());
    // The result fields are filled whether or not the search succeeded; readers must look at
    // isSucceed first, since after a failure these may be mere defaults.
    found->result->faction = static_cast<uint8_t>(proto.result().faction());
    found->result->level = static_cast<uint16_t>(proto.result().level());
    found->result->title = static_cast<uint8_t>(proto.result().title());
    found->result->playerName = proto.result().player_name();
    found->result->campID = proto.camp_id();
    found->result->sex = static_cast<uint8_t>(proto.sex());
    Raise(Event::FindFriendResult, found);
}

void RelationsManager::OnFriendRecommend(const K::KRELATION_S2C_FRIEND_RECOMMEND& proto) {
    const Ref<KRELATION_S2C_FRIEND_RECOMMEND> recommended = New<KRELATION_S2C_FRIEND_RECOMMEND>();
    // Taken from the message and equal to the length of the list filled below. With no
    // recommendations the event is still raised, with 0 and an empty list.
    recommended->count = proto.recommends_size();
    for (const K::KRELATION_FRIEND_RECOMMEND_ITEM_RECOMM& entry : proto.recommends())
        recommended->recommends.Add(Recommended(entry));
    Raise(Event::FriendRecommends, recommended);
}

// Names are merged while camps are replaced. Answers with names A, B and then B, C leave A, B, C;
// answers with camps 1, 1, 2 sent twice leave three entries, not six. No event is broadcast, so
// readers look at the lists when they need them.
void RelationsManager::OnFriendBaseInfo(const K::KRELATION_PROTO_S2C_SYNCRFRIEND_BASSINFO& proto) {
    TakeBaseInfoOwner();
    for (const std::string& name : proto.relation_name())
        if (!GetBaseInfoFriendNameList.Contains(name)) GetBaseInfoFriendNameList.Add(name);
    // Each answer holds the whole camp list: appending would count every camp once per answer.
    GetBaseInfoFriendCampList.Clear();
    // Repeated camps are kept on purpose, as the list serves for counting; a Contains check like
    // that for names would spoil the numbers.
    for (const int32_t camp : proto.camps()) GetBaseInfoFriendCampList.Add(camp);
}

}  // namespace Relations
