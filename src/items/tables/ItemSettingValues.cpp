/*
 * Translates between resource ids and names, loads two small lookup tables, and turns text or Lua
 * values into material and currency records. A resource range pairs a first id with a name
 * pattern; one store groups the ranges by type for id to name, another maps the pattern to its
 * first id for the way back. LoadResNameToId fills both and must run before either translation.
 */
#include "base/Numbers.h"
#include "data/TabFileEx.h"
#include "items/tables/ItemSetting.h"
#include "lua/LuaValues.h"

namespace {

constexpr int32_t kNoResource = 65535;
constexpr std::string_view kNumberPattern = "%03d";
constexpr size_t kNumberDigits = 3;
/// By `ePlayerActorEquipPart`, with `Max`.
constexpr std::array kResourceTypes{0, 0, 2, 3, 0, 0, 4, 0, 1, 6, 5, 0};

}  // namespace

void ItemSetting::LoadResNameToId(std::string_view, ByteView data) {
    const TabFileEx table(data);
    const TabColumn name = table.Column("ResName"), id = table.Column("ID"), type = table.Column("type");
    for (const TabRow& row : table.Rows()) {
        const ResRange range{row.String(name), row.Int(id)};
        Loaded().mResNameId.GetOrAdd(row.Int(type)).Add(range);
        if (!range.pattern.empty()) Loaded().mResName2Id.Set(range.pattern, range.firstId);
    }
    // Sorted from the highest first id down, so that the first range starting at or below an id is
    // the closest one. ResId2Name depends on this order.
    for (auto& [type, ranges] : Loaded().mResNameId)
        ranges.Sort([](const ResRange& left, const ResRange& right) { return left.firstId > right.firstId; });
}

// With pattern "body%03d" and first id 1000, id 1007 becomes "body007". The result is empty for
// the reserved id, an unknown part or an id below each range of its type.
std::string ItemSetting::ResId2Name(int32_t id, int32_t, ePlayerActorEquipPart nPart) {
    // A negative part turns into a huge unsigned number, so the single upper bound check covers it
    // too.
    const auto part = static_cast<size_t>(nPart);
    if (id == kNoResource || part >= kResourceTypes.size()) return "";
    const List<ResRange>* ranges = Loaded().mResNameId.Find(kResourceTypes[part]);
    const ResRange* range = ranges ? ranges->Find([id](const ResRange& each) { return each.firstId <= id; }) : nullptr;
    if (!range || range->pattern.size() < kNumberPattern.size()) return "";
    // Cuts the last four characters without comparing them, so patterns must end in "%03d".
    const std::string_view prefix(range->pattern.data(), range->pattern.size() - kNumberPattern.size());
    return Format("{0}{1:D3}", prefix, id - range->firstId);
}

// The reverse of ResId2Name: "body007" looks up "body%03d" and gives 1000 + 7. Only the last three
// characters count as the number, so the round trip holds for offsets up to 999. If they are not a
// number the first id is returned; an unknown prefix gives -1.
int32_t ItemSetting::ResName2Id(std::string_view name) {
    if (name.size() < kNumberDigits) return -1;
    const size_t split = name.size() - kNumberDigits;
    const int32_t* firstId = Loaded().mResName2Id.Find(Format("{0}%03d", name.substr(0, split)));
    return firstId ? *firstId + TryParse<int32_t>(name.substr(split)).value_or(0) : -1;
}

void ItemSetting::InitCdType(ByteView data) {
    const TabFileEx table(data);
    const TabColumn id = table.Column("ID"), time = table.Column("Time");
    for (const TabRow& row : table.Rows()) Loaded().mCdType.Add(row.Int(id), row.Int(time));
}

void ItemSetting::LoadBatchUseItem(ByteView data) {
    const TabFileEx table(data);
    const TabColumn className = table.Column("ClassName"), maxUseCount = table.Column("MaxUseCount");
    for (const TabRow& row : table.Rows()) Loaded().mBatchUseItem.Set(row.String(className), row.Int(maxUseCount, 1));
}

CommonMaterialData ItemSetting::ParseCommonMaterialData(const List<std::string>& materialData) {
    // Parsed as double first, so a text such as "3.0" is accepted. The list needs at least five
    // entries.
    const auto at = [&](int32_t index) { return ToInt(Parse<double>(materialData[index])); };
    return {at(0), at(1), at(2), at(3), at(4)};
}

CommonMaterialData ItemSetting::ParseCommonItemData(const List<std::string>& materialData) {
    return CommonMaterialData::FromTexts(materialData);
}

CurrencyData ItemSetting::ParseCurrencyData(const List<std::string>& currencyData) {
    return {static_cast<eCurrencyType>(Parse<int32_t>(currencyData[0])), Parse<int32_t>(currencyData[1])};
}

CommonMaterialData ItemSetting::ParseItemByLua(const Ref<LuaTable>& child) {
    const auto at = [&](int32_t key) { return child->Get<int32_t>(key); };
    // Lua sequences start at 1. The fifth value is optional and becomes 1 when the table has only
    // four.
    return {at(1), at(2), at(3), at(4), child->Length() > 4 ? at(5) : 1};
}

int32_t ItemSetting::GetEquipSellPrice(const Ref<BASICPROP_EQUIPMENT>& equipInfo, int32_t index) {
    return At(equipInfo->aryEquipRecoverCurrency, index)[1];
}
