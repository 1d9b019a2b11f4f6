/*
 * Turns a cast into its visible effect. `Cast` and `CastEventSkill` fill a `MissileGenerateInfo`,
 * and `_Cast` sends it on by skill type to missiles, a melee move or a passive state. Missile and
 * melee casts then call `OnStartEvent`, which puts the start skill into a copy of the record and
 * enters `_Cast` again. The chain ends at a skill that is not found, at a passive state, at a
 * type, form or start place not handled here, or at `kLongestChain`.
 */
#include "combat/skills/casting/SkillCast.h"

#include "base/Log.h"
#include "combat/missiles/MissileManager.h"
#include "combat/missiles/MissileObj.h"
#include "combat/skills/FightSkillManager.h"
#include "combat/skills/casting/NpcSkill.h"
#include "core/GameUtils.h"
#include "world/npc/Npc.h"
#include "world/npc/NpcManager.h"

namespace {

constexpr int32_t kForever = -1;

Ref<Npc> Find(uint32_t id) { return NpcManager::Instance().GetNpc(id); }

}  // namespace

MissileGenerateInfo::MissileGenerateInfo(int32_t skillId, uint32_t launcherId, int32_t level)
    : nSkillId(skillId), nSkillLevel(level), nNpcId(launcherId) {
    // A filled `refSkill` therefore also proves that the launcher was found, which the entries
    // below rely on.
    if (const Ref<Npc> launcher = Find(launcherId)) refSkill = launcher->skillList->GetFightSkill(skillId, level);
}

void MissileGenerateInfo::GenDesMps(bool /*bMpsCenter*/) {
    if (param.type != CMD_PARAM::kTarget) {
        vSrcPos = param.pos;
        return;
    }
    const Ref<Npc> target = Find(param.x);
    // When the target is gone, the start stays where the record already had it.
    if (!target) return;
    vSrcPos = target->GetPosition();

    // Unlike the skill's other distances, this one is in world units.
    const float shortfall = refSkill ? static_cast<float>(refSkill->GetValue2Memo()) : 0;
    // Drawn back from the target towards the launcher: with 10 units between them and a shortfall
    // of 2, the start lies 8 units from the launcher.
    if (const Ref<Npc> launcher = shortfall > 0 ? Find(nNpcId) : nullptr)
        vSrcPos = MoveTowards(vSrcPos, launcher->GetPosition(), shortfall);
}

bool SkillCast::Cast(uint32_t launcher, int32_t skillId, const CMD_PARAM& param, int32_t skillLevel, bool force) {
    MissileGenerateInfo info(skillId, launcher, skillLevel);
    if (!info.refSkill || (param.type == CMD_PARAM::kTarget && !Find(param.x))) return false;
    info.param = param;
    // The launcher needs no test of its own, as `refSkill` would be empty without it.
    info.vSrcPos = Find(launcher)->GetPosition();
    info.vDirection = Find(launcher)->GetDirection();
    _Cast(std::move(info), force);
    // True means that the cast was found and passed on, even if its type has nothing to play.
    return true;
}

bool SkillCast::CastEventSkill(uint32_t launcherId, int32_t skillId, int32_t skillLevel, uint32_t parentMissileId) {
    if (!FightSkillManager::Instance().GetSkill(skillId, skillLevel)) return false;
    MissileGenerateInfo info(skillId, launcherId, skillLevel);
    const Ref<Missile> parent = MissileManager::Instance().GetMissile(parentMissileId);
    if (!info.refSkill || !parent) return false;

    info.nMissileId = parentMissileId;
    info.vSrcPos = parent->obj->GetPosition();
    // The aim is moved by `ToFixPosition` for the walkable area, while `vSrcPos` keeps the exact
    // place of the parent missile.
    info.param = CMD_PARAM(GameUtils::ToFixPosition(info.vSrcPos, GameUtils::kWalkableArea));
    info.vDirection = parent->obj->GetDirection();
    _Cast(std::move(info), false);
    return true;
}

bool SkillCast::CreateMissile(const MissileGenerateInfo& record) {
    // Without a skill the template is 0, which the range test below refuses; valid ones run from 1
    // to `MAX_MISSILESTYLE` - 1.
    const int32_t templateId = record.refSkill ? record.refSkill->GetChildSkillId() : 0;
    return templateId >= 1 && templateId < MissileDefine::MAX_MISSILESTYLE && MissileManager::Instance().Add(record);
}

// `refSkill` must be filled, as it is used without a test. Only a passive state makes use of
// `force`.
void SkillCast::_Cast(MissileGenerateInfo info, bool force) {
    using enum KE_SKILL_TYPE;
    switch (info.refSkill->GetSkillType()) {
        case emKSKILL_TYPE_MELEE: return CastMelee(info);
        case emKSKILL_TYPE_PASSIVITYSTATE: return CastPassivitySkill(info, force);
        case emKSKILL_TYPE_MISSILE: return CastMissiles(std::move(info));
        default: return;
    }
}

void SkillCast::CastMissiles(MissileGenerateInfo info) {
    using enum KE_SKILL_STARTPOS;
    switch (info.refSkill->GetMissileStartPos()) {
        // Keeps the place in the record: the launcher's in a direct cast, the missile's in an
        // event skill, and that of the previous skill in a chain.
        case emKSKILL_STARTPOS_PARENT: break;
        case emKSKILL_STARTPOS_TARGET: info.GenDesMps(); break;
        case emKSKILL_STARTPOS_NPC:
            if (const Ref<Npc> launcher = Find(info.nNpcId)) info.vSrcPos = launcher->GetPosition();
            break;
        // Returning here also leaves out the start skill.
        default: return;
    }
    LayOutMissiles(info);
    OnStartEvent(info);
}

void SkillCast::CastMelee(const MissileGenerateInfo& info) {
    using enum KE_SKILL_FORM;
    const Ref<Npc> launcher = Find(info.nNpcId);
    if (!launcher) return;
    switch (info.refSkill->GetSkillForm()) {
        case Melee_RunAndAttack: launcher->DoRunAttack(); break;
        case Melle_RushAttack: launcher->DoRushAttack(); break;
        case Melee_MoveAndAttack: launcher->DoMoveAndAttack(); break;
        case Melle_Dodge: launcher->DoDodge(); break;
        // For these the server moves the caster.
        case Melee_Jump:
        case Melee_MovePos:
        // Nothing is played for these, but their start skill still follows.
        case Melle_JumpBack: break;
        default: return;
    }
    OnStartEvent(info);
}

// Starts no further skill, so a chain that reaches a passive state ends here.
void SkillCast::CastPassivitySkill(const MissileGenerateInfo& info, bool force) {
    const FightSkill& skill = *info.refSkill;
    const Ref<Npc> launcher = Find(info.nNpcId);
    if (!launcher || skill.GetStateMagic().IsEmpty()) return;
    launcher->SetStateSkillEffect(static_cast<int32_t>(launcher->id), skill.GetID(), skill.GetLevel(),
                                  skill.GetStateMagic(), kForever, force);
}

void SkillCast::OnStartEvent(const MissileGenerateInfo& info) {
    const Ref<Npc> launcher = Find(info.nNpcId);
    if (!launcher) return;
    const FightSkillAdditionManager& additions = *launcher->skillList->skillAddition;
    int32_t skillId = additions.GetStartSkillAdditionId(info.nSkillId);
    int32_t level = additions.GetStartSkillAdditionLevel(info.nSkillId);
    // The addition replaces the skill's own start skill only when both its id and level are at
    // least 1. Otherwise both values come from the skill, so the two sources never mix.
    if (skillId < 1 || level < 1) {
        skillId = info.refSkill->GetStartSkillId();
        level = info.refSkill->GetEventSkillLevel();
    }

    // The copy keeps the launcher, the aim, the place, the facing and the depth reached so far.
    MissileGenerateInfo chained = info.Clone();
    chained.nSkillId = skillId;
    // Taken from the manager and not from the launcher's list, so the launcher need not have
    // learned it. Having no start skill is the usual end of a chain.
    chained.refSkill = FightSkillManager::Instance().GetSkill(skillId, level);
    if (!chained.refSkill) return;
    // The first start skill has depth 1, so sixteen may follow one another and the seventeenth is
    // logged and dropped.
    if (++chained.chainDepth > kLongestChain) return Log::Error("The start skills of skill {0} never end", skillId);
    _Cast(std::move(chained), true);
}
