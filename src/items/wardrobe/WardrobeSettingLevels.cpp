/*
 * Loads two wardrobe tables into shared stores and answers lookups on them: magic data by type and
 * level, skills by type, slot and unlock level, and summed mask costs. Loaders and lookups alike
 * reach the stores through a lock. The skill lookups narrow one another's lists after that lock is
 * released. They keep the table's row order, on which the unlock lookups depend.
 */
#include <mutex>

#include "base/Immortal.h"
#include "combat/UIHelperAttributes.h"
#include "core/Utils.h"
#include "data/TabFileEx.h"
#include "items/wardrobe/WardrobeSetting.h"
#include "ui/UIHelper.h"

namespace {

using Skill = WardrobeSetting::Skill;

/// What the table loader's thread fills while the game may already be asking. Rows are moved in, so that the loader
/// keeps no reference to one that the game can see.
struct Stores {
    Dictionary<int32_t, Dictionary<uint8_t, Ref<KWardrobeMagicData>>> mDicMagicSection;
    List<Skill> _listWardrobeSkill;
    Dictionary<int32_t, Dictionary<int32_t, int32_t>> maskLevelCostTask;  // by magic type, then by level
};

/// The stores, held for as long as this lasts.
class Locked {
public:
    Stores* operator->() const { return &Immortal<Stores>(); }

private:
    // The mutex is not recursive, so a thread that holds a Locked must not make another. A
    // temporary `Locked()` lets go at the end of its full expression.
    std::scoped_lock<std::mutex> mLock{Immortal<std::mutex, Stores>()};
};

}  // namespace

void WardrobeSetting::LoadWardrobeMagicData(ByteView bytes) {
    const TabFileEx table(bytes);
    const TabColumn typeColumn = table.Column("Type");
    const TabColumn levelColumn = table.Column("Level");
    const TabColumn costItemColumn = table.Column("CostItem");
    const TabColumn costTaskColumn = table.Column("CostTask");
    const TabColumn battlePointColumn = table.Column("BattlePoint");
    const TabColumn shipBattlePointColumn = table.Column("ShipBattlePoint");
    constexpr size_t kSkills = std::tuple_size_v<decltype(KWardrobeMagicData::nSkillId)>;
    const auto skillIds = table.NumberedColumns<kSkills>("SkillId{0}");
    const auto skillLevels = table.NumberedColumns<kSkills>("SkillLevel{0}");
    // The look's own attributes are numbered first and the boat's after them.
    constexpr size_t kOwnAttributes = std::tuple_size_v<decltype(KWardrobeMagicData::sMagicAttrib)>;
    constexpr size_t kShipAttributes = std::tuple_size_v<decltype(KWardrobeMagicData::mShipMagicAttrib)>;
    const List<UIHelper::MagicColumns> magicColumns =
        UIHelper::FindMagicColumns(table, kOwnAttributes + kShipAttributes);

    for (const TabRow& row : table.Rows()) {
        const int32_t type = row.Int(typeColumn);
        const int32_t level = row.Int(levelColumn);
        auto magic = New<KWardrobeMagicData>();
        for (size_t slot = 0; slot < kSkills; ++slot) {
            magic->nSkillId[slot] = row.Int(skillIds[slot]);
            magic->nSkillLevel[slot] = row.Int(skillLevels[slot]);
        }
        int32_t number = 0;
        // The counter is captured by reference, so it runs on from one generate call to the next.
        // With 3 own slots, the first call would read columns 0 to 2 and the second would start at
        // 3.
        const auto nextAttribute = [&] { return UIHelper::MagicReadFromConfig(row, magicColumns[number++]); };
        std::ranges::generate(magic->sMagicAttrib, nextAttribute);
        if (const std::string cost = row.String(costItemColumn); !cost.empty())
            magic->mCostItem = Utils::String2CommonMaterialData(cost);
        if (const List<int32_t> task = Utils::String2IntArray(row.String(costTaskColumn)); task.Count() == 2) {
            magic->nCostTask = {task[0], task[1]};
            // CacheMaskCost takes the lock itself, so no Locked may be alive here.
            CacheMaskCost(level, type, task[1]);
        }
        magic->nBattlePoint = row.Int(battlePointColumn);
        magic->nShipBattlePoint = row.Int(shipBattlePointColumn);
        std::ranges::generate(magic->mShipMagicAttrib, nextAttribute);
        // The row is finished before the lock is taken, which keeps the wait short. The key is a
        // byte, so levels must lie within 0 to 255.
        Locked()->mDicMagicSection.GetOrAdd(type).Add(static_cast<uint8_t>(level), std::move(magic));
    }
}

void WardrobeSetting::LoadWardrobeskillshowData(ByteView bytes) {
    const TabFileEx table(bytes);
    const TabColumn magicTypeColumn = table.Column("MagicType");
    const TabColumn idColumn = table.Column("ID");
    const TabColumn skillIdColumn = table.Column("SkillId");
    const TabColumn skillLevelColumn = table.Column("SkillLevel");
    const TabColumn reqUnLockLevelColumn = table.Column("ReqUnLockLevel");
    // Held for the whole reload, so that no lookup sees the list cleared or half filled.
    const Locked stores;
    stores->_listWardrobeSkill.Clear();
    for (const TabRow& row : table.Rows(3)) {
        const Skill skill = New<KWardrobeskillShowData>();
        skill->nMagicType = row.Int(magicTypeColumn);
        skill->nIndex = row.Int(idColumn);
        skill->nSkillId = row.Int(skillIdColumn);
        skill->nSkillLevel = row.Int(skillLevelColumn);
        skill->nReqUnLockLevel = row.Int(reqUnLockLevelColumn);
        stores->_listWardrobeSkill.Add(skill);
    }
}

void WardrobeSetting::CacheMaskCost(int32_t level, int32_t magicType, int32_t need) {
    Locked()->maskLevelCostTask.GetOrAdd(magicType).Set(level, need);
}

Ref<KWardrobeMagicData> WardrobeSetting::GetMagicData(int32_t magicType, uint8_t level) {
    const Locked stores;
    // This points into the store and is good only while the lock is held.
    const auto* levels = stores->mDicMagicSection.Find(magicType);
    return levels ? levels->GetOr(level) : nullptr;
}

List<Skill> WardrobeSetting::GetSkillDataByMagicType(int32_t magicType) {
    List<Skill> skills = Locked()->_listWardrobeSkill;
    skills.RemoveAll([&](const Skill& skill) { return skill->nMagicType != magicType; });
    return skills;
}

// Returns the distinct slot numbers themselves, not their count.
List<int32_t> WardrobeSetting::GetSkillGridCount(int32_t magicType) {
    HashSet<int32_t> slots;
    for (const Skill& skill : GetSkillDataByMagicType(magicType)) slots.Add(skill->nIndex);
    return slots.Items();
}

List<Skill> WardrobeSetting::GetSkillDataByIndex(int32_t magicType, int32_t nIndex) {
    List<Skill> skills = GetSkillDataByMagicType(magicType);
    skills.RemoveAll([&](const Skill& skill) { return skill->nIndex != nIndex; });
    return skills;
}

// Needs the slot's rows in ascending unlock level. With levels 1, 5 and 10, a lockLevel of 6 stops
// at the 10 and returns the 5. A lockLevel of 0 returns the first skill although it is still
// locked. At 10 nothing is locked, so the last skill is returned, or null if getNext is set.
Skill WardrobeSetting::GetSKillDataByLevel(int32_t magicType, int32_t nIndex, int32_t lockLevel, bool getNext) {
    const List<Skill> skills = GetSkillDataByIndex(magicType, nIndex);
    const int32_t locked = skills.FindIndex([&](const Skill& skill) { return skill->nReqUnLockLevel > lockLevel; });
    if (locked >= 0) return skills[std::max(locked - 1, 0)];
    return getNext || skills.IsEmpty() ? nullptr : skills.Last();
}

// With unlock levels 1, 5 and 10, a current level of 5 gives 10, and 10 gives -1 for nothing left.
// A slot without skills gives 0.
int32_t WardrobeSetting::GetNextUnLockLevel(int32_t magicType, int32_t nIndex, int32_t curlockLevel) {
    const List<Skill> skills = GetSkillDataByIndex(magicType, nIndex);
    for (const Skill& skill : skills)
        if (skill->nReqUnLockLevel > curlockLevel) return skill->nReqUnLockLevel;
    return skills.IsEmpty() ? 0 : -1;
}

// Sums both ends inclusive: costs of 10, 20 and 30 at levels 1 to 3 give 30 for curLevel 2.
int32_t WardrobeSetting::GetMaskTotalCostByLevel(int32_t magicType, int32_t curLevel) {
    const auto costs = Locked()->maskLevelCostTask.GetOr(magicType);
    int32_t total = 0;
    for (const auto& [level, need] : costs)
        if (level >= 0 && level <= curLevel) total += need;
    return total;
}

int32_t WardrobeSetting::GetMaskTotalCostByMaxLevel(int32_t magicType) {
    // The count stands in for the highest level, which needs cached levels that run without a gap
    // from 0 or 1. The lock is released before the next call takes it again.
    const int32_t levels = Locked()->maskLevelCostTask.GetOr(magicType).Count();
    return GetMaskTotalCostByLevel(magicType, levels);
}
