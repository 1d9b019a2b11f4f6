/*
 * Sends each config table by its name to the code that reads it, and files the item templates for
 * lookup. OnLoadConfig looks through a fixed list of table readers first and leaves the other
 * names to LoadTemplates, which picks a loader and its receivers. BaseDataLoader::Load then makes
 * one record for each row and hands it to the receivers in turn, which enter it in the static
 * dictionaries.
 */
#include "items/tables/ItemSetting.h"

#include "base/Log.h"
#include "items/Item.h"
#include "items/tables/ItemLoaders.h"

void ItemSetting::OnLoadConfig(std::string_view file, ByteView data) {
    using Loader = void (*)(ByteView);
    // Names match exactly, capitals included. The lambdas capture nothing, which lets them convert
    // to plain function pointers; they give the one growth reader its two stores.
    static constexpr std::pair<std::string_view, Loader> kLoaders[] = {
        {"cdtype", InitCdType},
        {"batchuse", LoadBatchUseItem},
        {"attribgrow", [](ByteView table) { LoadGrowth(table, Loaded().mEquipGrowthValue); }},
        {"levelattribgrow", [](ByteView table) { LoadGrowth(table, Loaded().mUpLevelGrowthValue); }},
        {"levelenhanceinfo", LoadUpLevels},
        {"enhanceinfo", LoadStars},
        {"SpecialEnhance", LoadSpecialEnhance},
        {"equiplvldiff", LoadLevelDifferences},
        {"equipinherit", LoadInheritance},
        {"additionalbasemagic", LoadDragonBallAdditions},
        {"washpool", LoadDragonBallWashes},
        {"itemshow", LoadOtherItemShowData},
        {"warpitemshow", LoadWrapItemShowData},
        {"wuhunitemshow", LoadWuhunItemshow},
        {"transformitemtipsdata", LoadAngerTransfromItemTipsData},
        {"succinctinfo", LoadRefineInfo},
        {"opensketcost", LoadOpenSlotCosts},
        {"repairequip", LoadRepairCosts},
        {"gemuplevelcost", LoadGemUpgrades},
        {"equipcompose", LoadComposition},
        {"equipupstage", LoadUpStages},
        {"goldinfo", LoadSuiteInfos},
        {"greeninfo", LoadSuiteInfos},
    };
    for (const auto& [name, load] : kLoaders)
        if (name == file) return load(data);
    LoadTemplates(file, data);
}

// The loader fixes the kind of record, and the receivers depend on it: OnSuitLoaded files only
// what ToSuite accepts, so its table needs CommonSuitLoader. The goldequip rows become
// BASICPROP_OTHER records, not equipment. A name in no branch loads nothing.
void ItemSetting::LoadTemplates(std::string_view file, ByteView data) {
    const auto isOneOf = [file](std::initializer_list<std::string_view> names) {
        return std::ranges::find(names, file) != names.end();
    };
    if (isOneOf({"armor", "amulet", "belt", "boots", "book", "chop", "cuff", "helm", "horse", "mantle", "mask",
                 "necklace", "pendant", "signet", "token", "zhen"}))
        BaseDataLoader::Load<CommonWeaponLoader>(data, {OnAnyLoaded});
    else if (file == "meleeweapon")
        BaseDataLoader::Load<CommonWeaponLoader>(data, {OnAnyLoaded, OnMeleeWeaponLoaded});
    else if (file == "rangeweapon")
        BaseDataLoader::Load<CommonWeaponLoader>(data, {OnAnyLoaded, OnRangeWeaponLoaded});
    else if (file == "ring")
        BaseDataLoader::Load<CommonWeaponLoader>(data, {OnAnyLoaded, OnOnArmorLoaded});
    else if (file == "greenequip")
        BaseDataLoader::Load<CommonSuitLoader>(data, {OnAnyLoaded, OnSuitLoaded});
    else if (isOneOf({"skillitem", "taskquest", "goldequip"}))
        BaseDataLoader::Load<OtherItemLoader>(data, {OnAnyLoaded});
    else if (file == "scriptitem")
        BaseDataLoader::Load<ScriptItemLoader>(data, {OnAnyLoaded, OnScriptItemLoaded});
    else if (file == "medicine")
        BaseDataLoader::Load<MedicineItemLoader>(data, {OnAnyLoaded});
    else if (file == "gem")
        BaseDataLoader::Load<GemLoader>(data, {OnAnyLoaded});
}

Ref<Item> ItemSetting::CreateItem(const ItemIndex& index) { return Item::CreateItem(index); }

void ItemSetting::OnAnyLoaded(const ItemIndex& index, Template record) {
    // The first record of an index stays and a later one is only reported; receivers listed after
    // this one still run for that row.
    if (!Loaded().m_Items.TryAdd(index, record)) Log::Error("Duplicate item index:{0}", index);
}

void ItemSetting::OnScriptItemLoaded(const ItemIndex& index, Template record) {
    m_ScriptItems.Set(index, record->ToOther());
}

void ItemSetting::OnMeleeWeaponLoaded(const ItemIndex& index, Template record) {
    Loaded().m_GeMeleeWeapons.Set(index, record->ToEquipment());
}

void ItemSetting::OnRangeWeaponLoaded(const ItemIndex& index, Template record) {
    Loaded().m_GeRangeWeapons.Set(index, record->ToEquipment());
}

// Bound to the ring table alone; naming it in another branch of LoadTemplates would make GetArmor
// find those pieces too.
void ItemSetting::OnOnArmorLoaded(const ItemIndex& index, Template record) {
    Loaded().m_GeArmors.Set(index, record->ToEquipment());
}

void ItemSetting::OnSuitLoaded(const ItemIndex& index, Template record) {
    // GetOrAdd starts the list at a suit's first piece: three rows with suite id 7 give one list
    // of three indexes under 7, in row order.
    if (const Ref<BASICPROP_EQUIP_SUITE> piece = record->ToSuite()) m_SuiteIds.GetOrAdd(piece->nSuiteID).Add(index);
}
