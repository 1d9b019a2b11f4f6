#include "fuzz/Fuzzer.h"
#include "items/Item.h"
#include "items/equipment/SuitManager.h"
#include "items/tables/ItemSetting.h"

namespace {

/// The tables of the workshop and of the suits, by the first byte of the input.
constexpr std::string_view kItemTables[] = {"succinctinfo", "opensketcost", "repairequip", "gemuplevelcost",
                                            "equipcompose", "equipupstage", "goldinfo"};
constexpr int32_t kSuitTables = 5;
constexpr int32_t kProbes = 4;

void LoadSuitTable(int32_t table, ByteView data) {
    SuitManager& suits = SuitManager::Instance();
    switch (table) {
        case 0: return suits.LoadGroupBaseInfoTable("suitedefine", data);
        case 1: return suits.LoadGroupLevelDataTable("suiteinfo", data);
        case 2: return suits.LoadMagicAttribInfo("suitemagic", data);
        case 3: return suits.LoadSuitCost("suitecost", data);
        default: return suits.LoadTaskId2ItemIndex(data);
    }
}

/// What the lookups answer for small keys, which is where a fuzzed table files its rows.
void Probe() {
    const SuitManager& suits = SuitManager::Instance();
    for (int32_t key = 0; key < kProbes; ++key) {
        const ItemIndex index{key, key, key, key};
        (void)ItemSetting::GetEquipRefineCost(key, key * 10);
        (void)ItemSetting::GetEquipOpenSlotCost(key, key);
        (void)ItemSetting::GetGemUpgradeCost(index);
        (void)ItemSetting::GetGemLevelByPlayerLevel(key * 10);
        (void)ItemSetting::GetEquipComposeData(index);
        (void)ItemSetting::GetEquipUpStageData(index);
        (void)ItemSetting::GetSuiteInfo(key);
        for (const eRuneLevel rune : {eRuneLevel::None, eRuneLevel::General, eRuneLevel::Advance}) {
            (void)suits.GetRuneInfo(key, key, rune);
            (void)suits.GetRuneAttachCostMaterails(key, key, rune);
        }
        (void)suits.GetSameGroupTypeEquip(key);
        (void)suits.GetMagicAttribs(key);
    }
}

/// The input is one byte that names a table, and then the table.
void Feed(ByteView input) {
    if (input.empty()) return;
    const int32_t table = input[0] % static_cast<int32_t>(std::size(kItemTables) + kSuitTables);
    const ByteView data = input.subspan(1);
    try {
        if (table < static_cast<int32_t>(std::size(kItemTables)))
            ItemSetting::OnLoadConfig(kItemTables[table], data);
        else
            LoadSuitTable(table - static_cast<int32_t>(std::size(kItemTables)), data);
    } catch (const Error&) {
        // A bad row ends its table; what came before it stays and is still looked up.
    }
    Probe();
}

const Fuzzer kFuzzer("WorkshopTables", Feed);

}  // namespace
