#pragma once

#include "combat/skills/FightSkill.h"
#include "combat/skills/FightSkillSetting.h"
#include "core/managers/ManagerBasic.h"

class EnhantSkill;

/// Every static description of a skill. Templates and skills are built when first asked for, on the main thread since
/// that calls the scripts, and are kept for good.
class REFLECTED FightSkillManager final : public Manager<FightSkillManager> {
public:
    static constexpr int32_t kHighestLevel = 64;

    /// By faction, the shortcut slots in the order in which the automatic battle tries them.
    Dictionary<uint32_t, List<int32_t>> SkillOrder;
    /// By `SkillGrowCost::KeyOf`.
    Dictionary<int32_t, Ref<SkillGrowCost>> SkillGrowCostDic;

    void OnLoadConfig(std::string_view config, ByteView data);
    void InitFightSkillSetting(ByteView data) { mSetting->InitFightSkillSetting(data); }
    void LoadForbidTransmitSkill(ByteView data) { mSetting->LoadForbidTransmitSkill(data); }
    const List<int32_t>& GetForbidTranSkill() const { return mSetting->forbidTransmitSkill; }

    int32_t deadlyStrikeBaseRate() const { return mSetting->deadlyStrikeBaseRate; }
    int32_t hitPercentMin() const { return mSetting->hitPercentMin; }
    int32_t hitPercentMax() const { return mSetting->hitPercentMax; }
    int32_t deadlyStrikeDamagePercent() const { return mSetting->deadlyStrikeDamagePercent; }
    /// The bounds of a cast's length, in logic ticks.
    int32_t attackFrameMin() const { return mSetting->attackFrameMin; }
    int32_t attackFrameMax() const { return mSetting->attackFrameMax; }
    /// Up to this level, no player is hostile on a protected map.
    int32_t freshPlayerProtectLevel() const { return mSetting->freshPlayerProtectLevel; }
    int32_t aoeSkillStyle() const { return mSetting->aoeSkillStyle; }
    bool ContainsProtectMapType(std::string_view mapType) const { return mSetting->ProtectMapList.Contains(mapType); }

    bool IsValidSkill(int32_t id, int32_t level) const;
    /// Empty when the skill has no template at that level.
    Ref<FightSkill> GetSkill(int32_t id, int32_t level) { return GetSkill(id, level, nullptr); }
    NOT_REFLECTED Ref<FightSkill> GetSkill(int32_t id, int32_t level, const FightSkill::Enchantments* enchantments);
    /// These are empty when there is no such skill.
    std::string GetSkillName(int32_t id, int32_t level);
    std::string GetSkillIcon(int32_t id, int32_t level);
    std::string GetSkillDesc(int32_t id, int32_t level);

    /// The row as it stands.
    Ref<FightSkillTemplate> GetOriginalTemplate(int32_t id);
    /// Empty above the row's highest level, and for an id above 5,000.
    Ref<FightSkillTemplate> GetSkillLevelTemplate(int32_t id, int32_t level);
    /// Empty for an id or a level that can have no template.
    Ref<FightSkillMagic> GetSkillMagic(int32_t id, int32_t level);

    /// Empty, after an error in the log, when there is no such row.
    Ref<SkillGrowCost> GetSkillGrowCost(int32_t id, int32_t level) const;
    Ref<SkillGrowCost> GetSkillGrowCostRetrun(int32_t id, int32_t level) const { return GetSkillGrowCost(id, level); }
    /// What resetting the own player's skills gives back.
    Ref<SkillGrowCost> GetSkillGrowCostRetruns() const;
    /// Sums the returns of the rows that return money.
    static Ref<SkillGrowCost> CombineSkillGrowCost(const List<Ref<SkillGrowCost>>& costs);

private:
    Ref<FightSkillSetting> mSetting = New<FightSkillSetting>();
    Dictionary<int32_t, Ref<FightSkillTemplate>> mOriginalTemplate;
    // Grids of id by level
    List<Ref<FightSkillTemplate>> mLevelTemplates;
    List<Ref<FightSkillMagic>> mMagics;
    // By id and level; one enchanted skill for each set of enchantments
    Dictionary<int64_t, Ref<FightSkill>> mDictSkills;
    Dictionary<int64_t, List<Ref<EnhantSkill>>> mDicEnhantSkills;
};
