#pragma once

#include "base/Delegate.h"
#include "base/Dictionary.h"
#include "base/Math.h"
#include "core/managers/ManagerBasic.h"
#include "engine/scene/Time.h"

class Npc;

/// Fights for the own player around the place where the battle began; `NpcManager` chooses the targets. It also
/// picks up drops, in battle or not.
class REFLECTED AutoFightManager final : public Manager<AutoFightManager> {
public:
    using EnemyFilter = Delegate<bool(Ref<Npc>)>;

    static constexpr int32_t m_nMaxSkill = 7;
    /// The state that forbids fighting.
    static constexpr int32_t NoFightSkillId = 813;
    /// How far the player may stray.
    static inline int32_t m_nFightLen = 25;

    bool autoFight = false;
    /// Kept for whoever started the battle; the choice of targets does not ask it.
    EnemyFilter filterEnemy;

    /// A player who may not fight is asked first, unless `NotCheckStates`. `isStopForSeconds` marks the two ends of
    /// a pause, across which a locked target is kept.
    void StartFight(EnemyFilter filter = {}, bool isStopForSeconds = false, bool NotCheckStates = false);
    void StopFight(bool broadCastMsg = true, bool isStopForSeconds = false);
    void SwitchFight();
    /// Pauses a battle, or lengthens its pause.
    void StopFightForSeconds(float fSecond);
    void SetFightPos(Vector3 fightPos, int32_t mapId);
    /// Whether this is a dungeon in which fighting comes before riding and returning.
    bool CheckFightFirst() const;
    /// One decision; true when something was cast.
    bool DoFight();
    void AutoPathCB(int32_t /*param*/) { StartFight(); }

    /// Which of the slots 1 to 7 are used. The choice is stored for each role.
    static void SetSkillList(int32_t SkillId, bool IsActive) { Instance().mSkillList.Set(SkillId, IsActive); }
    static int32_t GetSkillList(int32_t SkillId) { return Instance().mSkillList.GetOr(SkillId); }
    static int32_t GetSkillListLen() { return Instance().mSkillList.Count(); }
    static void SaveSkillList();
    static void InitSkillList();

    void OnLoginEnd() override;
    void OnLogout() override;
    void LogicUpdate() override;

private:
    void AskToLeaveNoFight();
    void FightOn(Npc& me);
    void Revive(const Npc& me);
    bool ReturnIfStrayed(const Npc& me);
    bool CastSkill(Npc& me);
    void StopInSafeArea();

    Dictionary<int32_t, int32_t> mSkillList;
    Vector3 mFightPos;
    int32_t m_nFightMapId = 0;
    float mAutoResurgenceTime = Time::Now();
    /// When a pause ends; 0 without one.
    float mStopFightTime = 0;
    bool mIsReady = false;
    /// While the player is being asked to leave the state that forbids fighting.
    bool HadMessageActionBox = false;
};
