#pragma once

#include <array>

#include "base/Numbers.h"
#include "core/values/MagicAttrib.h"
#include "world/npc/NpcEnums.h"
#include "world/npc/NpcSyncState.h"

/// One special state of an entity: its timer, and how well the entity resists and inflicts it.
struct REFLECTED NpcAttribGroupState {
    int32_t mRestTime = 0;  // ticks; 0 is off, and below that never runs out
    int32_t mResistTime = 0;
    int32_t mResistRate = 0;
    int32_t mAttackTime = 0;
    int32_t mAttackRate = 0;
    int32_t mIgnore = 0;
    int32_t m_nParam = 0;
    int32_t m_nParam2 = 0;
    int32_t mTotoalTime = 0;

    int32_t GetRestTime() const { return mRestTime; }
    int32_t GetTotalTime() const { return mTotoalTime; }
    int32_t GetResistTime() const { return mResistTime; }
    int32_t GetResistRate() const { return mResistRate; }
    int32_t GetAttackTime() const { return mAttackTime; }
    int32_t GetAttackRate() const { return mAttackRate; }
    int32_t GetIgnore() const { return mIgnore; }

    void AddResistTime(int32_t amount) { mResistTime += amount; }
    void AddResistRate(int32_t amount) { mResistRate += amount; }
    void AddAttackTime(int32_t amount) { mAttackTime += amount; }
    void AddAttackRate(int32_t amount) { mAttackRate += amount; }
    void AddIgnore(int32_t amount) { mIgnore += amount; }

    void SetRestTime(int32_t ticks) { mRestTime = mTotoalTime = ticks; }
    void ClearState() { mRestTime = 0; }
    void ClearAll() { ClearState(); }

    /// Counts one tick; false once the time is up.
    bool NextTime() {
        mRestTime = mRestTime > 1 ? mRestTime - 1 : 0;
        return mRestTime > 0;
    }
};

/// An entity's values for one type of damage.
struct REFLECTED NpcAttribGroupDamage {
    int32_t mEnhanceDamage = 0;
    int32_t mEnhanceMagic = 0;
    int32_t mResist = 0;
    int32_t mCurResist = 0;  // with the additions
    int32_t mReceivePercent = 0;

    int32_t GetResist() const { return mResist; }
    int32_t GetCurResist() const { return mCurResist; }
    int32_t GetEnhanceDamage() const { return mEnhanceDamage; }
    int32_t GetEnhanceMagic() const { return mEnhanceMagic; }
    int32_t GetReceivePercent() const { return mReceivePercent; }

    void SetResist(int32_t v) { mResist = mCurResist = v; }
    void SetCurResist(int32_t v) { mCurResist = v; }
    void AddResist(int32_t v) {
        mResist += v;
        mCurResist += v;
    }
    void AddCurResist(int32_t v) { mCurResist += v; }
    void AddEnhanceDamage(int32_t v) { mEnhanceDamage += v; }
    void AddEnhanceMagic(int32_t v) { mEnhanceMagic += v; }
    void AddReceivePercent(int32_t v) { mReceivePercent += v; }
    void SetEnhance(int32_t v) { mEnhanceDamage = mEnhanceMagic = v; }
    void MulEnhance(int32_t percent) {
        mEnhanceDamage = percent * mEnhanceDamage / 100;
        mEnhanceMagic = percent * mEnhanceMagic / 100;
    }
};

struct REFLECTED KNPC_IGNORERESIST {
    int32_t ignoreResistV = 0;
    int32_t ignoreResistP = 0;
    int32_t ignorePercent = 0;
    int32_t maxIgnoreResist = 0;
    int32_t nIgnore = 0;

    void ResetAll() { *this = {}; }
};

struct REFLECTED KNPC_AMPLIFYDAMAGE {
    int32_t amplifyDamageP = 0;
    int32_t seriesLimit = 0;
    int32_t nAmplifyPlayerDamageP = 0;
    int32_t nAmplifyMonsterDamageP = 0;
    int32_t nAmplifyBossDamageP = 0;
    int32_t nDefencePlayerDamageP = 0;
    int32_t nDefenceMonsterDamageP = 0;

    void ResetAll() { *this = {}; }
};

/// A skill that grows with the enemies nearby.
struct REFLECTED KNPC_ADDEDWITHENEMY {
    int32_t nSkillId = 0;
    int32_t nMaxCount = 0;
    int32_t nRange = 0;
    int32_t nLevel = 0;

    void ResetAll() { *this = {}; }
};

struct REFLECTED KNPC_DEADLYSTRIKE {
    int32_t nCurrentDeadlyStrike = 0;
    int32_t nCurrentDeadlyStrikeP = 0;
    int32_t nDeadlystrikeDamagePercent = 0;
    int32_t nDeadlystrikeDamage = 0;
    int32_t nDefenceDeadlyStrikeDamageTrim = 0;
    int32_t nDefenceDeadlyStrikeDamageTrimP = 0;
    int32_t nDefenceDeadlyStrike = 0;
    int32_t nDefenceDeadlyStrikeP = 0;
};

/// The attribute sheet of an entity, which magic attributes change. The server works out the damage; the client keeps
/// the sheet to show it, to move at the right speed and to know what is forbidden.
/// Names that end in P are percentages, except in the "all" groups, which count thousandths.
struct REFLECTED NpcSheet : NpcSyncState {
    /// A physical value, and then a magical one.
    using Pair = std::array<int32_t, 2>;

    // What each sync of the server and each tick change comes first, right after what else a sync reads.
    int64_t currentLifeMax = 0;
    int32_t currentManaMax = 0, currentMana = 0;
    int32_t currentRunSpeed = 0;
    /// The states whose timers may be running: a tick counts down these alone.
    uint32_t timedStates = 0;
    /// Each counts the states that forbid it.
    int32_t forbitMove = 0, forbitSkill = 0, forbitUse = 0, forbitJump = 0, forbitRide = 0;

    uint32_t battlePoint = 0;
    int32_t nPrecentBattle = 0;
    int32_t PKValue = 0;

    int64_t baselifeMax = 0, lifeMax = 0;
    int32_t lifeMaxAddP = 0, currentLifeReplenish = 0, currentLifeReplenishPercent = 100, currentLifeStolen = 0;

    int32_t manaMax = 0, manaMaxAddP = 0;
    int32_t manaReplenish = 0, currentManaReplenish = 0, currentManaReplenishPercent = 0, currentManaShield = 0;

    int32_t staminaMax = 0, staminaMaxAddP = 0, currentStaminaMax = 0, currentStamina = 0;
    int32_t staminaReplenish = 0, currentStaminaReplenish = 0;

    int32_t runSpeed = 0, runSpeedBaseAddtion = 0, runSpeedAddP = 0;
    int32_t runSpeedAddV = 0;        // in tenths
    int32_t currentMaxRunSpeed = 0;  // the bonus of the running dash

    int32_t attackSpeed = 0, currentAttackSpeed = 0;
    int32_t baseAttackRating = 0, attackRating = 0, attackRatingAddP = 0, currentAttackRating = 0,
            attackRatingAddExtend_p = 0;
    int32_t baseDefend = 0, defend = 0, defendAddP = 0, currentDefend = 0, defendAddExtend_P = 0;
    int32_t currentIgnoreDefense = 0, currentIgnoreDefensePercent = 0;

    int32_t basePhysicsResist = 0, physicsResistV = 0, physicsResistP = 0, sumPhysicsResistP = 0,
            currentPhysicsResist = 0;
    int32_t baseMagicResist = 0, magicResistV = 0, magicResistP = 0, sumMagicResistP = 0, currentMagicResist = 0;
    int32_t physicsDamageResist = 0, magicDamageResist = 0, physicsAndMagicArmorBreaking = 0;
    int32_t m_CurrentDynamicMagicShield = 0;
    MagicAttrib ignorePhysicsAndMagic;

    int32_t currentDeadlyStrike = 0, deadlyStrikeDamagePercent = 0, defenseDeadlyStrike = 0,
            defenceDeadlyStrikeDamageTrim = 0;
    std::array<KNPC_DEADLYSTRIKE, 5> deadlyStrike;

    /// In each, the first value is the least damage and the third the most.
    MagicAttrib physicsDamage, physicsMagic, magicDamage, magicPhysicsDamage, abilitytitleIncreaseDamage;
    int32_t currentAddPhysicsDamage = 0, addPhysicsDamage = 0, addPhysicsDamageP = 0, weaponBaseDamageTrim = 0;
    int32_t currentMagicPhysicsEnhanceP = 0;
    int32_t currentMeleeDmgRet = 0, currentMeleeDmgRet_p = 0, currentRangeDmgRet = 0, currentRangeDmgRet_p = 0;

    /// The "all" groups add their share of a base: the flat attributes that come from no skill state.
    int32_t allDamageP = 0, allLifeP = 0, allResistP = 0, allDamageResistP = 0, allArmorBreakingP = 0;
    Pair baseDamage{}, baseResist{}, baseDamageResist{};
    int32_t baseLife = 0, baseArmorBreaking = 0;

    std::array<NpcAttribGroupState, Underlying(NPC_STATE::emSTATE_ALLNUM)> arrStates;
    static_assert(Underlying(NPC_STATE::emSTATE_ALLNUM) <= 32, "timedStates has a bit for each state");
    std::array<NpcAttribGroupDamage, Underlying(DAMAGE_TYPE::damage_num)> arrDamages;
    KNPC_IGNORERESIST ignoreResist;
    KNPC_AMPLIFYDAMAGE amplifyDamage;
    KNPC_ADDEDWITHENEMY addedWithEnemy;

    /// These three throw `IndexError` for a value outside the enumeration.
    NOT_REFLECTED NpcAttribGroupState& State(NPC_STATE state) { return At(arrStates, Underlying(state)); }
    /// Starts or renews the timer of a state; a negative time never runs out.
    NOT_REFLECTED void StartState(NPC_STATE state, int32_t ticks) {
        State(state).SetRestTime(ticks);
        timedStates |= 1u << Underlying(state);
    }
    NOT_REFLECTED NpcAttribGroupDamage& Damage(DAMAGE_TYPE type) { return At(arrDamages, Underlying(type)); }

    bool HaveState(NPC_STATE state) const;
    bool CheckCanMove() const { return forbitMove < 1; }
    bool CheckCanJump() const { return forbitJump < 1; }
    bool IsCanUse() const { return forbitUse < 1; }

    int32_t CurPhysicsAttack() const;
    int32_t CurMagicAttack() const;

    /// The server keeps the maximum life and the magic damage; these two are kept for the callers' symmetry.
    void CalcLifeMax() {}
    void ChangeMagicDamage(int32_t /*change*/) {}
    void CalcDefend();
    void CalcAttackRating();
    void CalcPhysicsResist();
    void CalcMagicResist();

    void ChangeManaMax(int32_t baseChange, int32_t addPChange, int32_t addVChange);
    void ChangeStaminaMax(int32_t baseChange, int32_t addPChange, int32_t addVChange);
    void ChangeAllLife(int32_t baseChange, int32_t percentChange);
    void ChangeAllArmorBreaking(int32_t baseChange, int32_t percentChange);
    void ChangeAllDamage(int32_t physicsChange, int32_t magicChange, int32_t percentChange);
    void ChangeAllResist(int32_t physicsChange, int32_t magicChange, int32_t percentChange);
    void ChangeAllDamageResist(int32_t physicsChange, int32_t magicChange, int32_t percentChange);

    void SetResist(DAMAGE_TYPE t, int32_t v) { Damage(t).SetResist(v); }
    void AddResist(DAMAGE_TYPE t, int32_t v) { Damage(t).AddResist(v); }
    void AddCurResist(DAMAGE_TYPE t, int32_t v) { Damage(t).AddCurResist(v); }

    /// Weakens the sheet by `percent`, for good: the server sends the attributes anew afterwards.
    void ReuceAttribInBattle(int32_t percent);
};
