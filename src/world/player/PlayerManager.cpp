/*
 * Lends each attached player a pooled record, entered in two dictionaries that are filled and
 * emptied together. `SetMe` then points `Player::me()` at one of those records, so it has to
 * follow `AttachPlayer` for that id. Extension messages go from `ProtoProcess` through a table of
 * sub-ids, filled by `InitHandlers`, to small functions that work on `Player::me()` or on an
 * entity named in the message. Events subscribed in `InitMgr` stop or pause the automatic modes,
 * and the fixed update pushes positions to the shader globals.
 */
#include "world/player/PlayerManager.h"

#include "activities/cards/PlayerCard.h"
#include "activities/pets/PlayerPets.h"
#include "actors/GameActor.h"
#include "engine/render/shaders/Shader.h"
#include "items/wardrobe/PlayerWardrobe.h"
#include "map/autoplay/AutoCollectManager.h"
#include "map/autoplay/AutoFightManager.h"
#include "map/autoplay/AutoHuBiaoManager.h"
#include "map/autoplay/AutoPathManager.h"
#include "map/autoplay/AutoTaskManager.h"
#include "net/ProtoFactory.h"
#include "proto/kprotocol.pb.h"
#include "social/team/TeamFollowBattle.h"
#include "world/WorldEvents.h"
#include "world/npc/Npc.h"
#include "world/npc/NpcManager.h"
#include "world/player/Player.h"
#include "world/player/PlayerAnger.h"

namespace {

constexpr const char* kStoppedByUser = "User";

void Process_S2CRemainPotential(ByteView body) {
    Player::me()->mRemainPotential =
        ProtoFactory::Read<Kprotocol::KPLAYER_SYNCREMAINPOTENTIAL>(body)->remain_potential();
}

// The level belongs to whichever entity the message names, and is stored before the broadcast so
// that listeners read the new one. A message about an entity that `NpcManager` doesn't have is
// dropped.
void Process_S2CHonorLevel(ByteView body) {
    const auto sync = ProtoFactory::Read<Kprotocol::KPLAYER_SYNC_HONOR_LEVEL>(body);
    const Ref<Npc> npc = NpcManager::Instance().GetNpc(sync->npc_id());
    if (!npc) return;
    npc->honorLevel = sync->honor_level();
    Messenger<Ref<Npc>>::Broadcast(MessengerKeyDefine::Key_UpdateABTitle, npc);
}

void Process_S2CAutoCastData(ByteView body) {
    const auto effect = ProtoFactory::Read<Kprotocol::KPLAYER_SYNCAUTOSKILLDATA>(body);
    Player::me()->npc->AddStateGraphicsNode(effect->state_graphics_id(), effect->time(), effect->time(), 0);
}

void Process_S2CFlyPath(ByteView body) {
    const auto flight = ProtoFactory::Read<Kprotocol::KPLAYER_SYNC_FLYPATH>(body);
    if (const Ref<Npc> npc = NpcManager::Instance().GetNpc(flight->npc_id()))
        npc->DoFlyPath(flight->fly_path(), flight->fly_time());
}

void Process_S2CReduceAttrib(ByteView body) {
    Player::me()->npc->ReuceAttribInBattle(ProtoFactory::Read<Kprotocol::KREDUCEATTRIB_PROTOCOL>(body)->percent());
}

void Process_S2CWardrobeInfo(ByteView body) { Player::me()->mWardrobe->ProtocolProcess(body); }
void Process_S2CCardInfo(ByteView body) { Player::me()->mCard->ProtocolProcess(body); }
void Process_S2CPetInfo(ByteView body) { Player::me()->mPets->ProtocolProcess(body); }
void Process_S2CAngerInfo(ByteView body) { Player::me()->mAnger->ProtocolProcess(body); }

}  // namespace

bool PlayerManager::InitMgr() {
    namespace Event = MessengerKeyDefine;
    // This event's flag decides whether fighting ends as well. Moving ends the rest but just
    // pauses fighting, and using a skill only pauses.
    mSubscriptions.Add<bool>(Event::Key_StopMainPlayerAI, {this, &PlayerManager::OnStopMainPlayerAI});
    mSubscriptions.Add<>(Event::Key_MainPlayerMove, {this, &PlayerManager::OnMainPlayerMove});
    mSubscriptions.Add<>(Event::Key_MainPlayerUseSkill, {this, &PlayerManager::OnStopAutoForSeconds});
    mSubscriptions.Add<>("StopAutoPath", [] { Player::me()->StopAutoPath(kStoppedByUser); });
    InitHandlers();
    return true;
}

void PlayerManager::InitHandlers() {
    using enum KE_PLAYER_PROTOCOL;
    AddHandler(emPLAYER_S2C_REMAINPOTENTIAL, Process_S2CRemainPotential);
    AddHandler(emPLAYER_S2C_NPC_HONOR_LEVEL, Process_S2CHonorLevel);
    AddHandler(emPLAYER_S2C_AUTOCASTSKILL, Process_S2CAutoCastData);
    AddHandler(emPLAYER_S2C_WARDROBE, Process_S2CWardrobeInfo);
    AddHandler(emPLAYER_S2C_NPC_MOVE_AREA, Process_S2CFlyPath);
    AddHandler(emPLAYER_S2C_CARD, Process_S2CCardInfo);
    AddHandler(emPLAYER_S2C_PET, Process_S2CPetInfo);
    AddHandler(emPLAYER_S2C_ANGER, Process_S2CAngerInfo);
    AddHandler(emPLAYER_S2C_REDUCEATTRIB, Process_S2CReduceAttrib);
}

void PlayerManager::AddHandler(KE_PLAYER_PROTOCOL subProtocol, Callback<ByteView> handler) {
    mPlayerDataProtocolHandler.Set(subProtocol, std::move(handler));
}

void PlayerManager::ProtoProcess(ByteView body) {
    const auto subProtocol = TakeSubId<KE_PLAYER_PROTOCOL>(body);
    mPlayerDataProtocolHandler.GetOr(subProtocol)(body);
}

void PlayerManager::AttachPlayer(uint32_t nNpcId, int32_t nPlayerId, const Ref<Npc>& npc) {
    // An id that is attached already is released first, so the two `Add` calls below meet no
    // existing key. If it was the own player's, `Player::me()` is a placeholder afterwards and
    // needs `SetMe` again.
    UnAttachPlayer(nPlayerId);
    const Ref<Player> player = CSPool<Player>::GetInstance().Spawn();
    player->id = nPlayerId;
    player->npc = npc;
    dicPlayers.Add(nPlayerId, player);
    dicPlayerId2NpcId.Add(nPlayerId, nNpcId);
}

void PlayerManager::UnAttachPlayer(int32_t nPlayerId) {
    // The local reference keeps the record alive after both dictionaries drop it, until it goes
    // back to the pool. An id without a record changes nothing, which lets `AttachPlayer` call
    // this for a new player.
    const Ref<Player> player = GetPlayer(nPlayerId);
    if (!player) return;
    dicPlayers.Remove(nPlayerId);
    dicPlayerId2NpcId.Remove(nPlayerId);
    // The pool will lend the record to someone else.
    if (player == Player::me()) Player::me() = New<Player>();
    CSPool<Player>::GetInstance().Despawn(player);
}

void PlayerManager::SetMe(int32_t nPlayerId) {
    // The lookup comes first, so an unknown id throws before the scene object is touched. The
    // entity must have its actor by now, as the tag and name go on the object that owns it.
    Player::me() = dicPlayers[nPlayerId];
    const Ref<SceneObject> body = Player::me()->npc->actor->Owner();
    body->SetTag("Player");
    body->SetName("MainPlayer");
}

int32_t PlayerManager::SearchInNpcId(uint32_t nNpcId) const {
    // The dictionary is keyed by player id, so the way back is a scan through the entries.
    for (const auto& [playerId, npcId] : dicPlayerId2NpcId)
        if (npcId == nNpcId) return playerId;
    return 0;
}

void PlayerManager::OnLogout() {
    for (const int32_t playerId : dicPlayers.Keys()) UnAttachPlayer(playerId);
    // The placeholder may have taken records too.
    Player::me() = New<Player>();
    mDataMonitor.Clear();
}

void PlayerManager::FixedUpdate() {
    mDataMonitor.FixedUpdate();
    PublishPositions();
}

void PlayerManager::PublishPositions() {
    int32_t count = 0;
    for (const auto& [playerId, player] : dicPlayers) {
        // The limit is the size of the pose array, so the index stays between 0 and 49. Records
        // without an entity take no slot: with three records, the second lacking one, slots 0 and
        // 1 are filled and the count is 2.
        if (count == kMaxShaderPlayers) break;
        if (player->npc) mInteractPoses[count++] = Vector4(player->npc->GetPosition(), 0);
    }
    // The whole array is copied, and slots from the count on may hold positions of earlier
    // updates; the count tells how many are current.
    Shader::Globals().CopyVectorArray("_Positions", mInteractPoses);
    Shader::Globals().SetInt("_PositionArray", count);
}

void PlayerManager::OnMainPlayerMove() {
    OnStopAutoForSeconds();
    // With true, the fighting and dungeon tasks that were just paused would be ended outright.
    OnStopMainPlayerAI(false);
}

void PlayerManager::OnStopMainPlayerAI(bool bIsStopFight) {
    AutoHuBiaoManager::Instance().StopHuBiao();
    if (bIsStopFight) {
        AutoFightManager::Instance().StopFight(true, false);
        AutoTaskManager::Instance().StopDngTask(true);
    }
    AutoTaskManager::Instance().StopTask(false);
    AutoCollectManager::Instance().StopCollect();
    AutoPathManager::Instance().OnStop(kStoppedByUser);
    TeamFollowBattle::Instance().StopFollow();
}

void PlayerManager::OnStopAutoForSeconds() {
    constexpr float kPauseSeconds = 1;
    AutoFightManager::Instance().StopFightForSeconds(kPauseSeconds);
    AutoTaskManager::Instance().StopDngTaskForSeconds(kPauseSeconds);
}
