/*
 * Passes configuration data on to the settings and builds templates, attributes and skills on
 * demand, keeping each success for the next request. A level template starts as a freshly loaded
 * row and is refined with the attributes from `GetSkillMagic`, which in turn looks up the original
 * row. The skill table therefore has to be loaded before skills are asked for, and loading it
 * again leaves objects that are already built as they are. Failed lookups are not kept, so they
 * are tried again each time.
 */
#include "combat/skills/FightSkillManager.h"

#include "base/Log.h"
#include "combat/skills/casting/NpcSkill.h"
#include "combat/skills/enchantments/EnhantSkill.h"
#include "data/FactionSetting.h"
#include "world/npc/Npc.h"
#include "world/player/Player.h"

namespace {

// Both sizes are one more than the highest index, so that ids 0 to 5,000 and levels 0 to 64 index
// the grid directly.
constexpr int32_t kGridRows = 5001;
constexpr int32_t kGridColumns = FightSkillManager::kHighestLevel + 1;

/// Null outside the grid, which is made when first used and never moves.
template <class T>
Ref<T>* CellOf(List<Ref<T>>& grid, int32_t id, int32_t level) {
    if (id < 0 || id >= kGridRows || level < 0 || level >= kGridColumns) return nullptr;
    // Makes all 5,001 * 65 = 325,065 cells at once. Callers hold the returned pointer while they
    // build the value, and a grid that grew meanwhile would leave it dangling.
    if (grid.IsEmpty()) grid.Resize(kGridRows * kGridColumns);
    // Each id has 65 cells in a row, so id 3 at level 2 is cell 3 * 65 + 2 = 197.
    return &grid[id * kGridColumns + level];
}

}  // namespace

// A name without a branch here is ignored.
void FightSkillManager::OnLoadConfig(std::string_view config, ByteView data) {
    if (config == "skill")
        mSetting->Load(data);
    else if (config == "skillsetting")
        InitFightSkillSetting(data);
    else if (config == "SkillGrowCost")
        SkillGrowCostDic = FightSkillSetting::LoadSkillGrowCost(data);
    else if (config == "skillorder")
        SkillOrder = FightSkillSetting::LoadSkillOrder(data);
}

// Stricter than the grids' own bounds, which also accept id 0 and level 0.
bool FightSkillManager::IsValidSkill(int32_t id, int32_t level) const {
    return id >= 1 && id <= FightSkillSetting::kHighestSkillId && level >= 1 && level <= kHighestLevel;
}

Ref<FightSkill> FightSkillManager::GetSkill(int32_t id, int32_t level, const FightSkill::Enchantments* enchantments) {
    if (!IsValidSkill(id, level)) return nullptr;
    // The id fills the upper 32 bits and the level the lower ones. The check above rules out a
    // negative level, whose sign bits would overwrite the id.
    const int64_t key = static_cast<int64_t>(id) << 32 | level;
    if (!enchantments) {
        if (const Ref<FightSkill>* known = mDictSkills.Find(key)) return *known;
        const Ref<FightSkill> skill = New<FightSkill>(id, level);
        // Stored only after `Init` succeeds, so a skill without a template never enters the
        // dictionary.
        return skill->Init(nullptr) ? mDictSkills.Set(key, skill) : nullptr;
    }
    // Equal sets of enchantments share one object, found by comparing with each variant in turn. A
    // list that is empty but not null takes this path too.
    if (const auto* variants = mDicEnhantSkills.Find(key)) {
        for (const Ref<EnhantSkill>& variant : *variants)
            if (variant->IsMadeOf(*enchantments)) return variant;
    }
    const Ref<EnhantSkill> skill = New<EnhantSkill>(id, level);
    return skill->Init(enchantments) ? mDicEnhantSkills.GetOrAdd(key).Add(skill) : nullptr;
}

std::string FightSkillManager::GetSkillName(int32_t id, int32_t level) {
    const Ref<FightSkill> skill = GetSkill(id, level);
    return skill ? skill->GetFightSkillName() : "";
}

std::string FightSkillManager::GetSkillIcon(int32_t id, int32_t level) {
    const Ref<FightSkill> skill = GetSkill(id, level);
    return skill ? skill->GetSkillIcon() : "";
}

std::string FightSkillManager::GetSkillDesc(int32_t id, int32_t level) {
    const Ref<FightSkill> skill = GetSkill(id, level);
    return skill ? skill->GetFightSkillDesc() : "";
}

Ref<FightSkillTemplate> FightSkillManager::GetOriginalTemplate(int32_t id) {
    if (const Ref<FightSkillTemplate>* known = mOriginalTemplate.Find(id)) return *known;
    const Ref<FightSkillTemplate> skill = mSetting->LoadFightSkillTemplateData(id);
    return skill ? mOriginalTemplate.Set(id, skill) : nullptr;
}

Ref<FightSkillTemplate> FightSkillManager::GetSkillLevelTemplate(int32_t id, int32_t level) {
    Ref<FightSkillTemplate>* cell = CellOf(mLevelTemplates, id, level);
    if (!cell) return nullptr;
    if (*cell) return *cell;

    // Loads a row of its own rather than using `GetOriginalTemplate`, because `Refine` writes into
    // it and the original must keep the table's values.
    const Ref<FightSkillTemplate> skill = mSetting->LoadFightSkillTemplateData(id);
    if (!skill || skill->m_nMaxLevel < level) return nullptr;
    // `GetSkillMagic` cannot return null here, as it tests the same bounds that `CellOf` has just
    // accepted.
    for (const MagicAttrib& attribute : GetSkillMagic(id, level)->GetSkillAttrMagic())
        FightSkillSetting::Refine(*skill, attribute);
    return *cell = skill;
}

Ref<FightSkillMagic> FightSkillManager::GetSkillMagic(int32_t id, int32_t level) {
    Ref<FightSkillMagic>* cell = CellOf(mMagics, id, level);
    if (!cell) return nullptr;
    // Built even for an id that has no row, and then without attributes, so a result that is not
    // null does not prove that the skill exists.
    if (!*cell) *cell = New<FightSkillMagic>(id, level);
    return *cell;
}

Ref<SkillGrowCost> FightSkillManager::GetSkillGrowCost(int32_t id, int32_t level) const {
    const Ref<SkillGrowCost> cost = SkillGrowCostDic.GetOr(SkillGrowCost::KeyOf(id, level));
    if (!cost) Log::Error("Error Not Find SkillGrowCost skillid:{0},lv:{1}", id, level);
    return cost;
}

Ref<SkillGrowCost> FightSkillManager::GetSkillGrowCostRetruns() const {
    // The own player must have an entity when this is called.
    const Ref<Npc> me = Player::me()->npc;
    List<Ref<SkillGrowCost>> costs;
    for (const int32_t id : FactionSetting::Instance().GetRouteSkill(me->factionId, NpcSkill::kMainRoute)) {
        const int32_t level = me->skillList->GetSkillLevel(id);
        // Skills at level 1 or below give nothing back, and skipping them also avoids the error
        // that a missing row would log.
        if (const Ref<SkillGrowCost> cost = level > 1 ? GetSkillGrowCost(id, level) : nullptr) costs.Add(cost);
    }
    return CombineSkillGrowCost(costs);
}

Ref<SkillGrowCost> FightSkillManager::CombineSkillGrowCost(const List<Ref<SkillGrowCost>>& costs) {
    constexpr int32_t kUsualMoneyType = 3;
    const Ref<SkillGrowCost> sum = New<SkillGrowCost>();
    sum->ReturnMoney = {kUsualMoneyType, 0};
    for (const Ref<SkillGrowCost>& cost : costs) {
        // A row with fewer than two money values is left out whole, its items included.
        if (cost->ReturnMoney.Count() < 2) continue;
        // The first value is the money's type and the second its amount: {3, 100} and {3, 50} sum
        // to {3, 150}. Amounts are added without regard to type, and the last counted row decides
        // the type of the sum.
        sum->ReturnMoney = {cost->ReturnMoney[0], sum->ReturnMoney[1] + cost->ReturnMoney[1]};
        for (const CommonMaterialData& item : cost->ReturnItems) {
            const auto isSame = [&](const CommonMaterialData& other) { return other.itemIndex == item.itemIndex; };
            // Items are matched by `itemIndex` alone; the first of an index is added and later
            // ones raise its number.
            if (CommonMaterialData* total = sum->ReturnItems.Find(isSame))
                total->materialNum += item.materialNum;
            else
                sum->ReturnItems.Add(item);
        }
    }
    return sum;
}
