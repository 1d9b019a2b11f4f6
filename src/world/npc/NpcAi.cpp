/*
 * Holds an entity's target and, for the own player, pursues and attacks it. Changes of target go
 * through `SetTargetId`, which keeps the lock, the selection mark and the listeners in step with
 * `targetId`. `Update` checks the target and, when a next skill is pending on the entity, either
 * runs closer or casts it. The finders search the manager's entities by distance, or at random,
 * and leave the target alone.
 */
#include "world/npc/NpcAi.h"

#include "combat/skills/FightSkill.h"
#include "combat/skills/casting/NpcSkill.h"
#include "combat/states/StateEffectManager.h"
#include "core/GameUtils.h"
#include "core/Messenger.h"
#include "core/settings/PlayerSettings.h"
#include "data/StringsMgr.h"
#include "engine/scene/Random.h"
#include "map/autoplay/AutoFightManager.h"
#include "net/ProtocolFuns.h"
#include "ui/UIManager.h"
#include "world/WorldEvents.h"
#include "world/npc/GameUtilsDistances.h"
#include "world/npc/Npc.h"
#include "world/npc/NpcManager.h"
#include "world/npc/NpcRelation.h"

namespace {

struct SelectionMark {
    int32_t effectId;
    uint32_t slot;
};

constexpr SelectionMark kFriendMark{5, 0};
constexpr SelectionMark kEnemyMark{6, 1};
constexpr SelectionMark kLockedEnemyMark{23, 2};

/// Strictly within `reach`; of two equally near, the one that was registered first.
template <class Accepts>
Ref<Npc> Nearest(Npc& origin, float reach, const Accepts& accepts) {
    Ref<Npc> best;
    // Starting from the squared reach lets one comparison test both the range and the best so far.
    // An infinite reach stays infinite when squared, so it excludes nothing at a finite distance.
    float bestSquared = reach * reach;
    for (const auto& [id, candidate] : NpcManager::Instance().Npcs()) {
        if (!accepts(candidate)) continue;
        const float squared = GameUtils::GetNpcDistanceSqr(&origin, candidate);
        if (squared >= bestSquared) continue;
        best = candidate;
        bestSquared = squared;
    }
    return best;
}

template <class Accepts>
Ref<Npc> NearestOther(Npc& origin, const Accepts& accepts) {
    // The origin is left out because, at distance zero from itself, it would beat the others
    // whenever the filter accepted it.
    return Nearest(origin, INFINITY,
                   [&](const Ref<Npc>& candidate) { return candidate != &origin && accepts(candidate); });
}

}  // namespace

Ref<Npc> NpcAi::Target() const { return targetId != 0 ? NpcManager::Instance().GetNpc(targetId) : nullptr; }

void NpcAi::SetTargetId(uint32_t npcId) {
    if (npcId == targetId) return;
    if (npcId == 0) {
        PlayerSettings::Instance().SetLockTarget(false);
    } else if (AutoFightManager::Instance().autoFight && NpcRelation::IsEnemy(&mNpc, Target())) {
        if (!NpcRelation::IsEnemy(&mNpc, NpcManager::Instance().GetNpc(npcId))) return;
    }
    // The id has to be stored before the mark is drawn, as `ShowSelection` looks the target up
    // through it.
    targetId = npcId;
    ShowSelection();
    Messenger<>::Broadcast(MessengerKeyDefine::Key_SetNPCTarget);
}

// An id whose entity is gone removes the mark just as 0 does. The lock changes the mark for
// enemies only: a friend gets effect 5 whether locked or not.
void NpcAi::ShowSelection() const {
    const Ref<Npc> target = Target();
    if (!target) return StateEffectManager::Instance().RemoveSelectEffect();
    const SelectionMark& mark = !NpcRelation::IsEnemy(&mNpc, target)      ? kFriendMark
                                : PlayerSettings::Instance().isLockTarget ? kLockedEnemyMark
                                                                          : kEnemyMark;
    StateEffectManager::Instance().PlaySelectEffectOn(mark.effectId, target, mark.slot);
}

void NpcAi::ResetAll() {
    objId = 0;
    // Going through the setter also takes away the lock and the mark; with no target held it does
    // nothing.
    SetTargetId(0);
}

void NpcAi::Update() {
    if (mNpc.IsMainPlayer()) CommonPlayerAction();
}

void NpcAi::CommonPlayerAction() {
    if (targetId != 0) FollowNpc(targetId);
}

void NpcAi::FollowNpc(uint32_t npcId) {
    const Ref<Npc> target = NpcManager::Instance().GetNpc(npcId);
    // A target at exactly `maxFollowDis` is kept. This test precedes the one for a skill, so a
    // dead or distant target is dropped even when nothing is pending.
    if (!target || target->IsDead() || GameUtils::GetNpcDistanceSqr(&mNpc, target) > maxFollowDis * maxFollowDis)
        return SetTargetId(0);
    const Ref<FightSkill> skill = mNpc.GetNextActiveSkill();
    if (!skill) return;

    if (target->safeAreaState == 1 || target->safeAreaState == 2) {
        // Dropping the pending skill keeps the tip from appearing again at every update. The
        // target itself stays selected.
        mNpc.SetNextActiveSkill(0, 0);
        UIManager::PushScreenTip(StringsMgr::Get("PlayerInSafeArea"));
    } else if (NpcRelation::IsEnemy(&mNpc, target)) {
        Attack(target, skill);
    } else if (!AutoFightManager::Instance().autoFight) {
        SetTargetId(0);
        mNpc.SetNextActiveSkill(0, 0);
    }
}

// A normal skill is replaced by the current normal one. Out of reach, the pending skill is kept,
// so the next update tries again from nearer: with a reach of 3, a squared distance of 16 means
// running and 9 means casting. After the cast it is cleared, so one request gives one cast.
void NpcAi::Attack(const Ref<Npc>& target, Ref<FightSkill> skill) {
    if (skill->IsNormal()) skill = mNpc.skillList->GetFightSkill(mNpc.skillList->GetCurNormalSkillId());
    if (!skill) return;
    const float reach = GameUtils::ServerToEnginePosition(skill->GetAttackRadius());
    if (GameUtils::GetNpcDistanceSqr(&mNpc, target) > reach * reach)
        return mNpc.SendCommand(NPC_DOING::do_run, 0, 0, 0, target->GetPosition());

    ProtocolFuns::StopMove(mNpc.GetPosition());
    mNpc.skillList->UseSkill(target->id, skill->GetID());
    mNpc.SetNextActiveSkill(0, 0);
}

Ref<Npc> NpcAi::FindNearestNpc(const KNPC_RELATION_SET& relation) const {
    return Nearest(mNpc, AttackMaxDistance, [&](const Ref<Npc>& candidate) {
        return candidate->kind != NpcKind::Pet && NpcRelation::CheckRelationSet(&mNpc, candidate, relation);
    });
}

Ref<Npc> NpcAi::FindNpcByKind(NpcKind kind) const {
    return NearestOther(mNpc, [kind](const Ref<Npc>& candidate) { return candidate->kind == kind; });
}

Ref<Npc> NpcAi::FindNpcById(int32_t templateId) const {
    // Comparing by mathematical value keeps a negative `templateId` from matching a large unsigned
    // `tempID`.
    return NearestOther(
        mNpc, [templateId](const Ref<Npc>& candidate) { return std::cmp_equal(candidate->tempID, templateId); });
}

Ref<Npc> NpcAi::FindNpc(const Filter& predicate) const {
    return NearestOther(mNpc, [&](const Ref<Npc>& candidate) { return predicate(&mNpc, candidate); });
}

// Gathers all matches before drawing one, so distance plays no part; null when nothing matches.
Ref<Npc> NpcAi::FindRandomNpc(const Filter& predicate) const {
    List<Ref<Npc>> found;
    for (const auto& [id, candidate] : NpcManager::Instance().Npcs())
        if (candidate != &mNpc && predicate(&mNpc, candidate)) found.Add(candidate);
    return found.IsEmpty() ? nullptr : found[Random::Range(0, found.Count())];
}
