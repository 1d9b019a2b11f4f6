#pragma once

#include <string>

#include "base/Dictionary.h"
#include "world/npc/NpcRelation.h"

/// What a skill costs.
enum class NPC_ATTRIB : int32_t { mana, stamina, life, maxmana, maxstamina, maxlife, energy };

/// Three groups over the same values: the skill's type says which of them is meant.
enum class KE_SKILL_FORM : int32_t {
    Melee_AttackWithBlur = 1,
    Melee_Jump,
    Melee_JumpAndAttack,
    Melee_RunAndAttack,
    Melee_ManyAttack,
    Melee_MovePos,
    Melee_Anger,
    Melee_Sit,
    Melee_Horse,
    Melle_RushAttack,
    Melle_RunAttackMany,
    Melle_Pickup,
    Melle_Sit,
    Melle_JumpBack,
    Melee_MoveAndAttack,
    Melle_Dodge,

    emKSKILL_MF_FIXED = 0,
    emKSKILL_MF_LINE,
    emKSKILL_MF_WALL,
    emKSKILL_MF_SPREAD,
    emKSKILL_MF_CIRCLE,
    emKSKILL_MF_ZONESQUARE,
    emKSKILL_MF_ZONEROUND,
    emKSKILL_MF_NUM,

    emSKILL_ISF_NORMAL = 0,
    emSKILL_ISF_FORCE,
};

enum class KE_SKILL_TYPE : int32_t {
    emKSKILL_TYPE_NONE,
    emKSKILL_TYPE_MELEE,
    emKSKILL_TYPE_INSTANTSINGLE,
    emKSKILL_TYPE_PASSIVITYSTATE,
    emKSKILL_TYPE_INSTANTMISSILE,
    emKSKILL_TYPE_MISSILE,
    emKSKILL_TYPE_LIGHTNING_CHAIN,
    emKSKILL_TYPE_RELATION,
    emKSKILL_TYPE_SHARE_DAMAGE,
    emKSKILL_TYPE_NUM,
};

/// Flags.
enum class KE_FIGHTSKILL_KIND : int32_t {
    emKNPCFIGHTSKILLKIND_NONE = 0,
    emKNPCFIGHTSKILLKIND_NEGATIVE = 1,
    emKNPCFIGHTSKILLKIND_POSITIVE = 2,
    emKNPCFIGHTSKILLKIND_DOMAINENABLE = 4,
    emKNPCFIGHTSKILLKIND_NOCLEARDWHENENTERBATTLE = 8,
    emKNPCFIGHTSKILLKIND_ALL = 0xFFFFFF,
};

/// How the missiles of one cast are spread over time.
enum class eMissilesGenerateStyle : int32_t {
    SKILL_MGS_NULL,
    SKILL_MGS_SAMETIME,
    SKILL_MGS_ORDER,
    SKILL_MGS_RANDONORDER,
    SKILL_MGS_RANDONSAME,
    SKILL_MGS_CENTEREXTENDLINE,
};

enum class eMissileRelativeType : int32_t { TYPE_NONE, TYPE_BORNPOS, TYPE_LAUNCHERPOS, TYPE_TARGETPOS, TYPE_PARENTPOS };

enum class KE_SKILL_STARTPOS : int32_t {
    emKSKILL_STARTPOS_PARENT = 1,
    emKSKILL_STARTPOS_TARGET,
    emKSKILL_STARTPOS_NPC,
    emKSKILL_STARTPOS_NUM,
};

enum class KE_STATE_REPLACETYPE : int32_t {
    emKEREPLACETYPE_NONE,
    emKEREPLACETYPE_FORCE,
    emKEREPLACETYPE_LEVEL,
    emKEREPLACETYPE_TIME,
    emKEREPLACETYPE_RELATION,
    emKEREPLACETYPE_MAGICVALUE,
    emKEREPLACETYPE_FIRSTREC,
    emKEREPLACETYPE_SUPERPOSE,
    emKEREPLACETYPE_NUM,
};

/// One row of the skill table, as it stands or refined for one level. It is shared, so nobody changes it.
/// Times count logic ticks, and distances server units.
class REFLECTED FightSkillTemplate final : public Object {
public:
    /// The values for a description's numbered placeholders: by placeholder, then by level.
    using LevelValues = Dictionary<int32_t, Dictionary<int32_t, float>>;

    std::string name;
    int32_t skillID = 0;
    std::string proprety;
    LevelValues dictPropretyValue;
    std::string redius;
    LevelValues dictRediusValue;
    std::string cooldown;
    LevelValues dictCoolDownValue;

    KE_SKILL_FORM eSkillForm{};
    NPC_ATTRIB skillCostType{};
    int32_t cost = 0;
    int32_t nWaitTime = 0;
    int32_t nChildSkillId = 0;  // of a missile skill, the missile's template
    int32_t nChildSkillNum = 0;
    int32_t nValue1 = 0, nValue2 = 0, nValue2Memo = 0;
    int32_t nStartSkillId = 0, nFlySkillId = 0, nCollidSkillId = 0, nVanishedSkillId = 0, nStateOverSkillId = 0;
    int32_t nChildSkillLevel = 0;
    int32_t nMinTimePerCast = 0, nMinTimePerCastOnHorse = 0;
    ::eMissilesGenerateStyle eMissilesGenerateStyle{};
    int32_t nMissilesGenerateData = 0;
    int32_t nStateSpecialId = 0;
    KE_SKILL_TYPE eSkillType{};
    int32_t nSkillStyle = 0;  // a bit for each style
    KNPC_RELATION_SET m_sRelation;
    KE_SKILL_STARTPOS m_eStartPosition{};
    KE_STATE_REPLACETYPE m_eStateReplaceType{}, m_eStateGroupReplaceType{};
    KE_FIGHTSKILL_KIND m_eFightSkillKind{};
    eMissileRelativeType m_eMissileRelativeType{};
    List<int32_t> m_vecConflictingState;
    int32_t m_nFlySkillId = 0;
    int32_t m_nFlyEventTime = 0;
    int32_t m_nAttackRadius = 0;
    int32_t m_nEventSkillLevel = 0;  // -1 is the skill's own level
    int32_t m_nIsNormalSkill = 0;
    int32_t m_bIsAura = 0;
    int32_t m_AuraTime = 0;
    bool m_bForbitCancle = false;
    int32_t castActionId = 0;
    std::string actionName;
    std::string className;  // the script class with the data of its levels
    int32_t m_nReqLevel = 0, m_nMaxLevel = 0;
    int32_t m_nTargetOnly = 0;
    bool m_bPeaseCanUse = false;
    int32_t m_nRunToTarget = 0;
    int32_t m_bIsDamage = 0;
    int32_t m_nHorseLimited = 0;  // 1: not while mounted
    int32_t m_nManCastEffectID = 0, m_nManRideCastEffectID = 0, m_nFMCastEffectID = 0, m_nFMRideCastEffectID = 0;
    int32_t m_nManCastAudioID = 0, m_nFMCastAudioID = 0;
    float nCommonTime = 1;  // seconds

    std::string szIcon;
    std::string szStaticDes;
    int32_t skillFightPower = 0;
    uint8_t sklGuiderType = 0;
    int32_t sklGuiderParam0 = 0, sklGuiderParam1 = 0;
    uint8_t clientSkillType = 0;  // by which the skill windows group a route's skills
    int32_t GuiderGridCount = 0;
    float DragSpeedRate = 0;

    bool IsNormalAttack() const { return m_nIsNormalSkill == 1; }
    /// Keeps the styles, the relative type, the peace flag, the riding effects and the drag rate.
    void ResetAll();
};
