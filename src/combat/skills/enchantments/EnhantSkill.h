#pragma once

#include "combat/skills/FightSkill.h"

/// A skill whose attributes, missiles and intervals have been worked out anew from a set of enchantments.
class EnhantSkill final : public FightSkill {
public:
    NOT_REFLECTED EnhantSkill(int32_t id, int32_t level) : FightSkill(id, level) {}

    NOT_REFLECTED bool Init(const Enchantments* enchantments) override;
    NOT_REFLECTED bool IsMadeOf(const Enchantments& enchantments) const { return mEnchantments == enchantments; }

    int32_t GetChildSkillId() const override;
    int32_t GetChildSkillNum() const override;
    int32_t GetIntervalPerCast() const override;
    int32_t GetIntervalPerCastOnHorse() const override;

private:
    using Attributes = Dictionary<MAGIC_ATTRIB, MagicAttrib>;

    void Gather(const EnhantSkillItem& item);
    MagicAttrib GetMixMagicAttrib(MAGIC_ATTRIB type, MagicAttrib own) const;
    void ApplySetValues();
    int32_t FirstValueOr(MAGIC_ATTRIB type, int32_t fallback) const;

    Enchantments mEnchantments;
    // What the enchantments add, multiply by and set, and what comes of it
    Attributes mAddEnhant, mMulEnhant, mSetEnhant;
    Attributes mDicMagic;
};
