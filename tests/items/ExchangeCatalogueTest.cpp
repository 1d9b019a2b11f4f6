/*
 * Checks which goods the exchange's tables put on offer, how they are found again and what a
 * player may sell. Each test has its own ExchangeMgr, filled in SetUp from the small tables below,
 * so nothing depends on the sample's catalogue. Goods appear as a local item or pet, as a
 * catalogue entry or as the server's 64-bit type, and the tests convert between these forms. The
 * manager also keeps the search history that one test fills.
 */
#include "activities/pets/PetItem.h"
#include "core/ServerTime.h"
#include "engine/scene/Time.h"
#include "items/Item.h"
#include "items/ItemEvents.h"
#include "items/ItemTestTables.h"
#include "items/tables/ItemSetting.h"
#include "items/trade/ExchangeManager.h"
#include "items/trade/ExchangeMgr.h"
#include "support/base/Hex.h"
#include "support/game/WorldTest.h"
#include "world/npc/Npc.h"

namespace {

using Kind = eCommodityType;
using testing::ElementsAre;

// The sample's templates: a blue sword, a purple armour, a red ring and a potion.
constexpr ItemIndex kSword{1, 1, 1, 1}, kPurpleArmor{1, 3, 2, 1}, kRedRing{1, 4, 1, 1}, kPotion{17, 1, 1, 1};

constexpr std::string_view kCategories = "CategoryId|CategoryDes\n1|寵物\n2|裝備\n5|雜貨\n51|藥品\n";
// Semicolons split a TypeID cell into entries. The empty entry in the first row vanishes silently,
// while four in the last row cause a warning each: 1,2 is too short, 2100 needs more than 11 bits,
// 300 more than 8, and -1 is negative. That leaves 3 + 1 + 1 + 1 + 1 + 1 = 8 goods.
constexpr std::string_view kCommodities =
    "Category|SubCategory|TypeID|ExChangeType|ItemName\n"
    "2|0|1,1,1,1;1,3,2,1;;1,4,1,1|0|\n"
    "1|0|3001|1|\n"
    "4|0|3001|2|青龍翼符\n"
    "3|0|3001|0|\n"
    "5|51|17,1,1,1|0|\n"
    "5|51|1,2;1,2100,1,1;300,1,1,1;1,1,1,-1;18,1,2,1|0|\n";

class ExchangeCatalogue : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        // Drops what was logged so far, so that the four warnings counted later come from the
        // tables loaded next.
        log.Take(LogLevel::Warning);
        market.LoadCategoryDes("exchangecategorydes", TableOf(kCategories));
        market.LoadCommodityData("commodities", TableOf(kCommodities));
        market.LoadCommodityBaseInfo("exchangebasedefine",
                                     TableOf("PetSkillNum|GrowLimit|AptitudePercent|ItemSkillNum\n1|60|0.9|2\n"));
    }

    static Ref<Item> ItemOf(const ItemIndex& index, uint32_t id = 5) { return Item::CreateItem(ViewOf(id, index)); }

    // Two extra skills and a grow limit of 61 lie just above the 1 and 60 of the base table, which
    // leaves the decision to the ratio of aptitudes, the argument over 1000.
    static Ref<PetItem> PetOf(uint32_t templateId, uint16_t aptitudes) {
        const Ref<PetItem> pet = New<PetItem>();
        pet->petID = templateId;
        pet->extraSkillNum = 2;
        pet->growLimit = 61;
        pet->aptitudesList = {aptitudes};
        pet->aptitudesULList = {1000};
        return pet;
    }

    /// Apart from the one that holds the sample's catalogue.
    Ref<ExchangeMgr> owned = New<ExchangeMgr>();
    // Must be declared after owned, since members are initialised in the order of their
    // declaration.
    ExchangeMgr& market = *owned;
};

TEST_F(ExchangeCatalogue, TablesGiveCategoriesAndKindsOfGoods) {
    // Main types come from the commodity rows, so 3 and 4 are listed although they have no
    // caption. A main type without sub-categories gives an empty list, while 51, being no main
    // type, gives null.
    EXPECT_THAT(market.GetBuyCustomMainTypeList(), ElementsAre(1, 2, 3, 4, 5));
    EXPECT_TRUE(market.GetBuyCustomSubTypeList(2)->IsEmpty());
    EXPECT_THAT(*market.GetBuyCustomSubTypeList(5), ElementsAre(51));
    EXPECT_FALSE(market.GetBuyCustomSubTypeList(51));

    // Both rows of sub-category 51 land in it. The malformed entries, and the templates that the server's packed
    // name cannot carry, are skipped, with a warning each.
    const Ref<ExchangeCommodityCategory> medicine = market.GetCommodityCategory(51);
    EXPECT_EQ(medicine->mCustomDes, "藥品");
    ASSERT_EQ(medicine->mSubItems->Count(), 2);
    EXPECT_EQ((*medicine->mSubItems)[1]->mItemIndex, (ItemIndex{18, 1, 2, 1}));
    EXPECT_EQ((*medicine->mSubItems)[1]->Category, 5);
    EXPECT_EQ(log.Take(LogLevel::Warning).size(), 4u);
    EXPECT_EQ(market.GetCommodityCategory(2)->mSubItems->Count(), 3);
    EXPECT_FALSE(market.GetCommodityCategory(4)->mCustomDes) << "no caption row";
    EXPECT_EQ(market.AllExchangeCommodityData().Count(), 8);

    // The number 3001 is a pet, a wing rune and a plain entry at once, so each kind needs its own
    // lookup.
    const Ref<ExchangeCommodityData> pet = market.GetCommodityData(3001);
    EXPECT_EQ(pet->mType, Kind::PetItem);
    const Ref<ExchangeCommodityData> rune = market.GetWingRuneCommodityData(3001);
    EXPECT_EQ(rune->Name(), "青龍翼符");
    const Ref<ExchangeCommodityData> plain = (*market.GetCommodityCategory(3)->mSubItems)[0];
    EXPECT_EQ(plain->mType, Kind::PropItem);
    EXPECT_EQ(plain->mItemIndex, ItemIndex{});
    EXPECT_EQ(market.mBaseDefineInfo.AptitudePercent, 0.9f);
}

TEST_F(ExchangeCatalogue, BrowsePlacesAndCaptions) {
    const auto place = market.GetCategoryInfo(market.GetCommodityData(kPotion));
    EXPECT_EQ(place.mainType, eExchangeBuyType::Custom);
    EXPECT_EQ(place.subId, 51);
    EXPECT_EQ(market.GetCategoryInfo(market.GetCommodityData(kSword)).mainType, eExchangeBuyType::Equipment);
    EXPECT_EQ(market.GetCategoryInfo(market.GetCommodityData(3001)).mainType, eExchangeBuyType::Pet);
    EXPECT_EQ(market.GetCategoryInfo(market.GetWingRuneCommodityData(3001)).mainType, eExchangeBuyType::Custom);

    EXPECT_EQ(market.GetBuyTypeStr(eExchangeBuyType::Pet, 0), "寵物");
    EXPECT_EQ(market.GetBuyTypeStr(eExchangeBuyType::Custom, 51), "藥品");
    EXPECT_EQ(market.GetBuyTypeStr(eExchangeBuyType::Custom, 99), "");
    // For Custom, a sub-category leads to its parent, a main type to itself and an unknown number
    // to 0. For Book and Pet the number passed makes no difference.
    EXPECT_EQ(market.GetBuyMainTypeId(eExchangeBuyType::Custom, 51), 5);
    EXPECT_EQ(market.GetBuyMainTypeId(eExchangeBuyType::Custom, 5), 5);
    EXPECT_EQ(market.GetBuyMainTypeId(eExchangeBuyType::Custom, 77), 0);
    EXPECT_EQ(market.GetBuyMainTypeId(eExchangeBuyType::Book, 77), 3);
    EXPECT_EQ(ExchangeMgr::GetBuySubTypeId(eExchangeBuyType::Pet, 77), 1);
}

TEST_F(ExchangeCatalogue, ServerTypesPackTemplatesIn11BitFields) {
    // The genre starts at bit 56, the detail at 44 and the particular type at 32, with the level
    // in the low half. Eleven bits hold up to 2047, so a detail of 2100 comes back as 2100 - 2048
    // = 52.
    const uint64_t packed = ExchangeMgr::PackItemType({3, 12, 105, 1});
    EXPECT_EQ(packed, (3ULL << 56) + (12ULL << 44) + (105ULL << 32) + 1);
    EXPECT_EQ(ExchangeMgr::UnpackItemType(packed), (ItemIndex{3, 12, 105, 1}));
    EXPECT_EQ(ExchangeMgr::UnpackItemType(ExchangeMgr::PackItemType({3, 2100, 105, 1})).nDetailType, 52);

    EXPECT_EQ(market.GetCommodityData(ExchangeMgr::PackItemType(kSword))->mItemIndex, kSword);
    // The cast picks the overload for server types. There a value below 4294967295 is a pet id,
    // and from that value on it is a packed template.
    EXPECT_EQ(market.GetCommodityData(uint64_t{3001})->mType, Kind::PetItem);
    EXPECT_FALSE(market.GetCommodityData(uint64_t{4294967294})) << "a pet id, of no pet";
    EXPECT_FALSE(market.GetCommodityData(uint64_t{4294967295})) << "an item's template, of no item";

    EXPECT_EQ(market.ToServerCommodityType(CommodityItem::CreateCommodityItem(ItemOf(kSword))),
              ExchangeMgr::PackItemType(kSword));
    EXPECT_EQ(market.ToServerCommodityType(CommodityItem::CreateCommodityItem(PetOf(3001, 0))), 3001u);
    EXPECT_EQ(market.ToServerCommodityType(market.GetWingRuneCommodityData(3001)), 0u);
    EXPECT_EQ(market.ToServerCommodityType(market.GetCommodityData(3001)), 3001u);
}

TEST_F(ExchangeCatalogue, SearchHistoryKeepsTheLastTenOldestFirst) {
    int32_t changes = 0;
    Messenger<>::AddListener(MessengerKeyDefine::Key_ExchangeUpdateSearchHistoryList, [&] { ++changes; });
    List<Ref<ExchangeCommodityData>> searches;
    for (int32_t pet = 1; pet <= 11; ++pet) {
        searches.Add(New<ExchangeCommodityData>());
        searches.Last()->mType = Kind::PetItem;
        searches.Last()->mPetId = pet;
        market.AddSearchHistory(searches.Last());
    }
    const auto ids = [&] {
        std::vector<int32_t> pets;
        for (const auto& entry : market.HistorySearchList()) pets.push_back(entry->mPetId);
        return pets;
    };
    EXPECT_THAT(ids(), ElementsAre(2, 3, 4, 5, 6, 7, 8, 9, 10, 11));

    // A separate object that matches the stored search for pet 4 by content. The stored entry,
    // searches[3], moves to the end and the new object is not kept.
    const Ref<ExchangeCommodityData> again = New<ExchangeCommodityData>();
    again->mType = Kind::PetItem;
    again->mPetId = 4;
    market.AddSearchHistory(again);
    EXPECT_THAT(ids(), ElementsAre(2, 3, 5, 6, 7, 8, 9, 10, 11, 4));
    EXPECT_EQ(market.HistorySearchList().Last(), searches[3]) << "the stored entry moves";
    // Repeating the newest search changes no order but is still announced, so the changes add up
    // to 11 + 1 + 1 = 13.
    market.AddSearchHistory(again);
    EXPECT_THAT(ids(), ElementsAre(2, 3, 5, 6, 7, 8, 9, 10, 11, 4));
    EXPECT_EQ(changes, 13);
}

TEST_F(ExchangeCatalogue, SpecialSearchDefaults) {
    using C = eSpecialSearchConditionType;
    using T = eSpecialSearchType;
    world->AddOwnPlayer()->level = 37;
    // With nothing saved yet, the values follow from level 37. Equipment levels go in tens, which
    // gives 30, and pet levels in bands starting at 1, 11, 21 and 31.
    EXPECT_EQ(market.GetDefaultConditionValue(T::NormalEquip, C::Lvl), 30);
    EXPECT_EQ(market.GetDefaultConditionValue(T::Pet, C::PetLvl), 31);
    EXPECT_EQ(market.GetDefaultConditionValue(T::Pet, C::PetType), -1);
    EXPECT_EQ(market.GetDefaultConditionValue(T::NormalEquip, C::Part), 1);
    EXPECT_EQ(market.GetDefaultConditionValue(T::SpecialEquip, C::Quality), 10);
    EXPECT_EQ(market.GetDefaultConditionValue(T::SpecialEquip, C::StarLvl), 0);

    const std::tuple<T, C, int32_t, int32_t> cases[] = {
        {T::NormalEquip, C::Lvl, 7, 1},      {T::NormalEquip, C::Lvl, 40, 40},    {T::SpecialEquip, C::StarLvl, 10, 6},
        {T::SpecialEquip, C::StarLvl, 3, 1}, {T::NormalEquip, C::StarLvl, 10, 0}, {T::Pet, C::PetLvl, 0, 0},
        {T::Pet, C::PetLvl, 20, 11},         {T::Pet, C::PetLvl, 21, 21},         {T::Pet, C::PetSkillNum, 3, 3},
        {T::Pet, C::PetName, 5, 0},          {T::NormalEquip, C::Quality, 9, 4},  {T::Pet, C::Quality, 9, 0},
    };
    // A value is saved by condition alone, without the search type, and fitted to the type when
    // read. A pet level of 20 falls back to 11, and a star level of 10 gives 6 for special
    // equipment but 0 for normal.
    for (const auto& [type, condition, remembered, expected] : cases) {
        market.SaveSSConditionValue(static_cast<int32_t>(condition), remembered);
        EXPECT_EQ(market.GetDefaultConditionValue(type, condition), expected)
            << static_cast<int32_t>(condition) << " " << remembered;
    }
}

TEST_F(ExchangeCatalogue, SellRules) {
    const Ref<Item> sword = ItemOf(kSword), bound = ItemOf(kSword), purple = ItemOf(kPurpleArmor),
                    red = ItemOf(kRedRing);
    bound->bind = true;
    // The same enhancement bars the purple armour from sale but not the red ring.
    purple->enhance = red->enhance = 3;
    EXPECT_TRUE(market.CanSel(sword));
    EXPECT_FALSE(market.CanSel(bound));
    EXPECT_FALSE(market.CanSel(purple));
    EXPECT_TRUE(market.CanSel(red));
    EXPECT_FALSE(market.CanSel(ItemOf({1, 3, 1, 1}))) << "in no category";

    ServerTime::Init(1000);
    const int64_t now = ServerTime::GetCurTime();
    // A ban that ends at the current second still holds; one that ended a second earlier does not.
    sword->exchangeForbiddenTime = static_cast<int32_t>(now);
    EXPECT_FALSE(market.CanSelForDisplay(sword));
    sword->exchangeForbiddenTime = static_cast<int32_t>(now - 1);
    EXPECT_TRUE(market.CanSelForDisplay(sword));
    sword->gemData[1].mGemSlotState = EquipGemSlotState::Open;
    sword->gemData[1].mGem = ItemOf(kPotion, 6);
    EXPECT_FALSE(market.CanSelForDisplay(sword)) << "a gem sits in an open socket";

    // Only valuable pets may be sold: the ratio of aptitudes must pass the threshold.
    EXPECT_FALSE(market.IsValuableCommodity(PetOf(3001, 900)));
    EXPECT_TRUE(market.IsValuableCommodity(PetOf(3001, 901)));
    EXPECT_FALSE(market.CanSel(PetOf(3001, 900)));
    EXPECT_TRUE(market.CanSel(PetOf(3001, 901)));
    EXPECT_FALSE(market.CanSel(PetOf(3002, 901))) << "not in the catalogue";
    const Ref<PetItem> few = PetOf(3001, 990);
    // One extra skill only equals the table's 1, so even a ratio of 0.99 does not make this pet
    // valuable.
    few->extraSkillNum = 1;
    EXPECT_FALSE(market.IsValuableCommodity(few));
    EXPECT_TRUE(market.IsValuableCommodity(CommodityItem::CreateCommodityItem(PetOf(3001, 901))));
    EXPECT_FALSE(market.IsValuableCommodity(Ref<Item>()));
}

}  // namespace
