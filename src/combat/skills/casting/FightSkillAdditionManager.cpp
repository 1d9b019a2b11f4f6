/*
 * Keeps skill bonuses in two stores and sums them on request. One store holds a single merged
 * record per skill and attribute, the other a list per attribute that applies to all skills.
 * GetSkillAccumulateData joins the two, and the getters below it each pick the amount or the
 * parameter out of its result. Adding and taking off use the same calls, so a bonus must be taken
 * off with exactly the values it was added with, negated.
 */
#include "combat/skills/casting/FightSkillAdditionManager.h"

#include "base/Log.h"
#include "base/Numbers.h"
#include "combat/skills/FightSkillManager.h"

using enum MAGIC_ATTRIB;

namespace {

// Places in an attribute's values; place 0 receives the skill id in a sum.
constexpr size_t kAmount = 1;
constexpr size_t kParameter = 2;

// The skill id fills the low 16 bits and the attribute the bits above, so ids up to 65535 cannot
// run into the attribute. Skill 5 with attribute 3 gives 5 + 3 * 65536 = 196613.
int32_t KeyOf(int32_t skillId, MAGIC_ATTRIB type) { return skillId | Underlying(type) << 16; }

}  // namespace

bool FightSkillAdditionManager::AddMagicAddition(int32_t skillId, const MagicAttrib& attribute, bool isEnd) {
    if (skillId < 1) {
        Log::Error("skillId <= 0");
        return false;
    }
    const int32_t key = KeyOf(skillId, attribute.attribType);
    if (mDicSkillAddition.TryAdd(key, attribute)) return true;

    auto& stored = mDicSkillAddition[key].value;
    const bool replaces = attribute.attribType == magic_skilladdition_addstartskill;
    for (const size_t place : {kAmount, kParameter})
        stored[place] = attribute.value[place] + (replaces ? 0 : stored[place]);
    // A summed bonus goes once both values cancel out: 10 and then -10 leaves 0, and the key is
    // removed. A start skill is not summed, so isEnd decides instead.
    if (replaces ? isEnd : stored[kAmount] == 0 && stored[kParameter] == 0) mDicSkillAddition.Remove(key);
    return true;
}

bool FightSkillAdditionManager::AddAllSkillAddition(const MagicAttrib& attribute) {
    List<MagicAttrib>& bonuses = mDicAllSkillAddition.GetOrAdd(attribute.attribType);
    // Bonuses are merged only when their parameters are equal, which keeps those with parameter 0
    // apart from the rest.
    const int32_t index = bonuses.FindIndex(
        [&](const MagicAttrib& bonus) { return bonus.value[kParameter] == attribute.value[kParameter]; });
    if (index < 0)
        bonuses.Add(attribute);
    else if ((bonuses[index].value[kAmount] += attribute.value[kAmount]) == 0)
        bonuses.RemoveAt(index);
    return true;
}

void FightSkillAdditionManager::ResetAll() {
    mDicSkillAddition.Clear();
    mDicAllSkillAddition.Clear();
}

MagicAttrib FightSkillAdditionManager::GetSkillAccumulateData(int32_t skillId, MAGIC_ATTRIB attributeId) const {
    MagicAttrib sum;
    // Level 1 serves only to find out whether the skill exists; an unknown one gets the default
    // record.
    if (!FightSkillManager::Instance().GetSkill(skillId, 1)) {
        Log::Error("spSkill == null");
        return sum;
    }
    if (const MagicAttrib* bonus = mDicSkillAddition.Find(KeyOf(skillId, attributeId)))
        sum.value = {skillId, bonus->value[kAmount], bonus->value[kParameter]};
    // The general bonuses add to the amount alone; the parameter stays that of the skill's own
    // record.
    if (const List<MagicAttrib>* bonuses = mDicAllSkillAddition.Find(attributeId)) {
        for (const MagicAttrib& bonus : *bonuses)
            if (bonus.value[kParameter] == 0) sum.value[kAmount] += bonus.value[kAmount];
    }
    return sum;
}

int32_t FightSkillAdditionManager::GetDecreaseSkillCastTime(int32_t skillId) const {
    return GetSkillAccumulateData(skillId, magic_skilladdition_decreasepercasttime).value[kAmount];
}

int32_t FightSkillAdditionManager::GetAdditionalSkillLevel(int32_t skillId) const {
    // Two attributes can raise a level: 2 from the first and 1 from the second give 3.
    return GetSkillAccumulateData(skillId, magic_skilladdition_addsingleskilllevel).value[kAmount] +
           GetSkillAccumulateData(skillId, magic_skilladdition_addallskilllevel).value[kAmount];
}

int32_t FightSkillAdditionManager::GetStartSkillAdditionId(int32_t skillId) const {
    return GetSkillAccumulateData(skillId, magic_skilladdition_addstartskill).value[kAmount];
}

int32_t FightSkillAdditionManager::GetStartSkillAdditionLevel(int32_t skillId) const {
    return GetSkillAccumulateData(skillId, magic_skilladdition_addstartskill).value[kParameter];
}

int32_t FightSkillAdditionManager::GetVanishSkillAddtionId(int32_t skillId) const {
    return GetSkillAccumulateData(skillId, magic_skilladdition_addvanishskill).value[kAmount];
}

int32_t FightSkillAdditionManager::GetVanishSkillAdditionLevel(int32_t skillId) const {
    return GetSkillAccumulateData(skillId, magic_skilladdition_addvanishskill).value[kParameter];
}
