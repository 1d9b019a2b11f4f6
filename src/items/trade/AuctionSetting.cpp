/*
 * Fills the auction catalogue from two tables, picked by name in OnLoadConfig. Columns are found
 * by their header text, and the field lists below tie each header to the member it fills. Goods
 * are then kept by id and kinds as plain names.
 */
#include "items/trade/AuctionSetting.h"

#include "base/Numbers.h"
#include "data/TabFileEx.h"
#include "items/Item.h"

namespace {

/// The kinds table has a row of descriptions under its names.
constexpr int32_t kFirstKindRow = 3;

// To read another number, add its header and member here; LoadAuctionGoods takes the whole list.
constexpr TabField<AuctionGoodSetting, int32_t> kGoodNumbers[] = {
    {"GoodType", &AuctionGoodSetting::kindType},
    {"Genre", &AuctionGoodSetting::genre},
    {"DetailType", &AuctionGoodSetting::detailType},
    {"Particular", &AuctionGoodSetting::particular},
    {"Level", &AuctionGoodSetting::level},
    {"Count", &AuctionGoodSetting::count},
    {"CurrencyType", &AuctionGoodSetting::currentType},
    {"BasePrice", &AuctionGoodSetting::basePrice},
    {"OneTimePrice", &AuctionGoodSetting::oneTimePrice},
    {"Duration", &AuctionGoodSetting::duration},
    {"UnSoldCurrencyType", &AuctionGoodSetting::unsoldCurrentType},
    {"UnSoldPrice", &AuctionGoodSetting::unsoldPrice},
};

constexpr TabField<AuctionGoodSetting, std::string> kGoodTexts[] = {{"GoodName", &AuctionGoodSetting::goodName}};

}  // namespace

// The four index columns choose the template. The result must be tested before the count is set,
// as CreateItem may give nothing.
Ref<Item> AuctionGoodSetting::GetItem() const {
    const Ref<Item> item = Item::CreateItem(ItemIndex{genre, detailType, particular, level});
    if (!item) return nullptr;
    item->IsTrak = true;
    item->count = static_cast<uint16_t>(count);
    return item;
}

// The names are matched exactly as spelled here; data under another name is ignored.
void AuctionSetting::OnLoadConfig(std::string_view szName, ByteView data) {
    if (szName == "autiongoods")
        LoadAuctionGoods(data);
    else if (szName == "autionkind")
        LoadAuctionKinds(data);
}

void AuctionSetting::LoadAuctionGoods(ByteView data) {
    const TabFileEx table(data);
    const auto numbers = FindColumns(table, kGoodNumbers);
    const auto texts = FindColumns(table, kGoodTexts);
    const TabColumn id = table.Column("GoodId");
    for (const TabRow& row : table.Rows()) {
        const Ref<AuctionGoodSetting> good = New<AuctionGoodSetting>();
        ReadColumns(row, *good, numbers);
        ReadColumns(row, *good, texts);
        // Rows are stored under GoodId, so an id that occurs again takes the later row.
        goodSettings_.Set(row.Int(id), good);
    }
}

void AuctionSetting::LoadAuctionKinds(ByteView data) {
    const TabFileEx table(data);
    const TabColumn id = table.Column("KindID"), name = table.Column("Name");
    // Starting at the third row keeps the descriptions from being read as a kind.
    for (const TabRow& row : table.Rows(kFirstKindRow)) auctionKind_.Set(row.Int(id), row.String(name));
}
