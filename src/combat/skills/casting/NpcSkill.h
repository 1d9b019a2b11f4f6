#pragma once

#include "base/Math.h"
#include "combat/skills/casting/FightSkillAdditionManager.h"
#include "world/npc/NpcEnhant.h"

class FightSkill;
class Npc;

enum class ENPCFIGHTSKILL_SLOTINDEX : int32_t {
    emKNPCFIGHTSKILL_TYPE_NONE,
    emKNPCFIGHTSKILL_TYPE_1,
    emKNPCFIGHTSKILL_TYPE_2,
    emKNPCFIGHTSKILL_TYPE_3,
    emKNPCFIGHTSKILL_TYPE_4,
    emKNPCFIGHTSKILL_TYPE_5,
    emKNPCFIGHTSKILL_TYPE_6,
    emKNPCFIGHTSKILL_TYPE_7,
    emKNPCFIGHTSKILL_TYPE_8,
    emKNPCFIGHTSKILL_TYPE_9,
    emKNPCFIGHTSKILL_TYPE_10,
    emKNPCFIGHTSKILL_TYPE_END,
};

/// One learned skill.
struct REFLECTED NPC_FIGHTSKILLDATA {
    int32_t nSkillId = 0;
    int32_t nSkillLevel = 0;  // without bonus levels
    uint32_t dwNextCastTime = 0;
    uint32_t dwLastCastDelay = 0;
    int32_t nSkillExp = 0;
    bool bTemp = false;
};

/// One skill of a route, as the skill windows list it.
struct REFLECTED UISkillData {
    int32_t sklId = 0;
    std::string sklName;
    std::string staticDesc;
    std::string icon;
    int32_t reqLevel = 0, maxLevel = 0;
    int32_t baseLevel = 0;
    int32_t curLevel = 0;  // with bonus levels
    uint8_t clientSklType = 0;
    int32_t book = 0;
};

/// The skills of one entity: their levels and cooldowns, and its chain of normal attacks. Times are ticks of
/// `GameManagers::gameFrameCount`. A refusal is a false result, and never a message.
class REFLECTED NpcSkill final : public Object {
public:
    /// As a level: the one that the entity has, with its bonuses.
    static constexpr int32_t kLearnedLevel = -1;
    /// The route on which skill points are spent.
    static constexpr int32_t kMainRoute = 1;

    Dictionary<int32_t, NPC_FIGHTSKILLDATA> dicFightSkill;
    /// In ascending order.
    List<int32_t> listNormalSkill;
    /// Only scripts fill it.
    Dictionary<ENPCFIGHTSKILL_SLOTINDEX, int32_t> dicFightSkillSlot;
    Ref<FightSkillAdditionManager> skillAddition = New<FightSkillAdditionManager>();
    Ref<NpcEnhant> npcEnhant = New<NpcEnhant>();

    NOT_REFLECTED explicit NpcSkill(Npc& npc) : mNpc(npc) {}
    void ResetAll();

    // ---- Learning (NpcSkill.cpp)

    /// With no `remainingCooldown`, a skill that it has keeps its cooldown.
    bool AddSkill(int32_t skillId, int32_t level, int32_t exp, ENPCFIGHTSKILL_SLOTINDEX slot, bool temp,
                  uint32_t remainingCooldown);
    bool SetSkillLevel(int32_t skillId, int32_t level);
    bool RemoveSkill(int32_t skillId);
    bool HasLearnSkill(int32_t skillId) const { return GetSkillLevel(skillId) > 0; }
    /// With bonus levels.
    int32_t GetSkillLevel(int32_t skillId) const;
    int32_t GetBaseLevel(int32_t skillId) const { return dicFightSkill.GetOr(skillId).nSkillLevel; }
    /// With the entity's enchantments.
    Ref<FightSkill> GetFightSkill(int32_t skillId, int32_t level = kLearnedLevel) const;
    void OnSkillModify(int32_t skillId);
    /// For scripts that call it: the server alone renews a passive skill's state.
    bool RefreshPassivitySkill(int32_t /*skillId*/) const { return true; }

    // ---- Routes (NpcSkill.cpp)

    List<UISkillData> GetRouteSklListByClientType(int32_t routeId, uint8_t clientSklType) const;
    /// Without their books.
    List<UISkillData> GetRouteAllSkillList(int32_t routeId) const;
    List<int32_t> GetRouteSkillIdList(int32_t routeId, uint8_t clientSklType) const;
    int32_t GetRouteSkillTotalLevel() const;

    // ---- Use (NpcSkillUse.cpp)

    bool UseSkill(uint32_t targetId, int32_t skillId);
    /// Only in fight mode.
    bool UseSkill(int32_t skillId, Vector3 targetPos);
    void CastAuraSkill(int32_t skillId, int32_t level);
    /// The server answers for every entity but the own player.
    bool CanCastOutSkill(int32_t skillId, uint32_t now, int32_t param1 = 0, int32_t param2 = 0,
                         bool showMessage = false);
    /// Dismounts the entity if the skill cannot be cast from the saddle.
    bool CanCastSkill(int32_t skillId, uint32_t now, bool showMessage = false);
    bool CheckCastCost(int32_t skillId) const;

    // ---- Cooldowns (NpcSkillUse.cpp)

    bool CheckCDTime(int32_t skillId, uint32_t now, bool showMessage = false) const;
    /// Any skill of the own player but a normal attack also starts the common cooldown of its ready shortcuts.
    void SetNextCastTime(int32_t skillId, uint32_t now, uint32_t delay);
    uint32_t GetNextCastTime(int32_t skillId) const { return dicFightSkill.GetOr(skillId).dwNextCastTime; }
    int32_t GetLeftCDTime(int32_t skillId) const;
    void DecreaseSkillCD(int32_t skillId, uint32_t decrease);

    // ---- The chain of normal attacks (NpcSkillUse.cpp)

    /// The end of the chain that a transformed entity uses.
    List<int32_t> normalDomainSkills() const;
    /// -1 when it has none.
    int32_t GetCurNormalSkillId() const;
    /// Goes on to the next attack.
    void AjustNormalSkill();
    void ResetNormalSkill() { mCurNoramlSkillIdx = mLastNormalSkillId = 0; }
    int32_t GetLastNormalSkillId() const;
    bool IsNormalSkill(int32_t skillId) const { return listNormalSkill.Contains(skillId); }
    uint32_t GetLastCastNormalSkillTime() const { return mLastCastNormalSkillTime; }

private:
    void CastOnOwner(int32_t skillId, int32_t level, bool force) const;
    bool UseOnOwner(const FightSkill& skill);
    bool IsReadyAndAffordable(int32_t skillId);
    bool CheckLimit(int32_t skillId);
    void _SetNextCastTime(int32_t skillId, uint32_t now, uint32_t delay);
    void StartCommonCooldown(uint32_t now);
    int32_t FirstDomainSkill() const;
    /// Where the attacks that it can use now begin in `listNormalSkill`.
    int32_t ChainStart() const;

    Npc& mNpc;
    int32_t mCurNoramlSkillIdx = 0;
    int32_t mLastNormalSkillId = 0;
    uint32_t mLastCastNormalSkillTime = 0;
};
