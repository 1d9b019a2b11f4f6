/*
 * Turns the server's messages into changes on entities, on `Player::me()` and on the managers, and
 * broadcasts events for the rest of the client. Values are stored before the event that announces
 * them, so listeners read the new state. `OnSyncCurPlayer` puts an attached record behind
 * `Player::me()`, and the handlers for the own player work on whatever stands there. A look
 * arrives with the full sync or the feature sync, while a fight sync brings just a counter that
 * shows when to ask for it.
 */
#include "world/player/PlayerProtocol.h"

#include "activities/titles/PlayerTitle.h"
#include "activities/titles/TitleSetting.h"
#include "base/Log.h"
#include "core/GameUtils.h"
#include "core/Messenger.h"
#include "core/MessengerKeyDefine.h"
#include "core/defines/ClientHooks.h"
#include "core/defines/GameDefine.h"
#include "items/ItemManager.h"
#include "lua/LuaScriptMgr.h"
#include "map/LevelManager.h"
#include "map/camera/GameCameraMgr.h"
#include "net/DovNetAgent.h"
#include "net/ProtocolFuns.h"
#include "net/records/WorldRecords.h"
#include "proto/kprotocol.pb.h"
#include "social/SwornFriend.h"
#include "ui/UIManager.h"
#include "world/WorldEvents.h"
#include "world/npc/Npc.h"
#include "world/npc/NpcFeature.h"
#include "world/npc/NpcManager.h"
#include "world/player/Player.h"
#include "world/player/PlayerManager.h"

namespace K = Kprotocol;
namespace Event = MessengerKeyDefine;

namespace {

Ref<Npc> NpcById(uint32_t id) { return NpcManager::Instance().GetNpc(id); }

void TakeSeat(Npc& npc, const K::PLAYER_RIDE_HORSE_SYNC& ride) {
    npc.SetMultiRideData({static_cast<uint8_t>(ride.ride_pos()), ride.driver_id()});
}

void TakeLook(Npc& npc, const auto& message) {
    npc.npcFeature->SetBaseFeatureInfoFrom(message);
    npc.npcFeature->SetNpcResBaseForm(message);
}

void TakeSwornData(SwornFriend& sworn, const K::PLAYER_SYNC& message) {
    sworn.SetIdAndName(message.sworn_name_id(), message.sworn_name());
    sworn.SetLoyaltyValue(message.sworn_loyalty());
    sworn.SetPosition(message.sworn_position());
    sworn.SetSwornTitleEquipState(message.sworn_equip());
    sworn.SetNickName(message.sworn_nick_name());
}

/// Whether the value is a new one.
template <class T>
bool Take(T& field, std::type_identity_t<T> value) {
    // The exchange stores the new value and gives back the old one: 3 meeting 5 leaves 5 and gives
    // true, and a second 5 gives false.
    return std::exchange(field, value) != value;
}

// Returns the entity so that `OnSyncPlayerFight` can go on with it, or null when the id is
// unknown. However many values differ, a single broadcast follows once they are stored.
Ref<Npc> _OnSyncPlayerMin(const K::PLAYER_NORMAL_SYNC_MINI& message) {
    const Ref<Npc> npc = NpcById(message.id());
    if (!npc) return nullptr;

    const auto modeType = static_cast<FightModeType>(message.fight_mode_type());
    bool changed = npc->fightModeType != modeType;
    if (changed) npc->SetFightModeType(modeType, npc->IsMainPlayer());
    // `|=` evaluates its right side even when a change was found already; `||` would skip the
    // later calls and leave their fields old.
    changed |= Take(npc->fightMode, message.fight_mode());
    if (!npc->IsMainPlayer()) changed |= Take(npc->level, message.level());
    npc->teamState = static_cast<enumPLAYER_TEAM_STATE>(message.team_state());
    changed |= Take(npc->teamId, message.team_id());
    changed |= Take(npc->FamilyId, message.family_id());

    if (changed) {
        Messenger<Ref<Npc>>::Broadcast(Event::Key_NpcFightModeChange, npc);
        NpcManager::Instance().CheckPetFightMode(npc->ownerId);
    }
    return npc;
}

/// The client is trusted with its own position, unless it is far off or has been told to expect a move.
void Correct(Npc& own, Vector3 target) {
    // One message uses up the forced move: it places the entity whatever that is doing, then
    // clears the flag, so the next message goes through the range check again.
    if (own.IsForceSyncPos()) {
        own.SetPosition(target);
        own.ForceSyncPos(false);
    } else if (own.doing == NPC_DOING::do_stand || own.doing == NPC_DOING::do_run) {
        // The own height is zeroed before measuring, so (10, 7, 20) counts as (10, 0, 20). A
        // distance exactly at the range still leaves the entity where it is.
        if (glm::distance(own.GetPosition() * Vector3(1, 0, 1), target) > GameDefine::CORRECT_SYNC_RANGE)
            own.SetPosition(target);
    }
}

}  // namespace

void PlayerProtocol::OnSyncPlayer(const K::PLAYER_SYNC& message) {
    const Ref<Npc> npc = NpcById(message.id());
    if (!npc) return;

    npc->FamilyTiltle = message.family_tiltle();
    npc->FamilyId = message.familyid();
    npc->Emperor = message.emperor();
    // `Take` stands first so that the position is stored for other players too; behind
    // `IsMainPlayer` it would be skipped for them.
    if (Take(npc->CampPos, message.camp_position()) && npc->IsMainPlayer())
        Messenger<>::Broadcast(Event::Key_PlayerCampPosChange);
    TakeSeat(*npc, message.ride());
    npc->SetRideHorse(static_cast<emRIDEMODE>(message.ride().ride_mode()));
    npc->hudTitleId = TitleSetting::MakeAndCheckTitleId(static_cast<uint8_t>(message.cur_player_title_genre()),
                                                        static_cast<uint8_t>(message.cur_player_title_detail_type()),
                                                        static_cast<uint8_t>(message.cur_player_title_level()));
    TakeLook(*npc, message);
    npc->honorLevel = message.honor_level();
    npc->nobilityLevel = message.nobility_level();
    npc->RoleId = message.role_id();
    npc->MedalId = message.medal_id();
    // Has to be compared before `TakeSwornData` overwrites the old position.
    const bool hasNewSwornPosition = npc->SwornData->SwornPosition() != message.sworn_position();
    TakeSwornData(*npc->SwornData, message);

    Messenger<Ref<Npc>>::Broadcast(Event::Key_SyncPlayer, npc);
    if (!npc->IsMainPlayer()) return;
    if (hasNewSwornPosition) Messenger<>::Broadcast(Event::Key_SwornDataChange);
    Messenger<>::Broadcast(Event::Key_SyncPlayerSelf);
}

void PlayerProtocol::OnSyncPlayerMin(const K::PLAYER_NORMAL_SYNC_MINI& message) { _OnSyncPlayerMin(message); }

void PlayerProtocol::OnSyncPlayerFight(const K::PLAYER_NORMAL_SYNC_FIGHT& message) {
    const Ref<Npc> npc = _OnSyncPlayerMin(message.sync_mini());
    if (!npc || npc->IsMainPlayer() || npc->optimizeFlag < 1) return;
    // Equal counters mean that there is no new look to fetch. With 4 stored and 5 in the message
    // the look is requested, and the entry in `NpcManager` keeps later fight syncs from asking
    // again while it stands.
    if (npc->changeFeatureCount == static_cast<int32_t>(message.change_feature_count())) return;

    NpcManager& npcs = NpcManager::Instance();
    if (npcs.IsNpcRequestExist(npc->id)) return;
    ProtocolFuns::RequestNpcFeature(npc->id);
    npcs.InsertNpcRequest(npc->id);
}

void PlayerProtocol::OnSyncPlayerFeature(const K::PLAYER_FEATURE_SYNC& message) {
    const Ref<Npc> npc = NpcById(message.npc_id());
    if (!npc) return;
    TakeLook(*npc, message);
    const Ref<NpcFeature>& look = npc->npcFeature;
    if ((npc->IsInDisguise() || npc->IsInCollect()) && look->m_nNpcTemplateId > 0)
        look->GetNpcAllPartRes(look, npc->sex);
}

void PlayerProtocol::OnSyncItemRide(const K::S2C_ITEM_RIDE& message) {
    // The counter wraps so that it stays comparable with the one in `OnSyncPlayerFight`: 7 becomes
    // 8, and 255 becomes 0.
    constexpr int32_t kFeatureCountRange = 256;
    // The message names a player, not an entity, so the id is translated first; a player without a
    // record gives 0.
    const Ref<Npc> npc = NpcById(PlayerManager::Instance().SearchInPlayerID(message.player_id()));
    const auto mode = static_cast<emRIDEMODE>(message.ride().ride_mode());
    if (!npc || npc->GetRideMode() == mode) return;

    if (npc->IsMainPlayer()) {
        Player::me()->DoRideHorse(mode);
    } else {
        npc->SetRideHorse(mode);
        // The server has counted this change too, so there is no need to ask for the look.
        npc->changeFeatureCount = (npc->changeFeatureCount + 1) % kFeatureCountRange;
    }
    TakeSeat(*npc, message.ride());
}

void PlayerProtocol::OnPlayerRevive(const K::NPC_REVIVE_SYNC& message) {
    const Ref<Npc> npc = NpcById(message.npc_id());
    if (!npc) return;
    npc->SetCurrentLife(message.life());
    npc->DoRevive();
}

void PlayerProtocol::OnSyncCurPlayer(const K::CURPLAYER_SYNC& message) {
    const Ref<Npc> npc = NpcById(message.id());
    if (npc) {
        ItemManager::Instance().Clear();
        // `SetMe` has to come before the sheet is applied below, since it swaps the record behind
        // `Player::me()`; the sheet would otherwise land on the previous one. It throws when the
        // entity's owner has no attached record.
        PlayerManager::Instance().SetMe(npc->ownerId);
        if (const auto init = LuaScriptMgr::GetLuaMemberInPath<LuaFunction>("_LuaPlayer.Init")) init->Call();
    }
    // Reached for an unknown entity as well: the tips close and the sheet goes to the current
    // `Player::me()`, but the event is held back.
    UIManager::CloseConnectTips();
    Player::me()->S2CSyncCurPlayer(message);
    if (npc) Messenger<>::Broadcast(Event::Key_OnSyncCurPlayer);
}

void PlayerProtocol::OnPlayerLoginEnd(const K::PLAYER_LOGINEND& message) {
    // A reconnection is settled first, whatever the type. Otherwise the types below `normal`
    // finish a login, and `normal` and above finish a server switch.
    if (Hooks().isReconnecting()) return Hooks().reconnectEnd();
    if (message.type() < K::PLAYER_LOGINEND::normal) return Messenger<>::Broadcast(Event::Key_PlayerLoginEnd);

    // This only logs, and the event still follows. A type without a name in the enum is logged as
    // its number.
    if (!Hooks().isUIMainInit()) {
        const std::string& name = K::PLAYER_LOGINEND::EndType_Name(message.type());
        Log::Error("server login state error:{0}", name.empty() ? ToText(message.type()) : name);
    }
    Messenger<>::Broadcast(Event::Key_ExchangeServerOver);
}

void PlayerProtocol::OnSyncNpcMinPlayer(const K::NPC_PLAYER_TYPE_NORMAL_SYNC& message) {
    const Vector3 target = GameUtils::ServerToEnginePosition(message.mpsx(), message.mpsy(), 0.0f);
    const Ref<Npc> own = Player::me()->npc;
    if (own) Correct(*own, target);

    LevelManager& level = LevelManager::Instance();
    // The rest runs once for each time the flag is set. The position is then set without the range
    // check, because `Correct` may have left a small difference. With no own entity, the camera
    // and the event are still handled.
    if (!level.playerNewWorld) return;
    GameCameraMgr::Instance().AjustCameraConfigByMap();
    level.playerNewWorld = false;
    if (own) {
        own->SetPosition(target);
        own->DoStand(true);
    }
    Messenger<>::Broadcast(Event::Key_PlayerBaseInfoReset);
}

void PlayerProtocol::OnSyncCurPlayerNormal(const K::CURPLAYER_NORMAL_SYNC& message) {
    const Ref<Npc> own = Player::me()->npc;
    if (!own) return;
    own->SetCurrentLife(message.life());
    own->currentMana = message.mana();
    own->currentStamina = message.stamina();
}

void PlayerProtocol::OnLockCode(const K::KPLAYER_LOCKCODE& message) {
    KPLAYER_LOCKCODE answer;
    answer.dwLockCode = message.lock_code();
    DovNetAgent::Instance()->Send(answer);
}

void PlayerProtocol::OnSyncPlayerExp(const K::KPLAYER_EXP_SYNC& message) { Player::me()->S2CSetExp(message); }

void PlayerProtocol::OnPlayerAssignPotential(const K::KPLAYER_POTENTIAL_ASSIGN& message) {
    // A missing entity is an error here, whereas the life and PK messages are dropped without one.
    if (!Player::me()->npc) throw StateError("There is no own player to take the potential.");
    Player::me()->AssignPotential(
        static_cast<int16_t>(message.strength_assign()), static_cast<int16_t>(message.dexterity_assign()),
        static_cast<int16_t>(message.vitality_assign()), static_cast<int16_t>(message.energy_assign()), false);
}

void PlayerProtocol::OnSyncLevelUp(const K::PLAYER_LEVELUP_SYNC& message) { Player::me()->LevelUp(message.level()); }

void PlayerProtocol::OnSyncPlayerPKValue(const K::PK_VALUE_SYNC& message) {
    const Ref<Npc> own = Player::me()->npc;
    if (!own) return;
    own->PKValue = message.pkvalue();
    Messenger<>::Broadcast("ChangePlayerPKValueInfo");
}

void PlayerProtocol::OnSyncNotify(const K::NOTIFY_CLIENT& message) {
    const auto type = static_cast<S2C_NOTIFY_TYPE>(message.notify_type());
    // The first type hands its value to `ChangeBattlePoint`, the second overwrites the points
    // directly, and other types have no effect.
    if (type == S2C_NOTIFY_TYPE::enumSNT_CHANGEABILITY) Player::me()->ChangeBattlePoint(message.param(), true);
    if (type == S2C_NOTIFY_TYPE::enumSNT_CURABILITY) Player::me()->curBattlePoint = message.param();
}

void PlayerProtocol::s2cSyncPlayerMakePoint(const K::PLAYER_SNYC_SIMPLE_INFO& message) {
    Player::me()->S2CSyncMakePoint(message);
}

void PlayerProtocol::s2cSyncPlayerMakePointEx(const K::PLAYER_SNYC_SIMPLE_INFO& message) {
    Player::me()->S2CSyncMakePointEx(message);
}

void PlayerProtocol::OnSyncPlayerValue(const K::KSYNC_PLAYER_VALUE& message) {
    Player::me()->SetSyncPlayerValue(message);
}
void PlayerProtocol::OnPlayerTitleExtend(ByteView body) { Player::me()->mTitle->ProtocolProcess(body); }
// The body goes on with its sub-id still in front, which `ProtoProcess` needs to choose the
// handler.
void PlayerProtocol::OnSyncPlayerData(ByteView body) { PlayerManager::Instance().ProtoProcess(body); }
