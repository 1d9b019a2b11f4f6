#pragma once

#include "combat/skills/FightSkill.h"
#include "world/npc/NpcRecord.h"

/// The working record of one cast. Each missile is made from a copy with its own place, facing and wait.
struct MissileGenerateInfo {
    int32_t nSkillId = 0;
    int32_t nSkillLevel = 0;
    uint32_t nNpcId = 0;      // the launcher
    uint32_t nMissileId = 0;  // of an event skill, the missile that cast it
    CMD_PARAM param;
    Vector3 vSrcPos;
    Quaternion vDirection;
    int32_t nWaitTime = 0;  // logic ticks
    Ref<FightSkill> refSkill;
    /// How many skills have led to this one as their start skill.
    int32_t chainDepth = 0;

    /// The skill is the launcher's own; it stays empty when either is not there.
    MissileGenerateInfo(int32_t skillId, uint32_t launcherId, int32_t level);

    MissileGenerateInfo Clone() const { return *this; }
    /// Moves the start to what is aimed at, or as far short of an entity as the skill says.
    void GenDesMps(bool bMpsCenter = false);
};

/// Plays the moment at which a skill takes effect: its missiles, its caster's dash, or its passive state. The server
/// decides every outcome. Each entry gives false, and leaves no trace, when a skill or an entity is missing.
class SkillCast {
public:
    /// Tables in which start skills lead in a circle end here.
    static constexpr int32_t kLongestChain = 16;

    static bool Cast(uint32_t launcher, int32_t skillId, const CMD_PARAM& param, int32_t skillLevel, bool force);
    /// Where a missile ends.
    static bool CastEventSkill(uint32_t launcherId, int32_t skillId, int32_t skillLevel, uint32_t parentMissileId);
    static bool CreateMissile(const MissileGenerateInfo& record);

private:
    static void _Cast(MissileGenerateInfo info, bool force);
    static void CastMissiles(MissileGenerateInfo info);
    static void CastMelee(const MissileGenerateInfo& info);
    static void CastPassivitySkill(const MissileGenerateInfo& info, bool force);
    static void OnStartEvent(const MissileGenerateInfo& info);

    // The forms (SkillCastForms.cpp)
    static void LayOutMissiles(const MissileGenerateInfo& info);
};
