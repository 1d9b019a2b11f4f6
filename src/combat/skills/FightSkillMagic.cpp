#include "combat/skills/FightSkillMagic.h"

#include "base/Log.h"
#include "base/Numbers.h"
#include "base/Text.h"
#include "combat/attributes/MagicDesc.h"
#include "combat/skills/FightSkillManager.h"
#include "combat/skills/IFightSkill.h"

using enum MAGIC_ATTRIB;

namespace {

struct IdRange {
    int32_t first, last;

    bool Has(MAGIC_ATTRIB type) const { return Underlying(type) >= first && Underlying(type) <= last; }
};

constexpr IdRange kStateIds{512, 663};
constexpr IdRange kHitIds{1025, 1065};
constexpr IdRange kSkillIds{1281, 1318};
constexpr IdRange kMissileIds{1537, 1552};
constexpr IdRange kAdditionIds{1793, 1798};
constexpr int32_t kIdsPerState = 10;

/// On a skill, the first id of a state stands for the chance to inflict it.
bool IsStateChance(MAGIC_ATTRIB type) {
    return kStateIds.Has(type) && (Underlying(type) - kStateIds.first) % kIdsPerState == 1;
}

/// As it is kept in its list.
MagicAttrib Filed(MagicAttrib attribute) {
    if (!IsStateChance(attribute.attribType)) return attribute;
    const int32_t state = (Underlying(attribute.attribType) - kStateIds.first) / kIdsPerState;
    attribute.attribType = MAGIC_ATTRIB{Underlying(magic_trice_eff_hurt) + state};
    return attribute;
}

}  // namespace

FightSkillMagic::FightSkillMagic(int32_t skillId, int32_t skillLevel) : id(skillId), level(skillLevel) {
    LoadMagicData();
}

void FightSkillMagic::LoadMagicData() {
    const Ref<FightSkillTemplate> skill = FightSkillManager::Instance().GetOriginalTemplate(id);
    const Ref<LuaTable> entries = skill ? IFightSkill::Skills()->GetLevelData(skill->className, level) : nullptr;
    for (int32_t place = 1, count = entries ? entries->Length() : 0; place <= count; ++place) {
        Guarded(Format("Skill {0}, level {1}, attribute {2}", id, level, place), [&] {
            const Ref<LuaTable> entry = entries->Get<LuaTable>(place);
            const MAGIC_ATTRIB type = MagicDesc::GetIdFormString(entry->Get<std::string>("szName"));
            if (type == magic_invalid) return;
            const List<std::string> values = Text::Split(entry->Get<std::string>("szData"), ',');
            Add({type, Parse<int32_t>(values[0]), Parse<int32_t>(values[1]), Parse<int32_t>(values[2])});
        });
    }
}

List<MagicAttrib>* FightSkillMagic::ListFor(MAGIC_ATTRIB type) {
    if (kMissileIds.Has(type)) return &mMissileMagic;
    if (kSkillIds.Has(type)) return &mSkillMagic;
    if (kHitIds.Has(type)) return nullptr;
    if (kAdditionIds.Has(type)) return &mSkillAdditionMagic;
    return IsStateChance(type) ? &mStateDamageMagic : &mStateMaigc;
}

void FightSkillMagic::Add(const MagicAttrib& attribute) {
    const MagicAttrib filed = Filed(attribute);
    mAllMagics.Set(attribute.attribType, attribute);
    mAllMagics.Set(filed.attribType, filed);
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
    for (int32_t index = list ? list->Count() : 0; index-- > 0;) {
        if ((*list)[index].attribType != filed.attribType) continue;
        (*list)[index] = filed;
        return;
    }
}

void FightSkillMagic::AppendEnchanted(const MagicAttrib& attribute) {
    List<MagicAttrib>* list = ListFor(attribute.attribType);
    if (list && list != &mSkillMagic && list != &mSkillAdditionMagic) list->Add(Filed(attribute));
}
