// One line for each record that the client understands. A reader takes the parsed message, or the raw body, and keeps
// neither; what it throws is logged by the walk.

#include "activities/AdventureManager.h"
#include "actors/mounts/MutiPlayerMount.h"
#include "app/session/ReconnectManager.h"
#include "app/session/UIProtocol.h"
#include "base/Log.h"
#include "chat/ChatProtocol.h"
#include "combat/skills/FightSkillProtocol.h"
#include "core/Messenger.h"
#include "core/MessengerKeyDefine.h"
#include "core/managers/GameManagers.h"
#include "items/ItemProtocol.h"
#include "items/PlayerItem.h"
#include "items/crafting/RecipeManager.h"
#include "items/trade/AuctionManager.h"
#include "items/trade/IBShopManager.h"
#include "items/trade/MallProtoDispatcher.h"
#include "lua/LuaScriptMgr.h"
#include "map/LevelManager.h"
#include "map/weather/WeatherManager.h"
#include "net/DovGameServerProtocolHandler.h"
#include "net/DovNetAgent.h"
#include "net/ProtoPoolBase.h"
#include "net/records/SessionRecords.h"
#include "net/socket/Socket.h"
#include "proto/kprotocol.pb.h"
#include "social/MailManager.h"
#include "social/RelationsManager.h"
#include "social/family/FamilyManager.h"
#include "social/family/warehouse/FamilyWareHouseProtoDispatcher.h"
#include "social/team/TeamProtocol.h"
#include "tasks/TaskManager.h"
#include "tools/DebugEditor.h"
#include "world/npc/NpcProtocol.h"
#include "world/objects/ObjProtocol.h"
#include "world/player/OwnPlayerRecords.h"
#include "world/player/PlayerProtocol.h"

namespace {

using enum S2CProto;
namespace K = Kprotocol;

// Registers readers in one of four ways: the raw body, a parsed message, a pooled message, or a
// pooled message that must not be empty. The handlers it registers capture at most the reader and
// never the table itself, so a `Table` may go away as soon as registration is done.
class Table {
public:
    // Keeps only a reference, so the handler registry must outlive the table.
    explicit Table(DovGameServerProtocolHandler& handlers) : mHandlers(handlers) {}

    template <class Reader>
    void Raw(S2CProto id, Reader reader) {
        // The other ways of registering end here too, so each handler finally takes a `ByteView`.
        // Used directly, it suits records whose reader takes the body apart itself.
        mHandlers.AddHandler(id, reader);
    }

    template <class T, class Reader>
    void Message(S2CProto id, Reader reader) {
        // The reader is captured by value, because the handler runs long after this call has
        // returned. What `Read` returns lives until the end of this expression, so the message may
        // be used only while the reader runs.
        Raw(id, [reader](ByteView body) { reader(*ProtoFactory::Read<T>(body)); });
    }

    /// For messages that come often. The reader is named when compiling, so that its record is handed over by plain
    /// calls.
    template <class T, auto Reader, class... KeptChildren>
    void Pooled(S2CProto id) {
        using Pool = ProtoPoolBase<T, KeptChildren...>;
        // The reader is part of the function's type arguments, so the handler is a plain function
        // address and captures nothing. That is why a reader given to `Pooled` must be known when
        // compiling, and a capturing lambda will not do.
        Raw(id, &Pool::template ReadWith<Reader>);
        // The pool is filed under the message type, not under the record's id. Two ids that carry
        // the same type therefore share one entry, and a type needs to be pooled only once.
        ProtoFactory::AddProtoPool(typeid(T), std::make_unique<Pool>());
    }

    /// For a pooled message that is never empty on the wire, where an empty body would read as a message of zeros.
    template <class T, class Reader>
    void PooledNonEmpty(S2CProto id, Reader reader) {
        Raw(id, [reader](ByteView body) {
            // Protobuf parses zero bytes without complaint into a message of default values, so
            // the check has to come before `Read`. The throw keeps the reader from running for
            // this record.
            if (body.empty()) throw FormatError("The record has an empty body.");
            reader(*ProtoFactory::Read<T>(body));
        });
        ProtoFactory::AddProtoPool(typeid(T), std::make_unique<ProtoPoolBase<T>>());
    }

private:
    DovGameServerProtocolHandler& mHandlers;
};

// The number is cast as it comes: one that has no name in `ShutdownReason` is passed on unchanged.
void OnShutDownReason(const K::SHUTDOWNREASON& notice) {
    ReconnectManager::Instance().SetShutDownReason(static_cast<ShutdownReason>(notice.reason()));
}

void OnSwitchServerMsg(const K::NOTIFY_PLAYER_EXCHANGE& notice) {
    // An address or port of zero means there is nowhere to go, and the notice is dropped quietly.
    // A missing ticket, by contrast, is an error, but only once there is an address.
    if (notice.ip_addr() == 0 || notice.port() == 0) return;
    if (!notice.has_guid()) throw FormatError("The server switch has no ticket.");
    // Converted before the agent is touched, so that a port which does not fit 16 bits, such as
    // 70000, does not leave a new token behind with the old connection.
    const uint16_t port = CheckedCast<uint16_t>(notice.port());

    const Ref<DovNetAgent> agent = DovNetAgent::Instance();
    const auto& ticket = notice.guid();
    // Protobuf has no 16-bit integers, so the two middle parts of the GUID arrive wider and are
    // cut to their low 16 bits: 0x12345 would become 0x2345. The token must be stored before
    // `ConnectGameServer` is called, so that the new connection finds it.
    agent->GameServerToken = DovGuid{static_cast<uint32_t>(ticket.data1()), static_cast<uint16_t>(ticket.data2()),
                                     static_cast<uint16_t>(ticket.data3()), ToBytes(ticket.data4())};
    agent->ConnectGameServer(Socket::DottedAddress(notice.ip_addr()), port, true);
    // Comes last, so listeners already see the new token and the connect call has been made.
    Messenger<>::Broadcast(MessengerKeyDefine::Key_ExchangeServer);
}

// The record serves as a signal only, and its body is ignored.
void OnSyncPlayerEnd(ByteView) {
    KC2SSYNC_END answer;
    // `dwHwId1` carries the switching flag in this answer. It is read and sent before the
    // broadcast, so a listener that changes the flag, or sends records of its own, cannot alter or
    // overtake the answer.
    answer.dwHwId1 = GameManagers::isSwitchingServer;
    DovNetAgent::Instance()->Send(answer);
    Messenger<>::Broadcast(MessengerKeyDefine::Key_SyncPlayerEnd);
}

void OnServerScriptCall(const K::KSCRIPT_REMOTECALL& call) {
    // The size is narrowed from `size_t` with a check, so an oversized buffer cannot turn into a
    // negative length.
    LuaScriptMgr::OnServerCall(AsBytes(call.tbbuffer()), 0, CheckedCast<int32_t>(call.tbbuffer().size()));
}

// clang-format off
using PlayerRide = KeptChild<&K::PLAYER_SYNC::unsafe_arena_release_ride, &K::PLAYER_SYNC::unsafe_arena_set_allocated_ride>;
using PlayerMini = KeptChild<&K::PLAYER_NORMAL_SYNC_FIGHT::unsafe_arena_release_sync_mini, &K::PLAYER_NORMAL_SYNC_FIGHT::unsafe_arena_set_allocated_sync_mini>;
using NpcMini = KeptChild<&K::NPC_NORMAL_SYNC::unsafe_arena_release_sync_mini, &K::NPC_NORMAL_SYNC::unsafe_arena_set_allocated_sync_mini>;
using ItemPlace = KeptChild<&K::KITEM_SYNC::unsafe_arena_release_ext_info, &K::KITEM_SYNC::unsafe_arena_set_allocated_ext_info>;
using ItemView = KeptChild<&K::KITEM_SYNC::unsafe_arena_release_item_info, &K::KITEM_SYNC::unsafe_arena_set_allocated_item_info>;
using Attrib = KeptChild<&K::KSYNC_NPC_ATTRIB::unsafe_arena_release_attrib, &K::KSYNC_NPC_ATTRIB::unsafe_arena_set_allocated_attrib>;
using NpcRide = KeptChild<&K::NPC_FEATURE_SYNC::unsafe_arena_release_ride, &K::NPC_FEATURE_SYNC::unsafe_arena_set_allocated_ride>;

// Session records, among them the end of the login, server switches and script calls. The first
// two readers and those of script calls and the player sync are defined above.
void AddSession(Table& on) {
    on.Message<K::SHUTDOWNREASON>(s2c_shutdownreason, OnShutDownReason);
    on.Message<K::NOTIFY_PLAYER_EXCHANGE>(s2c_notifyplayerexchange, OnSwitchServerMsg);
    on.Raw(s2c_syncplayerend, OnSyncPlayerEnd);
    on.Pooled<K::PLAYER_LOGINEND, PlayerProtocol::OnPlayerLoginEnd>(s2c_playerloginend);
    on.Pooled<K::KSCRIPT_REMOTECALL, OnServerScriptCall>(s2c_scriptcall);
    // Hands the text of the message to the debug editor; the lambda picks out the one field that
    // is needed.
    on.Message<K::tagFormatMsg>(s2c_format_msg, [](auto& message) { DebugEditor::SendResult(message.buffer()); });
    on.Pooled<K::PLAYER_UISCRIPT_SYNC, UIProtocol::OnSync>(s2c_playeruiscript);
    on.Message<K::SHOW_MSG_SYNC>(s2c_msgshow, UIProtocol::OnMsgShow);
}

void AddMapAndObjects(Table& on) {
    // Pooled like the object records below, while the weather goes through plain `Message`.
    on.Pooled<K::WORLD_SYNC, LevelManager::OnSyncWorld>(s2c_syncworld);
    on.Message<K::SYNC_WEATHER>(s2c_changeweather, WeatherManager::OnSyncChangeWeather);
    on.Pooled<K::KOBJ_ADD_SYNC, ObjProtocol::OnSyncObjectAdd>(s2c_objadd);
    on.Pooled<K::KOBJ_STATE_SYNC, ObjProtocol::OnSyncObjectState>(s2c_syncobjstate);
    on.Pooled<K::KOBJ_REMOVE_SYNC, ObjProtocol::OnSyncObjectRemove>(s2c_objremove);
}

// Nearly all of these readers belong to `NpcProtocol`. When one message type serves several ids,
// the id alone decides which reader gets it, so the two must be changed together.
void AddEntities(Table& on) {
    on.Pooled<K::KNPC_SYNC, NpcProtocol::OnSyncNpc>(s2c_syncnpc);
    on.Pooled<K::NPC_NORMAL_SYNC_MINI, NpcProtocol::OnSyncNpcNormalMin>(s2c_syncnpcmin);
    // `NpcMini` pairs the protobuf call that takes `sync_mini` out of its parent with the one that
    // puts it back, neither of which copies. It lets the pool hold on to the child separately; the
    // same goes for `NpcRide` and `Attrib` below. A kept child must belong to the very message
    // type that is pooled.
    on.Pooled<K::NPC_NORMAL_SYNC, NpcProtocol::OnSyncNpcNormal, NpcMini>(s2c_syncnpcmin2);
    on.Pooled<K::NPC_REQUEST_FAIL, NpcProtocol::OnRequestNpcFail>(s2c_requestnpcfail);
    on.Pooled<K::NPC_REMOVE_SYNC, NpcProtocol::OnRemoveNpc>(s2c_npcremove);
    on.Pooled<K::NPC_RUN_SYNC, NpcProtocol::OnNpcRun>(s2c_npcrun);
    // Same message type as `s2c_npcrun`, but a different reader: here the run belongs to a skill.
    // Its pool is filed by the line above, so this one needs none of its own.
    on.Message<K::NPC_RUN_SYNC>(s2c_npcskillrun, NpcProtocol::OnNpcSkillRun);
    on.Pooled<K::NPC_POS_SYNC, NpcProtocol::OnNpcPos>(s2c_npcpos);
    on.Pooled<K::NPC_ANIM_SYNC, NpcProtocol::OnDoAnim>(s2c_npc_anim);
    on.Pooled<K::NPC_NET_COMMAND, NpcProtocol::OnNetCommand>(s2c_npcnetcmd);
    on.Pooled<K::NPC_DEATH_SYNC, NpcProtocol::OnNpcDeath>(s2c_npcdeath);
    // An NPC message type whose reader is in `PlayerProtocol`, since the record tells of a
    // player's revival.
    on.Message<K::NPC_REVIVE_SYNC>(s2c_playerrevive, PlayerProtocol::OnPlayerRevive);
    on.Pooled<K::NPC_GOLD_CHANGE_SYNC, NpcProtocol::OnNpcGoldChange>(s2c_npcgoldchange);
    on.Pooled<K::NPC_FEATURE_SYNC, NpcProtocol::OnNpcFeatureSync, NpcRide>(s2c_npcfeaturesync);
    on.Message<K::KNPC_DEFENSE_STATE>(s2c_npcdefensestate, NpcProtocol::OnDefenseState);
    on.Pooled<K::KSYNC_NPC_ATTRIB, NpcProtocol::OnSyncNpcAttrib, Attrib>(s2c_npcattrib);
    on.Message<K::S2C_NPC_CHAT_SYNC>(s2c_npcchat, NpcProtocol::OnNpcChat);
    on.Message<K::KNPC_SYNC_SCALE>(s2c_sync_npc_scale, NpcProtocol::OnSyncNpcScale);
}

void AddCombat(Table& on) {
    // `NPC_SKILL_SYNC` comes under two ids. The next line files the pool for the type, and the two
    // readers stay apart because each is bound to its own id.
    on.Message<K::NPC_SKILL_SYNC>(s2c_skillcast, NpcProtocol::OnSkillCast);
    on.Pooled<K::NPC_SKILL_SYNC, NpcProtocol::OnDirectCastSkill>(s2c_castskilldirectly);
    on.Pooled<K::KNPC_SYNC_FLYCHAR, NpcProtocol::OnNpcFlyChar>(s2c_npc_flychar);
    on.Pooled<K::KNPC_STATE_PROTOCOL, NpcProtocol::OnRecvSpecialState>(s2c_npcspecialstate);
    on.Pooled<K::NPC_SYNC_STATEINFO, NpcProtocol::OnUpdateNpcState>(s2c_syncnpcstate);
    on.Pooled<K::STATE_EFFECT_SYNC, NpcProtocol::OnSyncStateEffect>(s2c_syncstateeffect);
    // Given the raw body, so the choice of message type is left to the reader.
    on.Raw(s2c_fightskill_extend, FightSkillProtocol::OnFightSkillExtend);
}

void AddPlayers(Table& on) {
    // `PlayerRide` names the `ride` child, and `PlayerMini` below names `sync_mini`. Each pair of
    // calls is bound to its parent's class, so the NPC versions cannot be used here, although the
    // fields have the same names.
    on.Pooled<K::PLAYER_SYNC, PlayerProtocol::OnSyncPlayer, PlayerRide>(s2c_syncplayer);
    on.Pooled<K::PLAYER_NORMAL_SYNC_MINI, PlayerProtocol::OnSyncPlayerMin>(s2c_syncplayermin);
    on.Pooled<K::PLAYER_NORMAL_SYNC_FIGHT, PlayerProtocol::OnSyncPlayerFight, PlayerMini>(s2c_syncplayermin2);
    on.Pooled<K::PLAYER_FEATURE_SYNC, PlayerProtocol::OnSyncPlayerFeature>(s2c_playerfeaturesync);
    on.Message<K::S2C_ITEM_RIDE>(s2c_itemride, PlayerProtocol::OnSyncItemRide);
    on.Message<K::KQueryInteractionInfoResult>(s2c_queryinteractioninfo, OwnPlayerRecords::OnQueryPlayerInteractInfo);
    on.Raw(s2c_playerprofile, OwnPlayerRecords::OnPlayerProfile);
    // The lambda asks for the instance each time a record arrives, so registering the table does
    // not create the manager. The other lambdas that call `Instance()` work the same way.
    on.Raw(s2c_multippl, [](ByteView body) { MutiPlayerMount::Instance().ProtoProcess(body); });
}

// Records about the player's own character. Those that go through `Raw` leave the parsing to their
// reader.
void AddOwnCharacter(Table& on) {
    on.Pooled<K::CURPLAYER_SYNC, PlayerProtocol::OnSyncCurPlayer>(s2c_synccurplayer);
    on.Message<K::CURPLAYER_NORMAL_SYNC>(s2c_synccurplayernormal, PlayerProtocol::OnSyncCurPlayerNormal);
    on.Pooled<K::NPC_PLAYER_TYPE_NORMAL_SYNC, PlayerProtocol::OnSyncNpcMinPlayer>(s2c_syncnpcminplayer);
    on.Message<K::PLAYER_LEVELUP_SYNC>(s2c_playerlevelup, PlayerProtocol::OnSyncLevelUp);
    on.Pooled<K::KPLAYER_EXP_SYNC, PlayerProtocol::OnSyncPlayerExp>(s2c_playerexp);
    on.Message<K::KPLAYER_POTENTIAL_ASSIGN>(s2c_playerassignpotential, PlayerProtocol::OnPlayerAssignPotential);
    on.Message<K::NOTIFY_CLIENT>(s2c_notify, PlayerProtocol::OnSyncNotify);
    on.Raw(s2c_synplayer_extend, PlayerProtocol::OnSyncPlayerData);
    on.Message<K::KPLAYER_LOCKCODE>(s2c_lockcode, PlayerProtocol::OnLockCode);
    on.Raw(s2c_playertitle_extend, PlayerProtocol::OnPlayerTitleExtend);
    // This line and the next share a message type and differ only in the id and the reader, so
    // swapping the two ids would still compile.
    on.Message<K::PLAYER_SNYC_SIMPLE_INFO>(s2c_syncplayermakepoint, PlayerProtocol::s2cSyncPlayerMakePoint);
    on.Message<K::PLAYER_SNYC_SIMPLE_INFO>(s2c_syncplayermakepointex, PlayerProtocol::s2cSyncPlayerMakePointEx);
    on.Message<K::KSYNC_PLAYER_VALUE>(s2c_SyncPlayer_Value, PlayerProtocol::OnSyncPlayerValue);
    on.Message<K::PK_VALUE_SYNC>(s2c_pksyncpkvalue, PlayerProtocol::OnSyncPlayerPKValue);
}

void AddTasks(Table& on) {
    // Task values are state that the client keeps, so a body of zeros taken at face value could
    // overwrite real progress. Both the single value and the full list therefore refuse an empty
    // body.
    on.PooledNonEmpty<K::PLAYER_TASKVALUE_SYNC>(s2c_syncplayertaskvalue, OwnPlayerRecords::OnSyncTaskValue);
    on.PooledNonEmpty<K::PLAYER_ALL_TASKVALUE_SYNC>(s2c_syncplayeralltaskvalue, OwnPlayerRecords::OnSyncAllTaskValue);
    on.Raw(s2c_taskextend, [](ByteView body) { TaskManager::Instance().ProtoProcess(body); });
    on.Raw(s2c_adventure, [](ByteView body) { AdventureManager::Instance().ProtoProcess(body); });
}

void AddItems(Table& on) {
    // The one record with two kept children: `ext_info` and `item_info` are each given their own
    // pair of release and set calls.
    on.Pooled<K::KITEM_SYNC, ItemProtocol::OnSyncItem, ItemPlace, ItemView>(s2c_syncitem);
    on.Pooled<K::KITEM_COUNT_SYNC, ItemProtocol::OnSyncItemCount>(s2c_itemcountsync);
    on.Pooled<K::KITEM_REMOVE_SYNC, ItemProtocol::OnRemoveItem>(s2c_removeitem);
    on.Pooled<K::KITEM_S2C_SWITCH_SYNC, ItemProtocol::OnItemSwitch>(s2c_switchitem);
    on.Message<K::KPLAYER_USEITEM_RESULT>(s2c_useitem_result, ItemProtocol::OnUseItemResult);
    // Bag size and, further down, the coins go to `OwnPlayerRecords`, not to the item readers.
    on.Message<K::KITEM_ROOM_RESIZE>(s2c_roomresize, OwnPlayerRecords::RoomSizeBag);
    on.Message<K::S2C_ITEM_DURABILITY_CHANGE>(s2c_itemdurabilitychange, ItemProtocol::OnItemChangeDurability);
    on.Message<K::ITEM_STATE_SYNC>(s2c_syncitem_state, ItemProtocol::OnSyncItemState);
    on.Message<K::KITEM_S2C_ENHANCE_RESULT_SYNC>(s2c_enhance_result, PlayerItem::S2CEnhanceResult);
    on.Message<K::KITEM_S2C_BREAKUP_RESULT_SYNC>(s2c_breakup_result, PlayerItem::S2CBreakUpResult);
    on.Message<K::QuickUpgradePriceResponseGemProtocol>(s2c_gem, ItemProtocol::OnGemMsg);
    on.Message<K::KITEM_JBCOIN_SYC>(s2c_syncjbcoin, OwnPlayerRecords::OnS2CSendCoin);
    on.Raw(s2c_lifeskill_extend, [](ByteView body) { RecipeManager::Instance().ProtocolProcess(body); });
}

void AddTrade(Table& on) {
    // All mall records arrive under this one id, and the dispatcher sorts them out from the raw
    // body.
    on.Raw(s2c_mall, MallProtoDispatcher::DispatchProto);
    // A market page comes whole, and each of its offers carries a view of its goods: pooled, they keep their parts.
    ProtoFactory::AddProtoPool(typeid(K::QueryCommoditiesResponse), std::make_unique<ProtoPoolBase<K::QueryCommoditiesResponse>>());
    // Like its neighbours, this type has no id of its own in the table, so `Pooled`, which binds a
    // reader to an id, does not fit. The pool is filed directly under the type instead.
    ProtoFactory::AddProtoPool(typeid(K::QuerySelfFavoriteCommoditiesResponse), std::make_unique<ProtoPoolBase<K::QuerySelfFavoriteCommoditiesResponse>>());
    ProtoFactory::AddProtoPool(typeid(K::KVIEWITEMINFO), std::make_unique<ProtoPoolBase<K::KVIEWITEMINFO>>());
    on.Raw(s2c_ibshop, IBShopManager::ProcessProtocol);
    on.Raw(s2c_auction, AuctionManager::OnAuction);
}

void AddSocial(Table& on) {
    // One id covers the whole family of chat records. The two pools below are filed by type for
    // the messages inside it, as was done for the market pages.
    on.Raw(s2c_extendchat, ChatProtocol::OnExtendChat);
    // Chat lines come often, and at times in floods.
    ProtoFactory::AddProtoPool(typeid(K::CHAT_CHANNELCHAT_SYNC), std::make_unique<ProtoPoolBase<K::CHAT_CHANNELCHAT_SYNC>>());
    ProtoFactory::AddProtoPool(typeid(K::CHAT_SOMEONECHAT_SYNC), std::make_unique<ProtoPoolBase<K::CHAT_SOMEONECHAT_SYNC>>());
    on.Raw(s2c_team, TeamProtocol::ProcessTeamMsg);
    on.Raw(s2c_playerrelation, Relations::RelationsManager::ProtocolProcess);
    on.Raw(s2c_mail, [](ByteView body) { MailManager::Instance().ProtoProcess(body); });
    // A static function can be registered as it is; mail, whose `ProtoProcess` is called on the
    // instance, needs a lambda.
    on.Raw(s2c_family, FamilyManager::OnGameserverProtocol);
    on.Raw(s2c_family_warehouse, FamilyWareHouseProtoDispatcher::DispatchProto);
}
// clang-format on

}  // namespace

// Fills this handler's registry by running the groups one after another. No id appears in two
// groups, so their order does not decide which reader wins.
void DovGameServerProtocolHandler::Initialize() {
    Table table(*this);
    // The list is deduced from its elements, so each group must have the same signature,
    // `void(Table&)`. A new group has to be named here too, or its records will have no reader.
    for (const auto add : {AddSession, AddMapAndObjects, AddEntities, AddCombat, AddPlayers, AddOwnCharacter, AddTasks,
                           AddItems, AddTrade, AddSocial})
        add(table);
}
