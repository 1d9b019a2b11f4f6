/*
 * Works out a skill's attributes from a set of enchantments. Init sums the changes of the items
 * into tables of additions, percentages and set values, mixes the first two into the attributes
 * that the skill has, lets the set values override the result and hands it to mMagic. The public
 * getters read their number from that result and fall back to the base skill when the attribute is
 * missing.
 */
#include "combat/skills/enchantments/EnhantSkill.h"

#include "combat/skills/enchantments/SkillEnhantManager.h"

using enum MAGIC_ATTRIB;

// Meant for a fresh object, since the sums are not cleared here. With null enchantments they stay
// empty.
bool EnhantSkill::Init(const Enchantments* enchantments) {
    if (!FightSkill::Init(enchantments)) return false;
    if (enchantments) mEnchantments = *enchantments;
    for (const Ref<EnhantSkillItem>& item : mEnchantments) Gather(*item);

    for (const auto& [type, own] : mMagic->GetSkillWholeMagic()) mDicMagic.Add(type, GetMixMagicAttrib(type, own));
    // TryAdd passes over the attributes mixed above, whose sums already hold the addition. One
    // that the skill lacks gets the bare addition, with no percentage.
    for (const auto& [type, added] : mAddEnhant) mDicMagic.TryAdd(type, added);
    ApplySetValues();
    for (const auto& [type, attribute] : mDicMagic) mMagic->AppendEnchanted(attribute);
    return true;
}

void EnhantSkill::Gather(const EnhantSkillItem& item) {
    using enum ENHANTMAGIC_OP;
    for (const auto& [type, changes] : item.GetEnhanctMagicMap()) {
        for (size_t place = 0; place < changes.mValue.size(); ++place) {
            const auto valueIn = [&](Attributes& parts) -> int32_t& {
                parts.TryAdd(type, {type, 0, 0, 0});
                return parts[type].value[place];
            };
            const MagicItem change = changes.GetMagicItem(place);
            // Additions and percentages pile up over the items, so 10 and 20 percent make 30. Of
            // several set values the last one stays.
            if (change.op == emKENCHANTMAGICOP_ADD) valueIn(mAddEnhant) += change.value;
            if (change.op == emKENCHANTMAGICOP_MUL) valueIn(mMulEnhant) += change.value;
            if (change.op == emKENCHANTMAGICOP_SET) valueIn(mSetEnhant) = change.value;
        }
    }
}

MagicAttrib EnhantSkill::GetMixMagicAttrib(MAGIC_ATTRIB type, MagicAttrib own) const {
    const MagicAttrib added = mAddEnhant.GetOr(type);
    const MagicAttrib percent = mMulEnhant.GetOr(type);
    // The percentage is taken of the skill's own value: 50 with 15 percent and 7 added gives 50 +
    // 750 / 100 + 7 = 64, as the division drops the fraction.
    for (size_t place = 0; place < own.value.size(); ++place)
        own.value[place] += own.value[place] * percent.value[place] / 100 + added.value[place];
    return own;
}

void EnhantSkill::ApplySetValues() {
    for (const auto& [type, set] : mSetEnhant) {
        MagicAttrib* attribute = mDicMagic.Find(type);
        // A set value changes an attribute that the skill or an addition supplied; it does not
        // create one.
        if (!attribute) continue;
        // Zero stands for a place that no record sets, so the mixed value remains there.
        for (size_t place = 0; place < set.value.size(); ++place)
            if (set.value[place] != 0) attribute->value[place] = set.value[place];
        // One that is only set is still the skill's own attribute.
        if (!mAddEnhant.ContainsKey(type) && !mMulEnhant.ContainsKey(type)) mMagic->Overwrite(*attribute);
    }
}

int32_t EnhantSkill::FirstValueOr(MAGIC_ATTRIB type, int32_t fallback) const {
    const MagicAttrib* attribute = mDicMagic.Find(type);
    return attribute ? attribute->value[0] : fallback;
}

int32_t EnhantSkill::GetChildSkillId() const {
    return FirstValueOr(magic_skill_missileid, FightSkill::GetChildSkillId());
}

int32_t EnhantSkill::GetChildSkillNum() const {
    return FirstValueOr(magic_skill_missilenum_v, FightSkill::GetChildSkillNum());
}

int32_t EnhantSkill::GetIntervalPerCast() const {
    return FirstValueOr(magic_skill_mintimepercast_v, FightSkill::GetIntervalPerCast());
}

int32_t EnhantSkill::GetIntervalPerCastOnHorse() const {
    return FirstValueOr(magic_skill_mintimepercastonhorse_v, FightSkill::GetIntervalPerCastOnHorse());
}
