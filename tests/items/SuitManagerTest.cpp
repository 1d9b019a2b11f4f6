/*
 * Dresses the own player through item packets and checks what equipment suits give, cost and
 * belong to. The fixture loads the suit, magic and equipment tables and notes the player's life
 * while nothing is worn. Tests then put pieces on, ask for a recount and read from the life gained
 * which suits were counted. Costs, groups and task items are checked by direct queries on the
 * shared suit manager.
 */
#include "items/equipment/SuitManager.h"

#include <gmock/gmock.h>

#include "items/Item.h"
#include "items/ItemManager.h"
#include "items/ItemTestTables.h"
#include "items/PlayerItem.h"
#include "items/tables/ItemSetting.h"
#include "support/game/WorldTest.h"
#include "world/player/Player.h"

namespace {

using enum eRuneLevel;
using testing::ElementsAre;

// Detail types, the second part of an item index. The pieces in these tests all have particular
// type 9.
constexpr int32_t kHelm = 9, kArmor = 3, kBelt = 8, kBoots = 7;

/// Suits of the defence group at equipment levels 50, 60 and 70, each size giving life in a power of two, so that the
/// life gained names the suits counted. At level 70 the suits of two and three pieces share one attribute.
class OwnSuits : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        own = world->AddOwnPlayer();
        SuitManager& suits = SuitManager::Instance();
        // The first three magic ids belong to suits of two, three and four pieces. SuiteQuality 1
        // is the general rune and 2 the advanced, so level 70 has general suits only.
        suits.LoadGroupLevelDataTable("suiteinfo", TableOf("SuiteType|Level|SuiteQuality|SuiteMagicId1|SuiteMagicId2|"
                                                           "SuiteMagicId3|SuiteMagicId4\n"
                                                           "descriptions\n"
                                                           "1|60|1|601|602|603|0\n"
                                                           "1|60|2|611|612|613|0\n"
                                                           "1|50|1|501|502|503|0\n"
                                                           "1|50|2|511|512|513|0\n"
                                                           "1|70|1|900|900|901|0\n"));
        std::string magic = "SuiteMagicId|SuiteMA1Name|SuiteMA1PA1\ndescriptions\n";
        const std::pair<int32_t, int32_t> lives[] = {{601, 1},    {602, 2},    {603, 4},    {611, 8},   {612, 16},
                                                     {613, 32},   {501, 64},   {502, 128},  {503, 256}, {511, 512},
                                                     {512, 1024}, {513, 2048}, {900, 4096}, {901, 8192}};
        for (const auto& [id, life] : lives) magic += Format("{0}|lifemax_v|{1}\n", id, life);
        suits.LoadMagicAttribInfo("suitemagic", TableOf(magic));
        for (const auto& [table, kind] :
             {std::pair{"helm", kHelm}, {"armor", kArmor}, {"belt", kBelt}, {"boots", kBoots}}) {
            std::string rows = "Genre|DetailType|ParticularType|Level|NameColor\n";
            for (const int32_t level : {50, 60, 70}) rows += Format("1|{0}|9|{1}|purple\n", kind, level);
            ItemSetting::OnLoadConfig(table, TableOf(rows));
        }
        // Taken with nothing worn, so that later life less this is the suits' share alone.
        bareLife = own->lifeMax;
    }

    /// Puts on a piece of that kind, level and rune.
    void Wear(int32_t kind, int32_t level, eRuneLevel rune) {
        // Ids count from 1 in each test, so the first piece worn is item 1.
        Kprotocol::KVIEWITEMINFO view = ViewOf(++lastId, {1, kind, 9, level});
        view.set_suite_quality(Underlying(rune));
        Kprotocol::KITEM_SYNC sync;
        *sync.mutable_item_info() = view;
        const auto slot = ItemManager::GetEquipPos(static_cast<ITEM_EQUIP_DETAILTYPE>(kind));
        sync.mutable_ext_info()->set_room(Underlying(ITEM_ROOM::EQUIP));
        sync.mutable_ext_info()->set_x(Underlying(slot));
        world->Receive(S2CProto::s2c_syncitem, sync);
    }
    /// The life that the suits give after a recount.
    int64_t SuitLife() {
        SuitManager::Instance().ModifySuiteMagicAttrib();
        return own->lifeMax - bareLife;
    }

    Ref<Npc> own;
    int64_t bareLife = 0;
    uint32_t lastId = 0;
};

TEST_F(OwnSuits, EachSizeTakesTheRuneLevelThatEnoughPiecesReach) {
    struct Case {
        std::vector<std::pair<int32_t, eRuneLevel>> pieces;  // in the order of the kinds helm, armour, belt, boots
        int64_t life;
    };
    // A higher equipment level wins over a higher rune. In the fifth case two pieces could make an
    // advanced suit at 50 or a general one at 60, and the latter gives 1; all three meet only at
    // 50 and general, which gives 128. The sixth has advanced suits of two and three pieces, 8 +
    // 16, and a general one of four, 4. A piece without a rune does not count, so the seventh has
    // two at 60 and three at 50.
    const Case cases[] = {
        {{{60, General}, {60, General}, {60, General}, {60, General}}, 1 + 2 + 4},
        {{{60, General}, {60, General}, {60, General}}, 1 + 2},
        {{{60, General}, {60, General}}, 1},
        {{{60, General}}, 0},
        {{{60, Advance}, {60, General}, {50, Advance}}, 1 + 128},
        {{{60, Advance}, {60, Advance}, {60, Advance}, {60, General}}, 8 + 16 + 4},
        {{{60, General}, {60, None}, {50, General}, {60, General}}, 1 + 128},
        {{{70, General}, {70, General}, {70, General}}, 2 * 4096},
    };
    const int32_t kinds[] = {kHelm, kArmor, kBelt, kBoots};
    for (const Case& suit : cases) {
        for (size_t piece = 0; piece < suit.pieces.size(); ++piece)
            Wear(kinds[piece], suit.pieces[piece].first, suit.pieces[piece].second);
        EXPECT_EQ(SuitLife(), suit.life) << &suit - cases;
        // With every piece gone, the recount has to take back exactly what it gave, or the next
        // case would start from the wrong life.
        ItemManager::Instance().Clear();
        EXPECT_EQ(SuitLife(), 0) << &suit - cases;
    }
}

TEST_F(OwnSuits, ARecountMovesOnlyTheDifference) {
    for (const int32_t kind : {kHelm, kArmor, kBelt}) Wear(kind, 70, General);
    EXPECT_EQ(SuitLife(), 2 * 4096);
    EXPECT_EQ(SuitLife(), 2 * 4096) << "nothing twice for one count";
    PlayerItem::Remove(lastId);
    EXPECT_EQ(SuitLife(), 4096) << "the shared attribute is taken off once";
    Wear(kBelt, 70, General);
    Wear(kBoots, 70, General);
    EXPECT_EQ(SuitLife(), 2 * 4096 + 8192);

    const Ref<Item> helm = ItemManager::Instance().GetItemByID(1);
    helm->SetRuneLevel(Advance);
    // Read without asking for a recount, so this is the life as SetRuneLevel leaves it.
    EXPECT_EQ(own->lifeMax - bareLife, 2 * 4096 + 8192) << "level 70 has no advanced suits, so the general stay";
}

TEST_F(OwnSuits, RunesCostWhatTheirLevelsList) {
    SuitManager& suits = SuitManager::Instance();
    // Entries are parted by semicolons, and a lone number such as 7 or 5 is passed over. The level
    // 1.9 is cut to 1, which gives item 18, 1, 4, 1 with a count of 3.
    suits.LoadSuitCost("suitecost", TableOf("DetailType|Level|SuiteQuality|AttachCost|AttachItemCost\n"
                                            "descriptions\n"
                                            "9|60|1|1,2;7;3,40|18,1,4,1,2\n"
                                            "9|60|2|2,1|18,1,4,1.9,3;5\n"
                                            "3|60|1||\n"));
    EXPECT_FALSE(suits.GetRuneAttachCostMaterails(9, 60, None));
    EXPECT_FALSE(suits.GetRuneAttachCostMaterails(9, 60, Count));
    EXPECT_THAT(*suits.GetRuneAttachCostMaterails(9, 60, General),
                ElementsAre(CurrencyData{eCurrencyType{1}, 2}, CurrencyData{eCurrencyType{3}, 40}));
    EXPECT_THAT(*suits.GetRuneAttachCostCommonMaterialDatas(9, 60, Advance),
                ElementsAre(CommonMaterialData(18, 1, 4, 1, 3)));

    Wear(kHelm, 60, Advance);
    const Ref<Item> helm = ItemManager::Instance().GetItemByID(lastId);
    EXPECT_FALSE(suits.GetNextRuneAttachCostMaterails(helm)) << "nothing above advanced";
    // A rune gives back the cost of each level up to its own, highest first: 2,1 for advanced,
    // then 1,2 and 3,40 for general.
    EXPECT_THAT(*suits.GetRuneRecyleMaterail(helm),
                ElementsAre(CurrencyData{eCurrencyType{2}, 1}, CurrencyData{eCurrencyType{1}, 2},
                            CurrencyData{eCurrencyType{3}, 40}));
    EXPECT_THAT(*suits.GetRuneRecyleItem(helm),
                ElementsAre(CommonMaterialData(18, 1, 4, 1, 3), CommonMaterialData(18, 1, 4, 1, 2)));

    Wear(kArmor, 60, None);
    const Ref<Item> armor = ItemManager::Instance().GetItemByID(lastId);
    EXPECT_FALSE(suits.GetRuneRecyleMaterail(armor));
    EXPECT_TRUE(armor->CanAddRune());
    EXPECT_TRUE(suits.CanAddRune(armor)) << "a cost with no currency asks for nothing";
    // The tables made this piece purple; as a blue one it takes no rune.
    armor->info->mPropQuality = PropQuality::Blue;
    EXPECT_FALSE(armor->CanAddRune());

    // Unlike a lone number, a part that is not a number or an item of three parts stops the load.
    for (const std::string_view broken : {"9|60|1|1,x|\n", "9|60|1||18,1,4\n", "9|60|1||18,1,4,1,y\n"})
        EXPECT_ANY_THROW(suits.LoadSuitCost("suitecost", TableOf(std::string("DetailType|Level|SuiteQuality|"
                                                                             "AttachCost|AttachItemCost\nd\n") +
                                                                 std::string(broken))))
            << broken;
}

TEST_F(OwnSuits, GroupsAndMaterialsFollowTheDefinitions) {
    SuitManager& suits = SuitManager::Instance();
    // The key holds the group above the low 16 bits and the material in them: 1 counts the general
    // material and 2 the advanced.
    Player::me()->StoreTaskValue(SuitManager::GroupId << 16 | 1, 6);
    Player::me()->StoreTaskValue(SuitManager::GroupId << 16 | 2, 3);
    EXPECT_EQ(suits.GetGroupType(kBoots), eEquipGroupType::Defense);
    EXPECT_EQ(suits.GetGroupName(kBoots), "鎮山");
    EXPECT_EQ(suits.GetGroupType(2), eEquipGroupType::None);
    EXPECT_EQ(suits.GetGroupName(2), "");
    EXPECT_EQ(suits.GetMagicAttribs(601)->Count(), 1);
    EXPECT_FALSE(suits.GetMagicAttribs(600)) << "no row";
    EXPECT_THAT(suits.GetSameGroupTypeEquip(kBoots), ElementsAre(kArmor, kHelm, kBelt, kBoots));
    EXPECT_EQ(suits.GetMaterialNum(kBoots, General), 6);
    EXPECT_EQ(suits.GetMaterialNum(kBoots, Advance), 3);
    // The answer is the 3 held of the advanced material, not the amount of 1 in the argument.
    EXPECT_EQ(suits.GetMaterialNum(CurrencyData{eCurrencyType{2}, 1}), 3);

    Wear(kHelm, 60, Advance);
    Wear(kArmor, 50, General);
    Wear(kBelt, 60, None);
    // Wanted is at least level 50 with a general rune: the armour just meets it, the helm exceeds
    // it, and the belt has no rune. At 60 the armour drops out.
    EXPECT_THAT(suits.GetBetterEquip(kBoots, 50, General), ElementsAre(kArmor, kHelm));
    EXPECT_THAT(suits.GetBetterEquip(kBoots, 60, General), ElementsAre(kHelm));

    ExpectError("failed to CreateNew ItemIndex,sGDPL=eighteen");
    ExpectError("suiteshowitem error field:eighteen at line:4");
    // Its second row names the columns for people, as in the other suit tables.
    suits.LoadTaskId2ItemIndex(TableOf("TaskID|ItemIndex\n任務|道具\n1|18,1,4,1\n2|eighteen\n"));
    EXPECT_EQ(suits.GetTaskItemIndex(1), (ItemIndex{18, 1, 4, 1}));
    EXPECT_ANY_THROW(suits.LoadGroupLevelDataTable("suiteinfo", TableOf("SuiteType|Level\nd\n9|60\n")));
}

}  // namespace
