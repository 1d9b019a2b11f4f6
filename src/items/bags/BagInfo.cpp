/*
 * Loads the bag's tables and answers which items belong to a filter kind. OnLoadConfig sends the
 * sort and kind tables to their loaders by name, and both read item indexes through ForEachIndex.
 * The depot loaders are separate entry points that clear their map before filling it, and both
 * read an item written as text with FourNumbers. The price list for energy is parsed from a single
 * string.
 */
#include "items/bags/BagInfo.h"

#include "base/Numbers.h"
#include "base/Text.h"
#include "data/TabFileEx.h"
#include "items/bags/BuyEnergyInfo.h"
#include "items/bags/DepotMgr.h"
#include "items/tables/ItemLoaders.h"

namespace {

constexpr std::string_view kSortTable = "BagSort";
constexpr std::string_view kKindTable = "BagSelectKind";

/// Four whole numbers separated by ','; anything else fails the table.
ItemIndex FourNumbers(std::string_view text) {
    const List<std::string> parts = Text::Split(text, ',');
    if (parts.Count() != 4) throw FormatError(Format("\"{0}\" is not an item's four numbers", text));
    return {Parse<int32_t>(parts[0]), Parse<int32_t>(parts[1]), Parse<int32_t>(parts[2]), Parse<int32_t>(parts[3])};
}

/// Every row's index, in table order.
template <class Each>
void ForEachIndex(const TabFileEx& table, const Each& each) {
    // The columns are looked up once, before the rows, and reused for each of them.
    const auto columns = FindColumns(table, kItemIndexColumns);
    for (const TabRow& row : table.Rows()) {
        ItemIndex index;
        ReadColumns(row, index, columns);
        each(row, index);
    }
}

}  // namespace

// A table with any other name is ignored without an error.
void BagInfo::OnLoadConfig(std::string_view name, ByteView data) {
    if (name == kSortTable)
        LoadBagSortData(data);
    else if (name == kKindTable)
        LoadKindIndex(data);
}

void BagInfo::LoadKindIndex(ByteView data) {
    const TabFileEx table(data);
    const TabColumn kindColumn = table.Column("KindID");
    ForEachIndex(table, [&](const TabRow& row, const ItemIndex& index) {
        const int32_t kind = row.Int(kindColumn);
        // Rows of one kind may be scattered over the table: the first creates the filter and later
        // ones add to it, in table order. Nothing is cleared first, so a second load would append.
        BagInfoFilter& filter = bagInfoFilter.GetOrAdd(kind);
        filter.mFilterId = kind;
        filter.mFilterIndexes.Add(index);
    });
}

void BagInfo::LoadBagSortData(ByteView data) {
    // The temporary table lives until the whole call ends, so its rows stay valid throughout. The
    // list keeps the order of the rows.
    ForEachIndex(TabFileEx(data), [&](const TabRow&, const ItemIndex& index) { bagRankData.Add(index); });
}

void BagInfo::LoadDepotData(std::string_view, ByteView data) {
    static constexpr TabField<BagExtendData, int32_t> kNumbers[] = {
        {"ExtendCount", &BagExtendData::extendCount}, {"Count", &BagExtendData::cost},
        {"BagType", &BagExtendData::bagType},         {"Price", &BagExtendData::price},
        {"IsVipLimit", &BagExtendData::isVipLimit},   {"VipLimit", &BagExtendData::vipLimit},
    };
    // Cleared first, so steps from an earlier load do not linger. A malformed GDPL then throws in
    // the middle of the load, with the rows before it already stored.
    mExtendDataDic.Clear();
    const TabFileEx table(data);
    const TabColumn costIdColumn = table.Column("CostID");
    const TabColumn gdplColumn = table.Column("GDPL");
    const auto numbers = FindColumns(table, kNumbers);
    for (const TabRow& row : table.Rows()) {
        BagExtendData step;
        ReadColumns(row, step, numbers);
        step.gdpl = FourNumbers(row.Text(gdplColumn));
        // The map is keyed by CostID, which is not kept in the step itself.
        mExtendDataDic.Set(row.Int(costIdColumn), step);
    }
}

// Returns a copy, so callers may change it freely; a kind without rows gives an empty list.
List<ItemIndex> BagInfo::GetFilterItemIndex(int32_t kind) const {
    const BagInfoFilter* filter = bagInfoFilter.Find(kind);
    return filter ? filter->mFilterIndexes : List<ItemIndex>();
}

void DepotMgr::LoadDepotTipsData(std::string_view, ByteView data) {
    DepotMgrTip.Clear();
    const TabFileEx table(data);
    const TabColumn countColumn = table.Column("nCount");
    const TabColumn costItemColumn = table.Column("CostItem");
    for (const TabRow& row : table.Rows()) {
        const int32_t count = row.Int(countColumn, 1);
        // The count is both the key and part of the stored value, so an entry can be used without
        // its key.
        DepotMgrTip.Set(count, {FourNumbers(row.Text(costItemColumn)), count});
    }
}

// Prices are separated by semicolons and keep their order: 20;50;100 gives three entries. Each
// must fit in 16 signed bits, so at most 32767.
BuyEnergyInfo::BuyEnergyInfo(std::string_view prices) {
    for (const std::string& price : Text::Split(prices, ';')) mBuyEnergyDiamond.Add(Parse<int16_t>(price));
}
