/*
 * Decides whether an entity may use a skill, sends the command for it, and keeps the cooldowns and
 * the place in the chain of normal attacks. The two `UseSkill` forms end in a `do_skill` command
 * and start no cooldown themselves; that is left to `SetNextCastTime`. Cooldowns live in the
 * entries of `dicFightSkill`, so a skill without an entry is never ready. The chain is an index
 * into `listNormalSkill`, read by `GetCurNormalSkillId` and moved on by `AjustNormalSkill`.
 */
#include "base/Numbers.h"
#include "combat/CombatEvents.h"
#include "combat/skills/FightSkillManager.h"
#include "combat/skills/FightSkillShortCut.h"
#include "combat/skills/casting/NpcSkill.h"
#include "core/GameUtils.h"
#include "core/managers/GameManagers.h"
#include "net/ProtocolFuns.h"
#include "world/npc/Npc.h"
#include "world/player/Player.h"

namespace {

constexpr int32_t kOnFootOnly = 1;
constexpr int32_t kNoSkill = -1;
/// The last slot has no share in the common cooldown.
constexpr int32_t kLastCommonSlot = FightSkillShortCut::SKILLSLOT_MAX_COUNT - 1;
// One bit for each relation, at the position of its enum value; a skill qualifies when it allows
// either of the two.
constexpr int32_t kOwnSide =
    1 << Underlying(KE_NPC_RELATION::emKNPC_RELATION_SELF) | 1 << Underlying(KE_NPC_RELATION::emKNPC_RELATION_CAMP);

// A skill limited to walking dismounts any rider. For other skills only the own player can be made
// to dismount, by its ride battle status or as one of several riders.
bool MustDismount(const Npc& npc, const FightSkill& skill) {
    if (skill.GetHorseLimit() == kOnFootOnly) return true;
    return npc.IsMainPlayer() &&
           (Player::me()->GetRideBattleStatus() < 1 || npc.GetRideMode() == emRIDEMODE::RM_MULTI_PASSENGER);
}

void CommandAt(Npc& npc, int32_t skillId, uint32_t targetId) {
    npc.SendCommand(NPC_DOING::do_skill, skillId, CMD_PARAM::kTarget, static_cast<int32_t>(targetId));
}

}  // namespace

bool NpcSkill::UseSkill(uint32_t targetId, int32_t skillId) {
    const Ref<FightSkill> skill = targetId != 0 ? GetFightSkill(skillId) : nullptr;
    if (!skill) return false;
    if (skill->IsTargetOnly()) return UseOnOwner(*skill);
    if (!IsReadyAndAffordable(skillId)) return false;
    CommandAt(mNpc, skillId, targetId);
    return true;
}

// Outside fight mode only a skill with `PeaceCanUse` gets through.
bool NpcSkill::UseSkill(int32_t skillId, Vector3 targetPos) {
    const Ref<FightSkill> skill = GetFightSkill(skillId);
    if (!skill || (mNpc.fightMode == 0 && !skill->PeaceCanUse())) return false;
    // Asked here because `UseOnOwner` does not look at the cooldown, and because a refusal at this
    // point comes before `CheckLimit` can dismount the entity.
    if (!CheckCDTime(skillId, GameManagers::gameFrameCount)) return false;
    if (skill->IsTargetOnly()) return UseOnOwner(*skill);
    if (!IsReadyAndAffordable(skillId)) return false;
    mNpc.SendCommand(NPC_DOING::do_skill, skillId, 0, 0, targetPos);
    return true;
}

// Whatever target or place was asked for, the command names the entity itself.
bool NpcSkill::UseOnOwner(const FightSkill& skill) {
    if ((skill.GetTargetRelation().nAllowRelation & kOwnSide) == 0) return false;
    CommandAt(mNpc, skill.GetID(), mNpc.id);
    return true;
}

bool NpcSkill::IsReadyAndAffordable(int32_t skillId) {
    return CanCastOutSkill(skillId, GameManagers::gameFrameCount) && CheckCastCost(skillId);
}

void NpcSkill::CastAuraSkill(int32_t skillId, int32_t level) {
    const Ref<FightSkill> skill = GetFightSkill(skillId, level);
    // The cost is that of the entity's own level, not of `level`, because `CheckCastCost` looks
    // the skill up again without one.
    if (skill && skill->IsAura() && CheckCastCost(skillId)) CastOnOwner(skillId, level, false);
}

bool NpcSkill::CanCastOutSkill(int32_t skillId, uint32_t now, int32_t, int32_t, bool) {
    // `CanCastSkill` stands last because it can dismount the player, which must not happen for a
    // skill that the earlier tests refuse.
    return !mNpc.IsMainPlayer() || (GetFightSkill(skillId) && mNpc.IsCanSkill(skillId) && CanCastSkill(skillId, now));
}

bool NpcSkill::CanCastSkill(int32_t skillId, uint32_t now, bool) {
    return CheckLimit(skillId) && CheckCDTime(skillId, now);
}

bool NpcSkill::CheckCastCost(int32_t skillId) const {
    const Ref<FightSkill> skill = GetFightSkill(skillId);
    return skill && mNpc.Cost(skill->GetCostType(), skill->GetCost(), true);
}

// Being mounted is no ground for refusal: the rider is dismounted and the answer is still true.
// Only a skill that is not found gives false.
bool NpcSkill::CheckLimit(int32_t skillId) {
    const Ref<FightSkill> skill = GetFightSkill(skillId);
    if (!skill) return false;
    if (mNpc.IsRideHorse() && MustDismount(mNpc, *skill)) {
        mNpc.PreForceUnRide();
        mNpc.SetRideHorse(emRIDEMODE::RM_NULL);
        // The request names no rider, so the server always takes it for the own player's.
        if (mNpc.IsMainPlayer()) ProtocolFuns::ApplyItemRide(emRIDEMODE::RM_NULL);
    }
    return true;
}

bool NpcSkill::CheckCDTime(int32_t skillId, uint32_t now, bool) const {
    return dicFightSkill.ContainsKey(skillId) && now >= GetNextCastTime(skillId);
}

void NpcSkill::_SetNextCastTime(int32_t skillId, uint32_t now, uint32_t delay) {
    if (!dicFightSkill.ContainsKey(skillId)) return;
    // Capped at the delay so that the subtraction cannot fall below zero and wrap: a delay of 30
    // with a reduction of 45 leaves 0, and the skill is ready at `now`.
    const int64_t reduction = std::min<int64_t>(skillAddition->GetDecreaseSkillCastTime(skillId), delay);
    NPC_FIGHTSKILLDATA& entry = dicFightSkill[skillId];
    entry.dwLastCastDelay = static_cast<uint32_t>(delay - reduction);
    entry.dwNextCastTime = now + entry.dwLastCastDelay;
}

void NpcSkill::SetNextCastTime(int32_t skillId, uint32_t now, uint32_t delay) {
    _SetNextCastTime(skillId, now, delay);
    if (!mNpc.IsMainPlayer()) return;
    // Level 1 is enough here, as only the kind of skill is asked for.
    if (const Ref<FightSkill> skill = FightSkillManager::Instance().GetSkill(skillId, 1); skill && !skill->IsNormal())
        StartCommonCooldown(now);
    // Sent last, since the common cooldown can also reach this skill if its own delay was reduced
    // to nothing.
    Messenger<int32_t, int32_t>::Broadcast(MessengerKeyDefine::Key_SklCooldown, skillId, GetLeftCDTime(skillId));
}

void NpcSkill::StartCommonCooldown(uint32_t now) {
    for (int32_t slot = 1; slot <= kLastCommonSlot; ++slot) {
        const int32_t skillId = FightSkillShortCut::Instance().GetSkillIdBySlot(slot);
        // Only ready skills are taken, so a longer cooldown that is still running is not cut
        // short. A slot whose skill has no entry drops out here too.
        const Ref<FightSkill> skill = CheckCDTime(skillId, GameManagers::gameFrameCount)
                                          ? FightSkillManager::Instance().GetSkill(skillId, 1)
                                          : nullptr;
        if (!skill) continue;
        _SetNextCastTime(skillId, now,
                         ToInt<uint32_t>(skill->GetCommonCooldownTime() * GameUtils::FramePerSecondInServer));
    }
}

int32_t NpcSkill::GetLeftCDTime(int32_t skillId) const {
    // Subtracted in 64 bits, because a time already past would wrap when unsigned: a next cast at
    // 100 seen at tick 130 gives -30, which becomes 0.
    const int64_t left = static_cast<int64_t>(GetNextCastTime(skillId)) - GameManagers::gameFrameCount;
    return static_cast<int32_t>(Clamp<int64_t>(left, 0, INT32_MAX));
}

void NpcSkill::DecreaseSkillCD(int32_t skillId, uint32_t decrease) {
    NPC_FIGHTSKILLDATA* entry = dicFightSkill.Find(skillId);
    if (!entry) return;
    // Stops at zero instead of wrapping: a next cast time of 50 lowered by 80 becomes 0.
    entry->dwNextCastTime -= std::min(decrease, entry->dwNextCastTime);
    Messenger<int32_t, int32_t>::Broadcast(MessengerKeyDefine::Key_SklCooldownDec, skillId,
                                           static_cast<int32_t>(decrease));
}

int32_t NpcSkill::FirstDomainSkill() const {
    const int32_t index = listNormalSkill.FindIndex([](int32_t skillId) {
        const Ref<FightSkill> skill = FightSkillManager::Instance().GetSkill(skillId, 1);
        return skill && skill->GetSkillKind() == KE_FIGHTSKILL_KIND::emKNPCFIGHTSKILLKIND_DOMAINENABLE;
    });
    // With no such skill in the list, the whole list counts as the chain.
    return std::max(index, 0);
}

List<int32_t> NpcSkill::normalDomainSkills() const {
    return List<int32_t>::From(listNormalSkill.Span().subspan(FirstDomainSkill()));
}

int32_t NpcSkill::ChainStart() const {
    return mNpc.isInDomainChangeState || mNpc.isInAngerChangeState ? FirstDomainSkill() : 0;
}

int32_t NpcSkill::GetCurNormalSkillId() const {
    if (listNormalSkill.IsEmpty()) return kNoSkill;
    const int32_t start = ChainStart();
    // The index may have been counted in a longer chain, so it is wrapped to the present one. With
    // five attacks and a start of 3, index 4 gives 3 + 4 % 2 = 3. The empty list is refused above,
    // which keeps the divisor at 1 or more.
    return listNormalSkill[start + mCurNoramlSkillIdx % (listNormalSkill.Count() - start)];
}

void NpcSkill::AjustNormalSkill() {
    // Read before the index moves, so that it names the attack just made.
    mLastNormalSkillId = GetCurNormalSkillId();
    const int32_t length = listNormalSkill.Count() - ChainStart();
    // In a chain of three, index 2 goes back to 0; an empty chain stays at 0 and avoids a division
    // by zero.
    mCurNoramlSkillIdx = length > 0 ? (mCurNoramlSkillIdx + 1) % length : 0;
    mLastCastNormalSkillTime = GameManagers::gameFrameCount;
    mNpc.attackChainRuns = true;
}

int32_t NpcSkill::GetLastNormalSkillId() const { return mNpc.isInDomainChangeState ? kNoSkill : mLastNormalSkillId; }
