/*
 * Runs one logic tick over the registered entities. While the player has an entity, a first walk
 * surveys the others against it, setting model visibility, queueing for optimisation and noting
 * the talk partner, collectable, target candidates and entities to drop. Only afterwards are the
 * findings used: tips, talk partner and target, then the optimise queues, then the entities' own
 * steps, then the removals. The survey runs inside the walk over the registry, so removals wait in
 * mRemoveNpcs.
 */
#include "core/GameUtils.h"
#include "core/defines/GameDefine.h"
#include "core/settings/PlayerSettings.h"
#include "engine/scene/Time.h"
#include "map/autoplay/AutoCollectManager.h"
#include "map/autoplay/AutoFightManager.h"
#include "map/autoplay/AutoHuBiaoManager.h"
#include "map/autoplay/AutoPathManager.h"
#include "map/autoplay/AutoTaskManager.h"
#include "tasks/TaskManager.h"
#include "world/npc/GameUtilsDistances.h"
#include "world/npc/Npc.h"
#include "world/npc/NpcAi.h"
#include "world/npc/NpcManager.h"
#include "world/npc/NpcRelation.h"
#include "world/player/Player.h"

namespace {

/// Within this band inside the view range a model stays as it is, so that it does not flicker at the edge.
constexpr float kViewBand = 2;
constexpr float kTalkMargin = 1;
constexpr float kManualTargetRange = 13;
/// The server reports each entity less often, the more there are.
constexpr int32_t kStaleTicksPerEntity = 3;

// For these factions manual play also picks the nearest enemy instead of the one closest to the
// facing direction.
bool AimsAtNearest(uint32_t factionId) { return factionId == 4 || factionId == 5; }

// Hides from the view range outwards and shows again only 2 units inside it; in between neither
// call is made. A tower ignores distance, but the cart state hides it like the rest.
void UpdateVisibility(Npc& npc, float distance) {
    const bool isTower = npc.kind == NpcKind::Tower;
    if (npc.IsInBiaoCheState() || (!isTower && distance >= GameDefine::PLAYER_VIEW_RANGE))
        npc.HideModel(true);
    else if (isTower || distance < GameDefine::PLAYER_VIEW_RANGE - kViewBand)
        npc.HideModel(false);
}

bool IsWithinTalk(const Npc& npc, float distance) {
    return distance < AutoPathManager::Instance().GetMinNpcDistance(npc.tempID) + kTalkMargin;
}

bool CheckCollection(const Npc& npc, float distance) { return npc.IsCollectionNpc() && IsWithinTalk(npc, distance); }

bool CheckTallkNpc(const Ref<Npc>& npc, const Ref<Npc>& main, float distance) {
    return npc->templateData && npc->templateData->HasTalkTips && npc->currentCamp != 0 &&
           npc->currentCamp == main->currentCamp && !NpcRelation::IsEnemy(main, npc) && IsWithinTalk(*npc, distance);
}

/// Whether it is there only for a task, and no task wants it.
bool CheckHide(const Npc& npc) {
    if (!npc.IsHide() || npc.IsNationalWarNpc()) return false;
    int32_t taskId = 0;
    TaskManager& tasks = TaskManager::Instance();
    return tasks.CheckTaskOnNpc(npc.tempID, taskId) <= 0 && !tasks.CheckExclusiveDialogOnNpc(npc.tempID);
}

}  // namespace

void NpcManager::LogicUpdate() {
    const Ref<Npc> main = Player::me()->npc;
    Reach reach;
    mActiveNpcs.Clear();
    mActiveAtChange = mRegistryChanges;
    for (const auto& entry : mDictNpcs) {
        const Ref<Npc>& npc = entry.second;
        mActiveNpcs.Add({npc.Get(), entry.first});
        if (main)
            Survey(npc, main, reach);
        else
            npc->HideModel(npc->IsInBiaoCheState());
    }

    // These reach windows and scripts. A tick that failed would be run again and again, and the world stand still.
    Guarded("NpcManager", [&] {
        // Also runs without an own entity: nothing was surveyed then, so the collectable is empty
        // and the stop action is called.
        ShowCollectionBoxTips(reach.collection, static_cast<bool>(reach.collection));
        if (!main) return;
        if (main->TargetTallkNpcID != reach.talkId) main->SetTargetTallkNpcID(reach.talkId);
        ProcessTarget(main);
    });
    // Outside the guard, so that a failed target step does not leave old candidates to compete
    // with those of the next tick.
    ClearCandidates();
    ProcessOptimizeQueue(static_cast<bool>(main));
    ProcessNpcList();

    // Setting kNever makes this a single reset, so a scale set later stays until recoverTime is
    // set again.
    if (recoverTime < Time::Real()) {
        Time::SetScale(1);
        recoverTime = kNever;
    }
}

void NpcManager::Survey(const Ref<Npc>& npc, const Ref<Npc>& main, Reach& reach) {
    const float distance = GameUtils::GetNpcDistance(npc, main);
    npc->SetOptimizePriority(ToInt(distance));
    UpdateVisibility(*npc, distance);
    // The entry stores the index that the entity is about to get in mQueuedNpcs, so the push has
    // to come before the Add: with two already listed it stores 2.
    OptimizeQueue& queue = QueueOf(npc->kind);
    // The detail of those that are neither players nor pets goes by the view.
    queue.Push({npc->optimizePrority, static_cast<uint32_t>(mQueuedNpcs.Count()),
                &queue == &mNonPlayerOptimizeQueue && npc->IsInCameraView()});
    // Stamped with the first entry and not renewed, so a registry change since the oldest entry
    // can be noticed.
    if (mQueuedNpcs.IsEmpty()) mQueuedAtChange = mRegistryChanges;
    mQueuedNpcs.Add({npc.Get(), npc->id});

    if (CheckCollection(*npc, distance)) reach.collection = npc;
    // Id 0 stands for nobody yet, so the first match is taken at any talk distance and later ones
    // must be nearer. For collectables the last match wins.
    if ((reach.talkId == 0 || distance < reach.talkDistance) && CheckTallkNpc(npc, main, distance)) {
        reach.talkId = npc->id;
        reach.talkDistance = distance;
    }
    if (CheckHide(*npc) && npc->IsCollectionNpc()) mRemoveNpcs.Add(npc->id);
    FilterTarget(npc, main, distance);
    if (!CheckBalance(*npc, *main)) mRemoveNpcs.Add(npc->id);
}

// False when the entity has not been heard of for too long and is to be dropped; the own entity is
// exempt. With 100 entities the allowance is 300 server ticks, or MAX_SYNC_TIMES_NPC if that is
// longer. On the way, one too far off along x or z, height ignored, is marked to be placed at the
// server's point by its next report.
bool NpcManager::CheckBalance(Npc& npc, const Npc& main) const {
    const Vector3 apart = glm::abs(npc.GetPosition() - main.GetPosition());
    if (npc.kind != NpcKind::Tower && std::max(apart.x, apart.z) > GameDefine::CORRECT_SYNC_RANGE)
        npc.ForceSyncPos(true);

    const float allowance = GameUtils::ServerToEngineTime(kStaleTicksPerEntity * mDictNpcs.Count());
    return &npc == &main || Time::Now() - npc.syncSignal <= std::max(allowance, GameDefine::MAX_SYNC_TIMES_NPC);
}

void NpcManager::ShowCollectionBoxTips(const Ref<Npc>& npc, bool show) {
    const AutoCollectManager& collecting = AutoCollectManager::Instance();
    if (show && collecting.CollectAction)
        collecting.CollectAction(npc, {this, &NpcManager::OnClickBoxTips_Collection}, {},
                                 npc->templateData->szTipsShowName);
    else if (!show && collecting.CollectStopAction)
        collecting.CollectStopAction();
}

void NpcManager::OnClickBoxTips_Collection() {
    // Searched anew at the click, since the object that the tip was shown for may have gone by
    // then.
    const Ref<Npc> npc = Player::me()->npc->ai->FindNpc(NpcRelation::IsObj);
    if (npc) Player::me()->TalkTo(npc);
}

// Each step is guarded by itself, so one failing entity does not keep the others from theirs.
// Entities added during the walk are first stepped in the next tick.
void NpcManager::ProcessNpcList() {
    for (const auto& [walked, id] : mActiveNpcs) {
        // Unless one came or went meanwhile, which a step may do, the walk's entity is the one under its id still.
        const Ref<Npc> npc = mRegistryChanges == mActiveAtChange ? walked : GetNpc(id);
        if (npc) Guarded("Npc::FixedUpdate", [&] { npc->FixedUpdate(); });
    }
    // Survey can list an id twice, as hidden and as stale, so Remove has to bear an id that is
    // already gone.
    for (const uint32_t id : mRemoveNpcs) Remove(id);
    mRemoveNpcs.Clear();
}

void NpcManager::Candidate::Consider(const Ref<Npc>& other, int32_t otherPriority) {
    // Strictly lower wins, so on a tie the one surveyed first stays.
    if (otherPriority < priority) *this = {other, otherPriority};
}

void NpcManager::FilterTarget(const Ref<Npc>& target, const Ref<Npc>& main, float distance) {
    const float range =
        AutoFightManager::Instance().autoFight ? static_cast<float>(AutoFightManager::m_nFightLen) : kManualTargetRange;
    if (distance >= range || target->IsEmptyNpc() || target->kind == NpcKind::Pet || target->IsDead() ||
        !NpcRelation::IsEnemy(main, target))
        return;

    const float angle = Angle(main->GetDirection() * kForward, target->GetPosition() - main->GetPosition());
    // The far candidates rank by angle first and distance second, packed into one number: angle
    // 12.5 at distance 4.5 gives 125 << 16 | 45, or 8192045. This holds while the distance stays
    // below 6553.6, where its tenths would spill into the angle's bits.
    const int32_t tenthsAway = ToInt(distance * 10);
    const bool isPlayer = target->kind == NpcKind::Player;
    (isPlayer ? mFarLockPlayer : mFarLockMonster).Consider(target, ToInt(angle * 10) << 16 | tenthsAway);
    (isPlayer ? mNearLockPlayer : mNearLockMonster).Consider(target, tenthsAway);
}

void NpcManager::ProcessTarget(const Ref<Npc>& main) {
    PlayerSettings& settings = PlayerSettings::Instance();
    const bool autoFight = AutoFightManager::Instance().autoFight;
    const Ref<Npc> locked = settings.isLockTarget ? main->ai->Target() : nullptr;
    // In manual play any locked target is kept; auto fight gives up one that is not an enemy.
    if (locked && (!autoFight || NpcRelation::IsEnemy(main, locked))) return;

    if (autoFight || AutoTaskManager::Instance().dngAutoTask) settings.SetLockTarget(true);
    if (AutoHuBiaoManager::Instance().IsHuBiao()) return;

    const bool byDistance = autoFight || AimsAtNearest(main->factionId);
    const Ref<Npc>& player = (byDistance ? mNearLockPlayer : mFarLockPlayer).npc;
    const Ref<Npc>& monster = (byDistance ? mNearLockMonster : mFarLockMonster).npc;
    // A player is taken when preferred or when there is no monster. Otherwise it is the monster,
    // which may be empty, and then the present target stays.
    const Ref<Npc>& chosen = player && (settings.isAutoSelectPlayer || !monster) ? player : monster;
    if (chosen) main->ai->SetTargetId(chosen->id);
}
