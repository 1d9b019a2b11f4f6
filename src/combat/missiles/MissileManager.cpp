/*
 * Creates missiles from skill records, steps them once a tick and removes them when they have
 * vanished. `Add` registers a missile only after its `Init` has succeeded, then starts its wait;
 * `LogicUpdate` drives it from there. Each way out goes through `DeInit`, which returns the body
 * to the pool.
 */
#include "combat/missiles/MissileManager.h"

#include "combat/skills/casting/SkillCast.h"

bool MissileManager::InitMgr() {
    mIDCreater = kFirstId;
    return true;
}

// Ids are copied first, since an update can cast skills and the map may change meanwhile. Removals
// are also chosen before the updates: a missile that vanishes in this tick's update is removed in
// the next tick.
void MissileManager::LogicUpdate() {
    mActiveMissiles.Clear();
    mRemoveMissiles.Clear();
    for (const auto& [id, missile] : mDicMissiles) {
        mActiveMissiles.Add(id);
        if (missile->baseInfo.MissileStatus == MissileDefine::eMissileStatus::MS_DoVanish) mRemoveMissiles.Add(id);
    }
    for (const uint32_t id : mActiveMissiles)
        if (const Ref<Missile> missile = GetMissile(id)) missile->Update();
    for (const uint32_t id : mRemoveMissiles) Remove(id);
}

Ref<Missile> MissileManager::Add(const MissileGenerateInfo& record) {
    const FightSkill& skill = *record.refSkill;
    const MissileBaseInfo info{
        .MissileID = mIDCreater++,
        .MissileRelativeType = skill.GetMissileRelativeType(),
        .StartLifeTime = record.nWaitTime,
        .LauncherID = record.nNpcId,
        .FollowNpcID = record.param.type == CMD_PARAM::kTarget ? static_cast<uint32_t>(record.param.x) : 0,
        .TemplateId = skill.GetChildSkillId(),
        .SkillId = skill.GetID(),
        .SkillLevel = skill.GetLevel(),
        .IsVanishedEvent = skill.GetVanishedSkillId() > 0,
        .Direction = record.vDirection,
        .Pos = record.vSrcPos,
        .sRelation = skill.GetTargetRelation(),
    };
    const Ref<Missile> missile = New<Missile>();
    if (!missile->Init(info)) return nullptr;
    // Should the id still be in use, the old missile must give its body back before its entry is
    // overwritten.
    Remove(info.MissileID);
    mDicMissiles[info.MissileID] = missile;
    missile->DoWait();
    return missile;
}

Ref<Missile> MissileManager::GetMissile(uint32_t id) const {
    const auto found = mDicMissiles.find(id);
    return found == mDicMissiles.end() ? nullptr : found->second;
}

void MissileManager::Remove(uint32_t id) {
    if (const auto removed = mDicMissiles.extract(id)) removed.mapped()->DeInit();
}

void MissileManager::RemoveAll() {
    // The map is emptied before the first `DeInit`, so the loop walks its own copy.
    for (const auto& [id, missile] : std::exchange(mDicMissiles, {})) missile->DeInit();
}
