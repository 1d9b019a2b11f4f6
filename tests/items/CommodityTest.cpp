#include "activities/pets/PetItem.h"
#include "engine/scene/Time.h"
#include "items/Item.h"
#include "items/ItemManager.h"
#include "items/ItemTestTables.h"
#include "items/trade/CommodityItem.h"
#include "items/trade/ExchangeManager.h"
#include "net/Messages.h"
#include "support/base/Hex.h"
#include "support/game/WorldTest.h"

namespace {

using Kind = eCommodityType;
using testing::ElementsAre;

constexpr ItemIndex kSword{1, 1, 1, 1};

Kprotocol::Commodity OfferOf(Kind kind, const google::protobuf::Message& goods) {
    Kprotocol::Commodity offer;
    offer.set_id(77);
    offer.set_currency(25);
    offer.set_currency_type(1);
    offer.set_favorite_count(3);
    offer.set_status(1);
    offer.set_time_left(3600);
    offer.set_data_type(static_cast<int32_t>(kind));
    const Bytes data = SerializeMessage(goods);
    offer.set_data(std::string(data.begin(), data.end()));
    offer.set_seller_name("阿蓮");
    offer.set_level(30);
    offer.set_faction(2);
    offer.set_ability_title(4);
    return offer;
}

TEST(WingRuneBytes, ReadTheirEntriesSignedAndRefuseShortInput) {
    const Bytes bytes = FromHex(
        "FF 34 12 02 "
        "01 00 10 27 00 00 FF FF 03 00 04 00 "
        "FE FF 01 00 00 80 00 00 00 00 05 00");
    const Ref<WineRuneItem> rune = WineRuneItem::CreateItem(bytes, 1);
    ASSERT_TRUE(rune);
    EXPECT_EQ(rune->RuneId, 0x1234);
    EXPECT_EQ(rune->Id, 0);
    EXPECT_THAT(rune->WineMagics, ElementsAre(std::array<int32_t, 5>{1, 10000, -1, 3, 4},
                                              std::array<int32_t, 5>{-2, -2147483647, 0, 0, 5}));

    EXPECT_TRUE(WineRuneItem::CreateItem(FromHex("34 12 00"), 0)->WineMagics.IsEmpty());
    for (const ByteView cut : {ByteView(bytes).first(bytes.size() - 1), ByteView(bytes).first(3), ByteView()})
        EXPECT_FALSE(WineRuneItem::CreateItem(cut, 1)) << cut.size();
    EXPECT_FALSE(WineRuneItem::CreateItem(bytes, -1));
    EXPECT_FALSE(WineRuneItem::CreateItem(bytes, 40));
}

TEST(CommodityItems, FavouritesCountOnlyWhatChanges) {
    CommodityItem offer;
    offer.ChangeSelfFavorite(false);
    EXPECT_EQ(offer.FavoriteCount, 0);
    offer.ChangeSelfFavorite(true);
    offer.ChangeSelfFavorite(true);
    EXPECT_TRUE(offer.IsFavorite);
    EXPECT_EQ(offer.FavoriteCount, 1);
    offer.FavoriteCount = 0;
    offer.ChangeSelfFavorite(false);
    EXPECT_FALSE(offer.IsFavorite);
    EXPECT_EQ(offer.FavoriteCount, 0);
}

using Commodities = WorldTest;

TEST_F(Commodities, OffersFromTheWireCarryTheirGoods) {
    const float now = Time::Real();
    const Ref<CommodityItem> item = CommodityItem::CreateCommodityItem(OfferOf(Kind::PropItem, ViewOf(9, kSword, 20)));
    EXPECT_EQ(item->CommodityId, 77);
    EXPECT_EQ(item->Currency, 25);
    EXPECT_EQ(item->eCurrencyType, eCurrencyType::EC_TYPE_YUANBAO);
    EXPECT_EQ(item->CommodityStatus, eCommodityStatus::Valid);
    EXPECT_EQ(item->Seller, "阿蓮");
    EXPECT_EQ(item->SellerLevel, 30);
    EXPECT_EQ(item->SellerAbLvl, 4);
    EXPECT_FLOAT_EQ(item->LeftTime, now + 3600);
    EXPECT_FALSE(item->IsFavorite);
    EXPECT_EQ(item->Count(), 20);
    EXPECT_EQ(item->ColorName(), "[2563B8FF]青鋒劍[-]") << "in the blue of names on light panels";
    EXPECT_FALSE(ItemManager::Instance().GetItemByID(9)) << "shown, not owned";

    Kprotocol::KViewPetInfo view;
    view.set_template_id(1);
    view.set_name("阿花");
    Kprotocol::Commodity wire = OfferOf(Kind::PetItem, view);
    wire.set_valuable(2);
    const Ref<CommodityItem> pet = CommodityItem::CreateCommodityItem(wire);
    EXPECT_EQ(pet->CommodityType, Kind::PetItem);
    EXPECT_EQ(pet->PetItem->nId, -1);
    EXPECT_EQ(pet->PetItem->petID, 1u);
    EXPECT_TRUE(pet->IsValuable);
    EXPECT_FALSE(pet->PropItem);
    EXPECT_EQ(pet->Count(), 1);

    Kprotocol::KWingRune_DATA runeData;
    runeData.set_id(8);
    runeData.set_rune_id(3001);
    runeData.set_position_id(2);
    auto& magic = *runeData.add_addition_magic();
    magic.set_attr_id(5);
    magic.set_value1(-6);
    magic.set_position_id(1);
    const Ref<CommodityItem> rune = CommodityItem::CreateCommodityItem(OfferOf(Kind::WingRuneItem, runeData));
    EXPECT_EQ(rune->WingruneItem->Id, 8);
    EXPECT_THAT(rune->WingruneItem->WineMagics, ElementsAre(std::array<int32_t, 5>{5, -6, 0, 0, 1}));
    EXPECT_EQ(rune->Count(), 1);
    EXPECT_EQ(rune->ColorName(), "[8A3DBFFF]青龍翼符[-]") << "named by the scripts";
    runeData.set_rune_id(4000);
    EXPECT_EQ(CommodityItem::CreateCommodityItem(OfferOf(Kind::WingRuneItem, runeData))->ColorName(), "");
}

TEST_F(Commodities, AnOfferWhoseGoodsCannotBeShownIsKeptWithoutThem) {
    Kprotocol::Commodity unknownKind = OfferOf(Kind::PropItem, ViewOf(9, kSword));
    unknownKind.set_data_type(7);
    const Ref<CommodityItem> odd = CommodityItem::CreateCommodityItem(unknownKind);
    EXPECT_EQ(odd->CommodityType, Kind::PropItem);
    EXPECT_FALSE(odd->HasGoods());
    EXPECT_EQ(odd->ColorName(), "");
    EXPECT_EQ(odd->Count(), 0);

    Kprotocol::Commodity empty = OfferOf(Kind::PropItem, ViewOf(9, kSword));
    empty.clear_data();
    EXPECT_FALSE(CommodityItem::CreateCommodityItem(empty)->HasGoods());
    EXPECT_THAT(log.Take(), ElementsAre("Item not find [0,0,0,0]"));

    Kprotocol::KViewPetInfo strayPet;
    strayPet.set_template_id(999);
    EXPECT_FALSE(CommodityItem::CreateCommodityItem(OfferOf(Kind::PetItem, strayPet))->HasGoods());
    EXPECT_THAT(log.Take(LogLevel::Warning), ElementsAre("exchange pet template 999 is unknown"));

    Kprotocol::Commodity broken = OfferOf(Kind::WingRuneItem, ViewOf(9, kSword));
    broken.set_data("\x0A\x05");
    EXPECT_THROW(CommodityItem::CreateCommodityItem(broken), FormatError);
}

TEST_F(Commodities, OwnGoodsAreLookedUpByTheirIds) {
    const Ref<CommodityItem> pet =
        CommodityItem::CreateCommodityItem(12, Kind::PetItem, 30, eCurrencyType::EC_TYPE_YUANBAO);
    EXPECT_FALSE(pet->PetItem);
    EXPECT_THAT(log.Take(), ElementsAre("exchange not find pet id 12"));
    const Ref<CommodityItem> rune =
        CommodityItem::CreateCommodityItem(4, Kind::WingRuneItem, 30, eCurrencyType::EC_TYPE_YUANBAO);
    EXPECT_EQ(rune->CommodityId, 4);
    EXPECT_EQ(rune->Currency, 30);
    EXPECT_FALSE(rune->HasGoods());
    const Ref<Item> sword = ItemManager::Instance().Add(ViewOf(40, kSword));
    EXPECT_EQ(CommodityItem::CreateCommodityItem(40, Kind::PropItem, 30, eCurrencyType::EC_TYPE_YUANBAO)->PropItem,
              sword);
}

TEST_F(Commodities, KindsOfGoodsLookTheirNamesUpUntilFound) {
    ExchangeCommodityData missing;
    missing.mType = Kind::PetItem;
    missing.mPetId = 999;
    EXPECT_EQ(missing.Name(), "");
    EXPECT_EQ(missing.mName, "");
    EXPECT_EQ(missing.PQuality(), PropQuality::Normal);
    missing.mPetId = 1;
    EXPECT_EQ(missing.Name(), "小野豬") << "looked up again";
    EXPECT_EQ(missing.PQuality(), PropQuality::Normal) << "not looked up again";

    ExchangeCommodityData sword;
    sword.mItemIndex = kSword;
    EXPECT_EQ(sword.ColorName(), "[2563B8FF]青鋒劍[-]");
    sword.SetName("寶劍");
    EXPECT_EQ(sword.Name(), "寶劍");
}

TEST(Snapshots, FindTheirOffersById) {
    ExchangeQueryCommoditiesData listing;
    EXPECT_FALSE(listing.GetCommodityItem(3));
    listing.mCommodities.emplace();
    listing.mCommodities->Add(New<CommodityItem>())->CommodityId = 3;
    EXPECT_EQ(listing.GetCommodityItem(3), (*listing.mCommodities)[0]);
    ExchangeStallData stall;
    stall.mCommodites.Add(New<CommodityItem>())->CommodityId = 4;
    EXPECT_TRUE(stall.GetCommodity(4));
    EXPECT_FALSE(stall.GetCommodity(3));
}

}  // namespace
