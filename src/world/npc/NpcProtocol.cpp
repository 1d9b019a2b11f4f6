/*
 * Applies the server's entity records to the local entities. A full record creates an entity or
 * refreshes its labels; the frequent small reports then keep position, camp and doing in step, and
 * ask for the full record when the entity is unknown. Many handlers leave out the player's own
 * entity, which is driven locally, and records about absent entities are mostly dropped. Handlers
 * that call MarkHeard renew the time by which NpcManager decides that an entity has gone stale.
 */
#include "world/npc/NpcProtocol.h"

#include "activities/titles/TitleSetting.h"
#include "actors/AvatarMesh.h"
#include "actors/GameActor.h"
#include "combat/skills/casting/NpcSkill.h"
#include "combat/skills/casting/SkillCast.h"
#include "combat/states/SpecialState.h"
#include "core/GameUtils.h"
#include "core/Messenger.h"
#include "core/managers/GameManagers.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "map/LevelManager.h"
#include "net/ProtocolFuns.h"
#include "net/RemoteProcedureCall.h"
#include "proto/kprotocol.pb.h"
#include "social/SocialEvents.h"
#include "social/team/TeamFollowBattle.h"
#include "social/team/TeamMgr.h"
#include "world/WorldEvents.h"
#include "world/npc/Npc.h"
#include "world/npc/NpcFeature.h"
#include "world/npc/NpcManager.h"
#include "world/player/Player.h"
#include "world/player/PlayerManager.h"

namespace K = Kprotocol;

namespace {

using enum NPC_DOING;

/// An entity shown further than this from the server's point is put there by the next update.
constexpr float kLargestDrift = 3;
// Own death is compared again only after more than this many game frames, so at the earliest on
// the 19th.
constexpr uint32_t kDeathCheckTicks = 18;
// Life arrives in millionths of the maximum, mana in ten-thousandths.
constexpr float kFullLife = 1000000;
constexpr float kFullMana = 10000;

[[gnu::always_inline]] inline Ref<Npc> Find(uint32_t id) { return NpcManager::Instance().GetNpc(id); }

/// `Npc::IsMainPlayer`, taken in line, for the records that come by the thousand.
[[gnu::always_inline]] inline bool IsOwn(const Npc& npc) { return Player::me()->npc == &npc; }

/// Any entity but the own player's.
Ref<Npc> FindOther(uint32_t id) {
    const Ref<Npc> npc = Find(id);
    return npc && !IsOwn(*npc) ? npc : nullptr;
}

/// `Npc::GetPosition` without its call, while the actor has not moved since it was last read there.
[[gnu::always_inline]] inline Vector3 ShownPosition(const Npc& npc) {
    // Shares the version and position that GetPosition stores, so a match gives the same answer as
    // the call would.
    const Transform* const placement = npc.actorTransform;
    if (npc.actor && placement && placement->Version() == npc.shownPositionVersion) return npc.shownPosition;
    return npc.GetPosition();
}

Vector3 PointAt(uint32_t x, uint32_t y, float height = 0) { return GameUtils::ServerToEnginePosition(x, y, height); }

/// Keeps it from going stale.
void MarkHeard(Npc& npc) { npc.syncSignal = Time::Now(); }

void Announce(const Symbol& event, const Ref<Npc>& npc) { Messenger<Ref<Npc>>::Broadcast(event, npc); }

/// A player gets up again; any other entity that has died is about to vanish.
bool IsVanishing(const Npc& npc) { return npc.kind != NpcKind::Player && npc.doing == do_death; }
// Goes by IsDead, where IsVanishing goes by the present doing; the two need not change at the same
// moment.
bool IsDeadForGood(const Npc& npc) { return npc.kind != NpcKind::Player && npc.IsDead(); }
bool IsAtRest(NPC_DOING doing) { return doing == do_none || doing == do_stand; }

/// In a forced run or a dash.
bool HasOwnSpeed(const Npc& npc) {
    // In these states the speed in a report must not replace the one the move itself has set.
    switch (npc.doing) {
        case do_rushattack:
        case do_runattack:
        case do_dodge:
        case do_knockback:
        case do_drag: return true;
        default: return npc.IsForceRunPos();
    }
}

MagicAttrib AttribOf(const K::KMagicAttrib& attrib) {
    const auto& values = attrib.values();
    return {MAGIC_ATTRIB{attrib.attrib_type()}, At(values, 0), At(values, 1), At(values, 2)};
}

void FillValues(Npc& npc, const K::KNPC_SYNC& sync) {
    npc.ownerId = sync.owner_id();
    MarkHeard(npc);
    // The maximum is set before the life itself, so that SetCurrentLife already finds the new
    // limit.
    npc.currentLifeMax = sync.current_life_max();
    npc.SetCurrentLife(sync.current_life());
    npc.currentMana = sync.current_mana();
    npc.currentManaMax = sync.current_mana_max();
    npc.SetMoveSpeed(sync.current_run_speed(), true);
    npc.SetFlyPath(sync.fly_path());
    // The record has the total and the elapsed frames, while the entity keeps what remains: 60 in
    // all with 20 gone gives 40.
    npc.SetFlyTime(sync.fly_frame() - sync.fly_curframe());
    npc.SetCurFlyTime(sync.fly_curframe());
    npc.SetCamp(sync.camp());
    npc.SetCurrentCamp(sync.current_camp());
    npc.battlePoint = sync.battlepoint();
}

void StartDoing(Npc& npc, const K::KNPC_SYNC& sync) {
    const auto doing = static_cast<NPC_DOING>(sync.doing());
    if (doing == do_run || doing == do_jump || doing == do_dodge) {
        // Put to stand first, so that the movement is commanded from rest. Its goal is the
        // position plus the offset: x 1000 with dx 50 gives 1050.
        npc.SetDoing(do_stand);
        npc.SendCommand(doing, 0, 0, 0, PointAt(sync.mpsx() + sync.dx(), sync.mpsy() + sync.dy()));
    } else if (doing == do_death || doing == do_revive) {
        // Waiting for revival is shown as dead too; a later report brings the entity back up.
        npc.SetDoing(do_death);
    } else if (doing == do_anim) {
        npc.SetDoAnim(sync.anim_name(), sync.anim_frame(), true, 0);
    } else {
        // Other doings are aimed at the point where the entity itself is.
        npc.SendCommand(doing, 0, 0, 0, PointAt(sync.mpsx(), sync.mpsy()));
    }
}

Ref<Npc> Create(const K::KNPC_SYNC& sync) {
    const Ref<Npc> npc = NpcManager::Instance().Add(
        sync.id(), sync.faction_id(), static_cast<NpcKind>(sync.kind()), static_cast<SERIES_TYPE>(sync.series()),
        sync.template_id(), sync.level(), LevelManager::Instance().currentMapId, PointAt(sync.mpsx(), sync.mpsy()));
    if (!npc) {
        Log::Error("Add npc error!");
        return nullptr;
    }
    // Comes before StartDoing, so that a run begins with the speed from this record.
    FillValues(*npc, sync);
    if (npc->kind == NpcKind::Player) {
        PlayerManager::Instance().AttachPlayer(sync.id(), sync.owner_id(), npc);
        if (TeamMgr::Instance().IsTeammate(sync.name()))
            Messenger<int32_t>::Broadcast(MessengerKeyDefine::Key_UpdateTeammateMiniInfo, Player::me()->id);
    } else {
        npc->CampPos = sync.fake_camp_position();
        npc->Emperor = sync.fake_emperor();
    }
    StartDoing(*npc, sync);
    npc->SetDirection(sync.dir());
    npc->npcGold->SetGoldType(sync.npc_enchant());
    TeamFollowBattle::Instance().CheckFollowingState(npc->id);
    return npc;
}

// Reports on an unknown entity keep coming while the answer is under way, so the id is noted and
// asked for once. OnSyncNpc, OnRequestNpcFail and OnNpcFeatureSync take the note away again.
void RequestOnce(uint32_t id) {
    NpcManager& npcs = NpcManager::Instance();
    if (npcs.IsNpcRequestExist(id)) return;
    ProtocolFuns::RequestNpcData(id);
    npcs.InsertNpcRequest(id);
}

/// Has the server settle it when the two disagree on whether the own player is dead.
void CheckOwnDeath(Npc& main, NPC_DOING serverDoing) {
    // A reference, so that the assignment below reaches the player's own counter. It is moved on
    // even when both sides turn out to agree.
    auto& lastCheck = Player::me()->lastAskCheckDeathFrame;
    if (GameManagers::gameFrameCount - lastCheck <= kDeathCheckTicks) return;
    lastCheck = GameManagers::gameFrameCount;

    // The server reporting do_revive means that it holds the player for dead. If the local side
    // disagrees, the matching script is called; if the server already shows a stand while the body
    // still lies dead, the revival is also played at once.
    if (serverDoing == do_revive && !main.IsDead()) RemoteProcedureCall::CallServerScript("PlayerAskCheckDeath");
    if (serverDoing != do_revive && main.IsDead()) RemoteProcedureCall::CallServerScript("PlayerAskCheckRevive");
    if (serverDoing == do_stand && main.doing == do_death) main.DoRevive();
}

/// `shown` is where the entity is shown, `point` the server's at that height, and `direction` the server's.
void FollowServer(Npc& npc, NPC_DOING serverDoing, Vector3 shown, Vector3 point, Quaternion direction) {
    // Measured before anything here moves the entity.
    const float drift = glm::distance(shown, point);
    if (serverDoing == do_death) npc.SetDoing(do_death);

    // A pending placement takes this report for itself: the entity jumps to the server's point and
    // neither turns nor gets a command.
    if (npc.IsForceSyncPos()) {
        npc.SetPosition(point);
        npc.ForceSyncPos(false);
    } else if (IsAtRest(serverDoing) && IsAtRest(npc.doing)) {
        // A dialog entity may have turned to the player.
        if (npc.kind != NpcKind::Dialoger && npc.kind != NpcKind::DialogerPeace) npc.SetDirection(direction);
    } else if (serverDoing == do_stand) {
        // The server has stopped while the entity is still busy here: a dead one gets up, any
        // other stops.
        npc.SendCommand(npc.IsDead() ? do_revive : do_stand);
    }
    // Only marks the entity, and a later report then places it: one shown 3.5 units off is
    // flagged, one 2.5 off is left to catch up. During a flight the distance is not held against
    // it.
    if (serverDoing != do_flyanim && drift > kLargestDrift) npc.ForceSyncPos(true);
}

bool IsBodyShown(const Npc& npc) {
    const Ref<AvatarMesh> body = npc.actor->mainMesh();
    return npc.actor->isShow && body && !body->hideRender();
}

void ApplyFlyChar(Npc& npc, NPC_FLYCHAR_TYPE type, int64_t value) {
    using enum NPC_FLYCHAR_TYPE;
    // A loss stops at zero, so 80 off a life of 50 leaves 0. Gains are not capped here, and other
    // types leave the life alone.
    if (type == HIT_NORMAL || type == HURT_NORMAL)
        npc.SetCurrentLife(std::max<int64_t>(npc.currentLife() - value, 0));
    else if (type == STEAL_LIFE || type == RESTORE_LIFE)
        npc.SetCurrentLife(npc.currentLife() + value);
}

}  // namespace

void NpcProtocol::OnSyncNpc(const K::KNPC_SYNC& sync) {
    Ref<Npc> npc = Find(sync.id());
    // A dead entity that is not a player counts as absent, so a record under its id builds a fresh
    // one.
    const bool isNew = !npc || IsDeadForGood(*npc);
    if (isNew) {
        // Whatever still holds the id goes before Create adds the new entity under it. The call is
        // also made when there is nothing to remove.
        NpcManager::Instance().Remove(sync.id());
        npc = Create(sync);
        // Done before the check for failure, so that an entity that could not be created can be
        // requested again.
        NpcManager::Instance().RemoveNpcRequest(sync.id());
        if (!npc) return;
    }
    // From here on new and known entities are treated alike. For a known one this is all the
    // record changes: life, speed and position are left to the other reports.
    npc->SetBiaoCheData({sync.call_biao_che_id(), sync.biao_che_state()});
    npc->name = sync.name();
    npc->fakeTitle = sync.title();
    npc->hudTitleId = TitleSetting::MakeAndCheckTitleId(static_cast<uint8_t>(sync.title_genre()),
                                                        static_cast<uint8_t>(sync.title_detail()),
                                                        static_cast<uint8_t>(sync.title_level()));
    // Announced last, so that listeners find the name and titles already in place.
    Announce(isNew ? MessengerKeyDefine::Key_AddNpc : MessengerKeyDefine::Key_SyncNpc, npc);
}

// In line in both of its records, which come by the thousand.
[[gnu::always_inline]] inline Ref<Npc> NpcProtocol::_SyncNpcNormalMin(const K::NPC_NORMAL_SYNC_MINI& info) {
    // Not const, so that it is handed back without another count.
    Ref<Npc> found = Find(info.id());
    // A dying entity is treated like an unknown one: the full record is requested, and OnSyncNpc
    // then replaces the entity if it is dead. The null tells OnSyncNpcNormal to stop as well.
    if (!found || IsVanishing(*found)) {
        RequestOnce(info.id());
        return nullptr;
    }
    // An entity goes back to its pool and is never destroyed, so the reference stays good for the whole record.
    Npc& npc = *found;
    // Nothing below moves the entity before it is compared with the server's point, so it is looked up once.
    const Vector3 shown = ShownPosition(npc);
    // The point returned is the one FollowServer compares with the shown position.
    const Vector3 point = npc.SetServerPos(PointAt(info.mapx(), info.mapy()), shown);
    const Quaternion direction = GameUtils::ServerToEngineDirection(info.dir());
    npc.SetServerDir(direction);
    npc.SetSafeAreaState(info.savearea_state());
    npc.SetWarAreaState(info.wararea_state());

    const auto camp = static_cast<int32_t>(info.camp());
    // Compared before the new camps are stored, since afterwards there would be no difference left
    // to see.
    const bool changedSides = camp != npc.currentCamp || info.allied_camp() != npc.curAllianceCamp;
    npc.SetCurrentCamp(camp);
    npc.curAllianceCamp = info.allied_camp();
    npc.SetFightState(static_cast<NpcFightState>(info.fight_state()));

    const auto doing = static_cast<NPC_DOING>(info.doing());
    // The own entity is not moved by reports; only its death is checked against the server.
    if (IsOwn(npc))
        CheckOwnDeath(npc, doing);
    else
        FollowServer(npc, doing, shown, point, direction);
    if (changedSides) Announce(MessengerKeyDefine::Key_NpcFightModeChange, found);
    // Renewing the time here is what keeps a regularly reported entity from being dropped by
    // NpcManager::CheckBalance.
    MarkHeard(npc);
    return found;
}

void NpcProtocol::OnSyncNpcNormalMin(const K::NPC_NORMAL_SYNC_MINI& sync) { _SyncNpcNormalMin(sync); }

// The hot functions of the record road start on a cache line of their own: where their code fell within the lines was
// seen to move the road's time by a twentieth.
[[gnu::aligned(64)]] void NpcProtocol::OnSyncNpcNormal(const K::NPC_NORMAL_SYNC& sync) {
    const Ref<Npc> found = _SyncNpcNormalMin(sync.sync_mini());
    if (!found) return;
    Npc& npc = *found;
    // Both are worked out in single precision, dividing first.
    npc.currentLifeMax = sync.current_max_life();
    // With a maximum of 5000 and a share of 250000 millionths the life becomes 1250.
    npc.SetCurrentLife(ToInt<int64_t>(static_cast<float>(sync.current_max_life()) / kFullLife *
                                      static_cast<float>(sync.current_life_percent())));
    // After the life is set, so that the team display gets the new value.
    TeamMgr::Instance().UpdateTeamateInfo(found);
    // This record has no mana maximum, so the one from the full record is used.
    npc.currentMana =
        ToInt(static_cast<float>(npc.currentManaMax) / kFullMana * static_cast<float>(sync.current_mana_percent()));
    // A report of level 0 leaves the speed as it is, and so does a forced run or a dash.
    if (sync.sync_mini().sync_level() != 0 && !HasOwnSpeed(npc)) npc.SetMoveSpeed(sync.current_run_speed(), true);
}

void NpcProtocol::OnRequestNpcFail(const K::NPC_REQUEST_FAIL& sync) {
    // Forgets the request, so that the next report on this id may ask again.
    NpcManager::Instance().RemoveNpcRequest(sync.id());
}

void NpcProtocol::OnNpcDeath(const K::NPC_DEATH_SYNC& sync) {
    // An entity already dying does not start its death over; a player is passed on each time.
    if (const Ref<Npc> npc = Find(sync.id()); npc && !IsVanishing(*npc)) npc->DoDeath(sync.killer());
}

void NpcProtocol::OnRemoveNpc(const K::NPC_REMOVE_SYNC& sync) {
    // One that is dying is left to play that out.
    if (const Ref<Npc> npc = FindOther(sync.id()); npc && npc->doing != do_death)
        NpcManager::Instance().Remove(sync.id());
}

void NpcProtocol::OnNpcRun(const K::NPC_RUN_SYNC& sync) {
    const Ref<Npc> npc = FindOther(sync.id());
    if (!npc) return;
    // Waiting commands are dropped first, so that none of them overrides the run.
    npc->ClearCommand();
    npc->DoRun(PointAt(sync.mpsx(), sync.mpsy()), false);
    MarkHeard(*npc);
}

void NpcProtocol::OnNpcSkillRun(const K::NPC_RUN_SYNC& sync) {
    const Ref<Npc> npc = FindOther(sync.id());
    if (!npc) return;
    // Moves the actor without touching its doing or its waiting commands, so that a skill in
    // progress goes on during the movement.
    npc->MovePos(PointAt(sync.mpsx(), sync.mpsy()), false);
    MarkHeard(*npc);
}

void NpcProtocol::OnNpcPos(const K::NPC_POS_SYNC& sync) {
    // Unlike the run records, this one places the player's own entity too.
    const Ref<Npc> npc = Find(sync.id());
    if (!npc) return;
    npc->SetPosition(sync.mapx(), sync.mapy());
    // The direction, above a bit that says "stop".
    npc->SetDirection(sync.exparam() >> 1);
    if ((sync.exparam() & 1) != 0) npc->SendCommand(do_stand);
    MarkHeard(*npc);
}

void NpcProtocol::OnNetCommand(const K::NPC_NET_COMMAND& sync) {
    // The own entity's commands are not taken from here.
    const Ref<Npc> npc = FindOther(sync.npc_id());
    if (!npc) return;
    npc->ProcessNetCommand(static_cast<NPC_DOING>(sync.cmd()), sync.x(), sync.y(), sync.param1(), sync.param2());
    MarkHeard(*npc);
}

void NpcProtocol::OnDoAnim(const K::NPC_ANIM_SYNC& sync) {
    if (const Ref<Npc> npc = Find(sync.id()))
        npc->SetDoAnim(sync.anim_name(), sync.frame(), true, sync.need_hide_weapon());
}

void NpcProtocol::OnNpcChat(const K::S2C_NPC_CHAT_SYNC& sync) {
    if (const Ref<Npc> npc = Find(sync.npc_id()))
        Messenger<Ref<Npc>, std::string>::Broadcast(MessengerKeyDefine::Key_NpcChat, npc, sync.sentence());
}

void NpcProtocol::OnNpcFeatureSync(const K::NPC_FEATURE_SYNC& sync) {
    const Ref<Npc> npc = Find(sync.npc_id());
    if (!npc) return;
    // Filled completely before the entity gets it, so that ChangeFeature works on a whole
    // appearance.
    const Ref<NpcFeature> feature = New<NpcFeature>();
    feature->m_eFeaturePriority = static_cast<FEATURE_PRIORITY>(sync.feature_priority());
    feature->m_eFeatureState = static_cast<FEATURE_STATE>(sync.feature_state());
    feature->m_eFeatureShowType = static_cast<FEATURE_SHOW_TYPE>(sync.feature_show_type());
    feature->m_nNpcTemplateId = sync.npc_template_id();
    feature->SetBaseFeatureInfoFrom(sync);
    feature->SetNpcResBaseForm(sync);
    feature->SetNpcWeaponResEffectFrom(sync);

    npc->SetMultiRideData(
        {static_cast<uint8_t>(sync.ride().ride_pos()), static_cast<uint32_t>(sync.ride().driver_id())});
    // Seat and ride mode are set before ChangeFeature, so that the new appearance is applied with
    // the riding state already known.
    npc->SetRideHorse(static_cast<emRIDEMODE>(sync.ride().ride_mode()));
    npc->ChangeFeature(feature);
    npc->changeFeatureCount = sync.change_feature_count();
    NpcManager::Instance().RemoveNpcRequest(sync.npc_id());
    npc->InterruptSkill();
}

void NpcProtocol::OnNpcGoldChange(const K::NPC_GOLD_CHANGE_SYNC& sync) {
    // The enchantment of other kinds is set only when they are created.
    if (const Ref<Npc> npc = Find(sync.npc_id()); npc && npc->kind == NpcKind::Normal)
        npc->npcGold->SetGoldType(sync.gold_flag());
}

void NpcProtocol::OnSyncNpcScale(const K::KNPC_SYNC_SCALE& sync) {
    const Ref<Npc> npc = Find(sync.id());
    if (!npc) return;
    // The target and the speed towards it come first, then the size the entity has at this moment.
    npc->SetTargetScale(sync.scale(), sync.scale_speed());
    npc->SetCurScale(sync.cur_scale());
}

void NpcProtocol::OnSkillCast(const K::NPC_SKILL_SYNC& sync) {
    const Ref<Npc> npc = Find(sync.id());
    // Nothing is played for a hidden body, and an x below kTarget is neither a point nor the mark
    // for a target.
    if (!npc || !IsBodyShown(*npc) || sync.mpsx() < CMD_PARAM::kTarget) return;
    // For the own entity the record only counts as a sign of life; its skill is not started again
    // from here.
    if (!IsOwn(*npc)) {
        // The skills of others are learned as they are seen.
        if (npc->skillList->HasLearnSkill(sync.skill_id()))
            npc->skillList->SetSkillLevel(sync.skill_id(), sync.skill_level());
        else
            npc->skillList->AddSkill(sync.skill_id(), sync.skill_level(), 0, {}, false, 0);
        // Clears the present command first, so that the skill does not wait behind it.
        npc->SendCommand(do_none);
        npc->ProcessNetCommand(do_skill, sync.mpsx(), sync.mpsy(), sync.skill_id(), 0);
    }
    MarkHeard(*npc);
}

void NpcProtocol::OnDirectCastSkill(const K::NPC_SKILL_SYNC& sync) {
    // When x equals kTarget, y carries the target's number instead of a coordinate. Otherwise both
    // form a point, which is fitted to the walkable area before use.
    const CMD_PARAM aim =
        sync.mpsx() == CMD_PARAM::kTarget
            ? CMD_PARAM(static_cast<int32_t>(sync.mpsy()))
            : CMD_PARAM(GameUtils::ToFixPosition(PointAt(sync.mpsx(), sync.mpsy()), GameUtils::kWalkableArea));
    if (const Ref<Npc> launcher = Find(sync.id())) {
        launcher->DisplayPreCastEffect(sync.skill_id());
        MarkHeard(*launcher);
    }
    // Cast even when the launcher is not known here; only its preparation effect is then missing.
    SkillCast::Cast(sync.id(), sync.skill_id(), aim, sync.skill_level(), false);
}

void NpcProtocol::OnNpcFlyChar(const K::KNPC_SYNC_FLYCHAR& sync) {
    const Ref<Npc> npc = Find(sync.npc_id());
    const Ref<Npc> main = Player::me()->npc;
    // The number appears at the entity, or else at the record's point at the own entity's height,
    // the record having no height of its own. With neither entity the place stays at its default.
    Vector3 place;
    if (npc)
        place = npc->GetPosition();
    else if (main)
        place = PointAt(sync.mpsx(), sync.mpsy(), main->GetPosition().y);
    // Shown even for an entity that is not here, so it comes before the check that ends the
    // handler.
    Messenger<Vector3, K::KNPC_SYNC_FLYCHAR>::Broadcast(MessengerKeyDefine::Key_JumpwordFlyChar, place, sync);
    if (!npc) return;
    MarkHeard(*npc);
    // Under the hurt limitation the number is still shown, but the life stays as it is.
    if (!npc->IsHurtLimitation()) ApplyFlyChar(*npc, static_cast<NPC_FLYCHAR_TYPE>(sync.type()), sync.value());
}

void NpcProtocol::OnRecvSpecialState(const K::KNPC_STATE_PROTOCOL& sync) {
    const Ref<Npc> npc = Find(sync.npc_id());
    if (!npc) return;
    SpecialState::OnReceiveState(npc, static_cast<NPC_STATE>(sync.state()), sync.time(), sync.param(), sync.x(),
                                 sync.y(), sync.launcher_npc_id());
    MarkHeard(*npc);
}

void NpcProtocol::OnUpdateNpcState(const K::NPC_SYNC_STATEINFO& sync) {
    // The own entity and dead ones other than players are passed over.
    if (const Ref<Npc> npc = FindOther(sync.id()); npc && !IsDeadForGood(*npc))
        npc->SetNpcState(List<uint32_t>::From(sync.state_info()));
}

void NpcProtocol::OnSyncStateEffect(const K::STATE_EFFECT_SYNC& sync) {
    const Ref<Npc> npc = Find(sync.npc_id());
    if (!npc) return;
    List<MagicAttrib> attributes;
    for (const K::KMagicAttrib& attrib : sync.attribs()) attributes.Add(AttribOf(attrib));
    // Level 0 is the order to take the effect off; any other level sets it with the attributes
    // gathered above.
    if (sync.skill_level() == 0) return npc->RemoveStateSkillEffect(sync.skill_id());
    npc->SetStateSkillEffect(sync.npc_id(), sync.skill_id(), sync.skill_level(), std::move(attributes),
                             sync.left_time(), false, sync.type(), 0, sync.save_ondeath() != 0, sync.total_time());
}

void NpcProtocol::OnSyncNpcAttrib(const K::KSYNC_NPC_ATTRIB& sync) {
    const Ref<Npc> npc = Find(sync.id());
    if (!npc) return;
    const MagicAttrib attrib = AttribOf(sync.attrib());
    // An end of 1 takes the same attribute off again, while any other value applies it.
    if (sync.end() == 1)
        npc->RemoveMagicAttrib(attrib);
    else
        npc->ApplyMagicAttrib(attrib);
}

void NpcProtocol::OnDefenseState(const K::KNPC_DEFENSE_STATE& sync) {
    if (const Ref<Npc> npc = Find(sync.npc_id())) npc->SetDefenseState(sync.defense());
}
