/*
 * Loads the attributes that the scripts list for a skill and level, and files each one by the
 * range its id falls in. Construction does the loading, through `LoadMagicData` and `Add`;
 * `Overwrite` and `AppendEnchanted` make later changes to an instance. All three rely on `Filed`
 * for the form in which an attribute is kept and on `ListFor` for the list it goes to, so a change
 * to the sorting belongs in those two.
 */
#include "combat/skills/FightSkillMagic.h"

#include "base/Log.h"
#include "base/Numbers.h"
#include "base/Text.h"
#include "combat/attributes/MagicDesc.h"
#include "combat/attributes/StateAttribIds.h"
#include "combat/skills/FightSkillManager.h"
#include "combat/skills/IFightSkill.h"

using enum MAGIC_ATTRIB;

namespace {

struct IdRange {
    MAGIC_ATTRIB first, last;

    bool Has(MAGIC_ATTRIB type) const { return type >= first && type <= last; }
};

// Both ends belong to a range and membership compares enum values, so the order of `MAGIC_ATTRIB`
// matters: an id inserted between two ends joins that range.
constexpr IdRange kStateIds{magic_state_hurt, magic_state_float};
constexpr IdRange kHitIds{magic_trice_eff_attackrating_v, magic_trice_eff_attackreturntoblood};
constexpr IdRange kSkillIds{magic_skill_cost_v, magic_skill_missileid};
constexpr IdRange kMissileIds{magic_missile_movekind_v, magic_missile_random};
constexpr IdRange kAdditionIds{magic_skilladdition_adddamagepercent, magic_skilladdition_adddamagepercent6};

// Counts from 0 at `magic_state_hurt` and checks no range, so callers first make sure that the id
// is a state's.
int32_t PlaceAmongStateIds(MAGIC_ATTRIB type) { return Underlying(type) - Underlying(kStateIds.first); }

/// On a skill, the first id of a state stands for the chance to inflict it.
bool IsStateChance(MAGIC_ATTRIB type) { return kStateIds.Has(type) && PlaceAmongStateIds(type) % kIdsPerState == 0; }

/// As it is kept in its list.
MagicAttrib Filed(MagicAttrib attribute) {
    // The chance of state number n becomes the id n places after `magic_trice_eff_hurt`. An id at
    // place 2 * `kIdsPerState`, for instance, gives state 2 and so `magic_trice_eff_hurt` + 2.
    // This needs both parts of the enum to list the states in the same order.
    if (!IsStateChance(attribute.attribType)) return attribute;
    const int32_t state = PlaceAmongStateIds(attribute.attribType) / kIdsPerState;
    attribute.attribType = MAGIC_ATTRIB{Underlying(magic_trice_eff_hurt) + state};
    return attribute;
}

}  // namespace

FightSkillMagic::FightSkillMagic(int32_t skillId, int32_t skillLevel) : id(skillId), level(skillLevel) {
    LoadMagicData();
}

void FightSkillMagic::LoadMagicData() {
    // Has to be the original template: the level template is refined with these very attributes,
    // so asking for it here would come back to this constructor without end.
    const Ref<FightSkillTemplate> skill = FightSkillManager::Instance().GetOriginalTemplate(id);
    // Without a template or a script table, the lists simply stay empty.
    const Ref<LuaTable> entries = skill ? IFightSkill::Skills()->GetLevelData(skill->className, level) : nullptr;
    // Places start at 1, as in Lua.
    for (int32_t place = 1, count = entries ? entries->Length() : 0; place <= count; ++place) {
        Guarded(Format("Skill {0}, level {1}, attribute {2}", id, level, place), [&] {
            const Ref<LuaTable> entry = entries->Get<LuaTable>(place);
            const MAGIC_ATTRIB type = MagicDesc::GetIdFormString(entry->Get<std::string>("szName"));
            if (type == magic_invalid) return;
            const List<std::string> values = Text::Split(entry->Get<std::string>("szData"), ',');
            // The first three numbers become the attribute's values, and further ones are ignored.
            Add({type, Parse<int32_t>(values[0]), Parse<int32_t>(values[1]), Parse<int32_t>(values[2])});
        });
    }
}

// Null makes `Add` use `mDamageMagic`. An id outside the named ranges that is no state chance
// counts as an attribute of the state itself.
List<MagicAttrib>* FightSkillMagic::ListFor(MAGIC_ATTRIB type) {
    if (kMissileIds.Has(type)) return &mMissileMagic;
    if (kSkillIds.Has(type)) return &mSkillMagic;
    if (kHitIds.Has(type)) return nullptr;
    if (kAdditionIds.Has(type)) return &mSkillAdditionMagic;
    return IsStateChance(type) ? &mStateDamageMagic : &mStateMaigc;
}

void FightSkillMagic::Add(const MagicAttrib& attribute) {
    const MagicAttrib filed = Filed(attribute);
    // A state chance is stored under its own id and under its filed id, so that a lookup by either
    // finds it. For other attributes the two writes are the same.
    mAllMagics.Set(attribute.attribType, attribute);
    mAllMagics.Set(filed.attribType, filed);
    // The list is chosen by the id as given, because `Filed` has already replaced a state chance's
    // id in the copy.
    if (List<MagicAttrib>* list = ListFor(attribute.attribType))
        list->Add(filed);
    else
        mDamageMagic.Set(attribute.attribType, attribute);
}

void FightSkillMagic::Overwrite(const MagicAttrib& attribute) {
    const MagicAttrib filed = Filed(attribute);
    mAllMagics[attribute.attribType] = attribute;
    if (MagicAttrib* effect = mDamageMagic.Find(attribute.attribType)) *effect = attribute;

    // Of several of one type, the last is the one that counts.
    List<MagicAttrib>* list = ListFor(attribute.attribType);
    // If the type stands at places 0 and 2 of three, only place 2 changes. A type that the list
    // does not hold is not added.
    for (int32_t index = list ? list->Count() : 0; index-- > 0;) {
        if ((*list)[index].attribType != filed.attribType) continue;
        (*list)[index] = filed;
        return;
    }
}

void FightSkillMagic::AppendEnchanted(const MagicAttrib& attribute) {
    List<MagicAttrib>* list = ListFor(attribute.attribType);
    // Hit effects, skill attributes and skill additions are dropped here, and `mAllMagics` does
    // not learn of the ones that are added.
    if (list && list != &mSkillMagic && list != &mSkillAdditionMagic) list->Add(Filed(attribute));
}
