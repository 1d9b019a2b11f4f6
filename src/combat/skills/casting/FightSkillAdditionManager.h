#pragma once

#include "base/Dictionary.h"
#include "core/values/MagicAttrib.h"

/// The bonuses that an entity's equipment and states put on its skills. A bonus is an attribute whose second value is
/// the amount; it is taken off by adding its negation.
class REFLECTED FightSkillAdditionManager final : public Object {
public:
    /// A start skill replaces the one before; all other bonuses add up.
    bool AddMagicAddition(int32_t skillId, const MagicAttrib& attribute, bool isEnd);
    /// Only a bonus whose third value is 0 ever counts.
    bool AddAllSkillAddition(const MagicAttrib& attribute);
    void ResetAll();

    /// The second and third values are the sums for that skill.
    MagicAttrib GetSkillAccumulateData(int32_t skillId, MAGIC_ATTRIB attributeId) const;
    /// In logic ticks.
    int32_t GetDecreaseSkillCastTime(int32_t skillId) const;
    int32_t GetAdditionalSkillLevel(int32_t skillId) const;
    int32_t GetStartSkillAdditionId(int32_t skillId) const;
    int32_t GetStartSkillAdditionLevel(int32_t skillId) const;
    int32_t GetVanishSkillAddtionId(int32_t skillId) const;
    int32_t GetVanishSkillAdditionLevel(int32_t skillId) const;

private:
    Dictionary<int32_t, MagicAttrib> mDicSkillAddition;  // by skill and attribute
    Dictionary<MAGIC_ATTRIB, List<MagicAttrib>> mDicAllSkillAddition;
};
