#pragma once

#include <memory>

#include "base/Bytes.h"
#include "combat/skills/FightSkillTemplate.h"
#include "core/values/CostData.h"

class TabFileEx;
class TabRow;
struct MagicAttrib;
struct FightSkillColumns;

/// What one level of a skill costs, and what resetting it gives back. Money is a type and then an amount.
struct REFLECTED SkillGrowCost final : Object {
    int32_t SkillID = 0;
    int32_t Level = 0;
    List<CommonMaterialData> CostItems;
    List<int32_t> CostMoney;
    List<CommonMaterialData> ReturnItems;
    List<int32_t> ReturnMoney;

    static int32_t KeyOf(int32_t skillId, int32_t level) { return skillId * 10000 + level; }
};

/// Reads the skill tables. A skill's row is read only when its template is asked for, which calls the scripts.
class FightSkillSetting final : public Object {
public:
    static constexpr int32_t kHighestSkillId = 65535;

    int32_t deadlyStrikeBaseRate = 0;
    int32_t hitPercentMin = 0, hitPercentMax = 0;
    int32_t deadlyStrikeDamagePercent = 0;
    int32_t attackFrameMin = 0, attackFrameMax = 0;
    int32_t freshPlayerProtectLevel = 0;
    int32_t aoeSkillStyle = 0;
    HashSet<std::string> ProtectMapList;
    List<int32_t> forbidTransmitSkill;

    void Load(ByteView data);
    void InitFightSkillSetting(ByteView data);
    void LoadForbidTransmitSkill(ByteView data);
    static Dictionary<int32_t, Ref<SkillGrowCost>> LoadSkillGrowCost(ByteView data);
    static Dictionary<uint32_t, List<int32_t>> LoadSkillOrder(ByteView data);

    bool IsContainTemplateId(int32_t id) const;
    /// A new template; empty, after an error in the log, when there is no such row.
    Ref<FightSkillTemplate> LoadFightSkillTemplateData(int32_t id) const;
    /// Writes one of a level's skill attributes into the template, if it has a field for it.
    static void Refine(FightSkillTemplate& skill, const MagicAttrib& attribute);

    /// Unknown names are passed over.
    int32_t ParseSkillStyle(std::string_view text) const;
    /// False, leaving `set` as it is, for an unknown name.
    bool GetRelationSet(std::string_view name, KNPC_RELATION_SET& set) const;
    /// Turns "deals {1,10;5,50}" into "deals {0}", and fills in the values of the levels from 1 to 5.
    static std::string stringToValue(std::string_view cell, FightSkillTemplate::LevelValues& values);

private:
    void ReadKinds(const TabRow& row, const FightSkillColumns& columns, FightSkillTemplate& skill) const;

    Ref<TabFileEx> tabFightSkillFile;
    std::shared_ptr<const FightSkillColumns> mColumns;  // the skill table's, found when it is loaded
    List<int32_t> arrTemplateRowId;                     // by skill id; 0 is no row
    Dictionary<std::string, KNPC_RELATION_SET> m_mapRelationSet;
    Dictionary<std::string, int32_t> m_mapSkillStyle;
};
