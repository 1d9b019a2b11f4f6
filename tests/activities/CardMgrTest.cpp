#include "activities/cards/CardMgr.h"

#include "activities/ActivityEvents.h"
#include "activities/cards/PlayerCard.h"
#include "app/GameClient.h"
#include "assets/AssetBundleManager.h"
#include "core/Messenger.h"
#include "engine/scene/SceneObject.h"
#include "items/Item.h"
#include "items/ItemEvents.h"
#include "items/ItemTestTables.h"
#include "lua/LuaEnv.h"
#include "lua/LuaScriptMgr.h"
#include "lua/LuaValues.h"
#include "proto/PlayerEnums.h"
#include "support/base/Hex.h"
#include "support/base/LogCapture.h"
#include "support/game/WorldTest.h"
#include "tasks/TaskValueMessenger.h"
#include "ui/UIEvents.h"
#include "ui/UIManager.h"
#include "world/WorldEvents.h"
#include "world/npc/Npc.h"
#include "world/player/Player.h"

namespace {

using Card::CardMgr;
using testing::ElementsAre;

/// Three cards of camp 1; card 3 needs no coins to activate. Soldier 20 needs cards 1 and 2 at star 3, holding 2
/// copies each; soldier 21 needs card 3; soldier 22 needs card 1 behind task 7. Section 1 lists soldier 20 and the
/// missing 99; section 2 lists soldier 21.
constexpr std::string_view kCards =
    "ID|Name|Color|Order|Camp|Job|ActivateStuff|GoodsIndex|QuicklyBuy\n"
    "1|關羽|orange|5|1|1,2;|3,100;|17,0,0,1|2,;50\n"
    "2|張飛|blue|5|1||3,0|17,0,0,2|7\n"
    "3|趙雲|green|9|1|x|2,-1|17,0,0,3|\n";
constexpr std::string_view kSoldiers =
    "SolderID|SolderName|PowerPoint|CardIdNeed|StarNeed|Order|CardIdCost|TaskNeed|Magic1Name|Magic1Value1\n"
    "20|桃園|30|1,2|3|2|2|0|lifemax_v|10\n"
    "21|長坂|40|{3}|0|1|0|0||\n"
    "22|單騎|50|1;8|0|3|0|7||\n";
constexpr std::string_view kMagics =
    "ID|Level|Magic1Name|Magic1Value1|Magic2Name|Magic2Value1|Cost|BattlePoint\n"
    "1|0|lifemax_v|5|||2,10|11\n"
    "1|1|lifemax_v|7|||2,20|12\n"
    "3|0|lifemax_v|3|||5,1|13\n";
constexpr std::string_view kSections =
    "SectionID|SectionName|PowerPoint|TaskNeed|SolderNeed|Magic1Name|Magic1Value1\n"
    "1|忠義|100|0|20;99;|lifemax_v|1\n"
    "2|救主|200|4|21|lifemax_v|2\n";

class CardMgrTest : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        world->AddOwnPlayer();
        // The job cells of cards 2 and 3 do not parse, which the parser reports.
        ExpectError("Error int.TryParse Failed: ");
        for (const auto& [name, text] : {std::pair{"cards", kCards},
                                         {"cardsolder", kSoldiers},
                                         {"cardmagics", kMagics},
                                         {"SolderSection", kSections}})
            cards.OnConfigLoad(name, TableOf(text));
    }

    static void Task(int32_t group, int32_t task, int32_t value) { Player::me()->SetTaskValue(group, task, value); }
    static void Copies(int32_t card, int32_t count) { Task(CardMgr::CardTaskGroup, card + 201, count); }

    /// Activates the card, or sets its level, as the server's card record does.
    void Own(int32_t card, int32_t level) {
        DovVariableLengthProtocol record(S2CProto::s2c_synplayer_extend);
        record.Data = {Underlying(KE_PLAYER_PROTOCOL::emPLAYER_S2C_CARD),
                       2,
                       0x08,
                       static_cast<uint8_t>(card),
                       0x10,
                       static_cast<uint8_t>(level)};
        world->Receive(record.ToBytes());
    }

    CardMgr& cards = CardMgr::Instance();
};

TEST_F(CardMgrTest, ReadsTheCardTablesCellByCell) {
    ASSERT_EQ(cards.mCardInfoSetDatas.Count(), 3);
    const Card::CardInfoSetData& first = *cards.GetCardSetData(1);
    EXPECT_EQ(first.Name, "關羽");
    EXPECT_THAT(first.jobs, ElementsAre(1, 2));
    EXPECT_EQ(first.mActiveMatieralNum, 3);
    EXPECT_EQ(first.mActiveCurrencyNum, 100);
    EXPECT_EQ(first.m_index, (ItemIndex{17, 0, 0, 1}));
    ASSERT_TRUE(first.QuickBuyMoney);
    EXPECT_EQ(first.QuickBuyMoney->materialNum, 50);
    EXPECT_THAT(first.SolderIds, ElementsAre(20, 22));
    // A single number is no price, and a job cell that does not parse leaves the card in no job.
    EXPECT_FALSE(cards.GetCardSetData(2)->QuickBuyMoney);
    EXPECT_TRUE(cards.GetCardSetData(2)->jobs.IsEmpty());
    EXPECT_TRUE(cards.GetCardSetData(3)->jobs.IsEmpty());
    EXPECT_EQ(cards.GetCardDataByCampJob(1, 2).Count(), 1);

    EXPECT_EQ(first.Rank, 5);
    EXPECT_EQ(first.Camp, 1);

    const Card::CardSolderData& sworn = *cards.GetCardSolderData(20);
    EXPECT_EQ(sworn.SolderName, "桃園");
    EXPECT_EQ(sworn.BattlePoint, 30);
    EXPECT_EQ(sworn.NeedLevel, 3);
    EXPECT_EQ(sworn.Rank, 2);
    EXPECT_EQ(sworn.nCardIdCost, 2);
    EXPECT_EQ(cards.GetCardSolderData(22)->TaskNeed, 7);
    EXPECT_THAT(cards.GetCardSolderData(21)->CardNeedIds, ElementsAre(3));
    EXPECT_EQ(cards.GetCardSolderData(20)->MagicAtts.Count(), 1);
    EXPECT_TRUE(cards.GetCardSolderData(21)->MagicAtts.IsEmpty());
    EXPECT_EQ(cards.GetCardMagicData(1, 1)->mCostCurrency.materialNum, 20);
    EXPECT_EQ(cards.GetCardMagicData(1, 0)->MagicAtts.Count(), 1);
    EXPECT_FALSE(cards.GetCardMagicData(2, 0));
    // The sample's own star levels, read at start-up, name their currency too.
    EXPECT_TRUE(cards.mUpgradeCurrency.Contains(eCurrencyType{2}));
    EXPECT_TRUE(cards.mUpgradeCurrency.Contains(eCurrencyType{5}));
    EXPECT_THAT(cards.GetSectionData(1)->mNeedSolderIds, ElementsAre(20, 99));
    const Card::CardSolderSection& rescue = *cards.GetSectionData(2);
    EXPECT_EQ(rescue.mSectionName, "救主");
    EXPECT_EQ(rescue.nBattlePower, 200);
    EXPECT_EQ(rescue.nTaskNeed, 4);
    EXPECT_EQ(cards.GetSectionData(1)->mNeedCardSolderData().Count(), 1);

    // A bad activation cell ends the table; the rows before it stay.
    EXPECT_ANY_THROW(cards.OnConfigLoad("cards", TableOf("ID|ActivateStuff|GoodsIndex\n5|1,0|1,1,1,1\n6|1|1,1,1,1\n")));
    EXPECT_EQ(cards.mCardInfoSetDatas.Count(), 1);
    EXPECT_ANY_THROW(cards.OnConfigLoad("cards", TableOf("ID|ActivateStuff|GoodsIndex\n5|1,0|1,1\n")));
}

TEST_F(CardMgrTest, StarIconsGoByFives) {
    const std::pair<int32_t, std::string_view> cases[] = {{-1, "icon_star0"}, {0, "icon_star0"}, {1, "icon_star1"},
                                                          {5, "icon_star1"},  {6, "icon_star2"}, {15, "icon_star3"},
                                                          {16, "icon_star4"}};
    for (const auto& [level, name] : cases) EXPECT_EQ(CardMgr::GetStarName(level), name) << level;
    EXPECT_EQ(CardMgr::GetCardAbName(3), "card/camp_3");
}

TEST_F(CardMgrTest, SoldiersNeedTheirCardsCopiesStarsAndTask) {
    Own(1, 3);
    Own(2, 3);
    Copies(1, 2);
    Copies(2, 2);
    const Ref<Card::CardSolderData> sworn = cards.GetCardSolderData(20);
    EXPECT_TRUE(CardMgr::CheckIsAllFinish(sworn));
    EXPECT_TRUE(sworn->CanActive());
    Copies(2, 1);
    EXPECT_FALSE(CardMgr::CheckIsAllFinish(sworn));
    Copies(2, 2);
    // Behind an open task the star level is also the player's level that the soldier wants.
    sworn->TaskNeed = 9;
    Player::me()->npc->level = 2;
    EXPECT_FALSE(CardMgr::CheckIsAllFinish(sworn));
    Task(CardMgr::SectionTaskGroup, 9 + 51, 101);
    EXPECT_TRUE(CardMgr::CheckIsAllFinish(sworn));
    sworn->TaskNeed = 0;

    // A task value of exactly 100 leaves the soldier's task open, while a section of that task is already lit.
    const Ref<Card::CardSolderData> rider = cards.GetCardSolderData(22);
    Task(CardMgr::SectionTaskGroup, 7 + 51, 100);
    EXPECT_FALSE(rider->IsCompleteTask());
    Task(CardMgr::SectionTaskGroup, 4 + 51, 100);
    EXPECT_TRUE(cards.GetSectionData(2)->CanHighLight());

    Task(CardMgr::CardSolderTaskGroup, 20, 1);
    EXPECT_TRUE(sworn->HasActive());
    EXPECT_FALSE(sworn->CanActive());
    // Soldier 99 has no row, so section 1 never counts as active: only the soldier's points add up.
    EXPECT_FALSE(cards.GetSectionData(1)->HasActive());
    EXPECT_EQ(CardMgr::GetCardBattlePoint(), 30);
    EXPECT_THAT(cards.SortSelectSolders(cards.CardSolderDataList()), testing::SizeIs(3));
}

TEST_F(CardMgrTest, SpareCopiesKeepOneToActivateAndOneForEachInactiveSoldier) {
    Copies(1, 3);
    EXPECT_EQ(cards.GetCardSetData(1)->GetResolveNum(), 0);
    Own(1, 0);
    EXPECT_EQ(cards.GetCardSetData(1)->GetResolveNum(), 1);
    Task(CardMgr::CardSolderTaskGroup, 22, 1);
    EXPECT_EQ(cards.GetCardSetData(1)->GetResolveNum(), 2);
    Copies(1, 0);
    EXPECT_EQ(cards.GetCardSetData(1)->GetResolveNum(), 0);
}

}  // namespace

namespace {

/// With five star levels, as the scripts set them: the upgrade tests ask the next level's price of the player.
class CardUpgradeTest : public CardMgrTest {
protected:
    void SetUp() override {
        CardMgrTest::SetUp();
        AssetBundleManager::IsSimulateEditorMode = true;
        scripts = SceneObject::Create("LuaScriptMgr")->AddComponent<LuaScriptMgr>();
        scripts->DoString("CardsSetting = {MaxStartNum = 5}");
    }

    bool Enough(int32_t card) const {
        return cards.HasEnoughMaterail(*cards.GetCardSetData(card), Player::me()->mCard->GetCardData(card));
    }

    Ref<LuaScriptMgr> scripts;
};

TEST_F(CardUpgradeTest, ACardRisesToOneBelowTheTopStarWhenThePriceIsHeld) {
    ASSERT_EQ(cards.MaxStar(), 5);
    // Card 3 activates on two copies alone; card 1 also wants 100 copper coins, which the player lacks.
    Copies(3, 2);
    Copies(1, 3);
    EXPECT_TRUE(Enough(3));
    EXPECT_FALSE(Enough(1));
    EXPECT_THAT(cards.GetCardCanActive(), ElementsAre(3));
    // A record at level -1 is a card still to activate.
    const Ref<PlayerCardData> unactivated = New<PlayerCardData>();
    unactivated->CardId = 3;
    unactivated->Level = -1;
    EXPECT_TRUE(cards.HasEnoughMaterail(*cards.GetCardSetData(3), unactivated));
    Copies(3, 1);
    EXPECT_FALSE(cards.HasEnoughMaterail(*cards.GetCardSetData(3), unactivated));
    Copies(3, 2);

    // Raising card 1 costs currency 2, which the player lacks; once it costs 20 gold (currency 1) and the player holds
    // 20, every level below the top star rises.
    Player::me()->goldMoney = 20;
    for (const auto& [level, enough] : {std::pair{0, false}, {3, false}, {4, false}}) {
        Own(1, level);
        EXPECT_EQ(Enough(1), enough) << level;
    }
    cards.OnConfigLoad("cardmagics", TableOf("ID|Level|Cost\n1|1|1,20\n1|4|1,20\n1|5|1,20\n"));
    for (const auto& [level, enough] : {std::pair{0, true}, {3, true}, {4, false}}) {
        Own(1, level);
        EXPECT_EQ(Enough(1), enough) << level;
    }
    Player::me()->goldMoney = 19;
    Own(1, 0);
    EXPECT_FALSE(Enough(1));
    EXPECT_TRUE(cards.HasCardUpgrade());
    EXPECT_TRUE(cards.GetCardItemTipsState(3));
    EXPECT_FALSE(cards.GetCardItemTipsState(9));
}

}  // namespace

namespace {

/// Attributes as the card, soldier and section rows give them: card 1 raises life and then hit, card 3 hit alone.
constexpr std::string_view kTwoAttributeMagics =
    "ID|Level|Magic1Name|Magic1Value1|Magic1Value2|Magic2Name|Magic2Value1|Cost|BattlePoint\n"
    "1|0|lifemax_v|5|1|attackratingenhance_v|2|2,10|11\n"
    "1|1|lifemax_v|7|1|attackratingenhance_v|4|2,20|12\n"
    "3|0|attackratingenhance_v|3|0|||5,1|13\n";

TEST_F(CardUpgradeTest, TheAttributeSumAddsEachTypeOnceInTheOrderItFirstCame) {
    cards.OnConfigLoad("cardmagics", TableOf(kTwoAttributeMagics));
    Own(3, 0);
    Own(1, 1);
    Task(CardMgr::CardSolderTaskGroup, 20, 1);
    // Card 3 came first, so hit leads; the soldier's life joins card 1's, value by value. Sections are left out.
    const List<MagicAttrib> sums = CardMgr::GetDicCardMagic();
    ASSERT_EQ(sums.Count(), 2);
    EXPECT_EQ(sums[0].attribType, MAGIC_ATTRIB::magic_attackratingenhance_v);
    EXPECT_THAT(sums[0].value, ElementsAre(3 + 4, 0, 0));
    EXPECT_EQ(sums[1].attribType, MAGIC_ATTRIB::magic_lifemax_v);
    EXPECT_THAT(sums[1].value, ElementsAre(7 + 10, 1, 0));
    // A level without a row adds nothing, and life now comes first.
    Own(3, 4);
    const List<MagicAttrib> later = CardMgr::GetDicCardMagic();
    ASSERT_EQ(later.Count(), 2);
    EXPECT_EQ(later[0].attribType, MAGIC_ATTRIB::magic_lifemax_v);
    EXPECT_EQ(later[1].value[0], 4);
}

TEST_F(CardUpgradeTest, TheBonusesFollowTheCardsOnThePlayersEntity) {
    Npc& own = *Player::me()->npc;
    const int32_t life = own.lifeMax;
    // Activated, then raised: the old level's bonus goes before the new one's comes.
    Own(1, 0);
    EXPECT_EQ(own.lifeMax, life + 5);
    Own(1, 1);
    EXPECT_EQ(own.lifeMax, life + 7);
    // A level the table lacks gives nothing, and takes the old level's away.
    Own(1, 2);
    EXPECT_EQ(own.lifeMax, life);
    Own(1, 1);

    // The whole collection: every card at its level and every active soldier, and the active sections apart.
    Task(CardMgr::CardSolderTaskGroup, 20, 1);
    Task(CardMgr::CardSolderTaskGroup, 21, 1);
    cards.ApplyAllCardsAttrib(true);
    EXPECT_EQ(own.lifeMax, life + 7 + 7 + 10);
    cards.ApplySectionMagic(true);
    EXPECT_EQ(own.lifeMax, life + 7 + 7 + 10 + 2) << "only section 2 has all its soldiers";
    cards.ApplySectionMagic(false);
    cards.ApplyAllCardsAttrib(false);
    EXPECT_EQ(own.lifeMax, life + 7);

    // Without a hook the records change nothing.
    cards.ApplyOrRemoveCardAttribsAction = nullptr;
    Own(1, 0);
    EXPECT_EQ(own.lifeMax, life + 7);
}

TEST_F(CardUpgradeTest, CardsSortByWhatCanBeDoneThenByRankAndId) {
    const auto order = [&] {
        std::vector<int32_t> ids;
        for (const Ref<Card::CardInfoSetData>& card : cards.SortList(cards.mCardInfoSetDatas.Values()))
            ids.push_back(card->CardId);
        return ids;
    };
    // Nothing can be done: rank first, then id.
    EXPECT_THAT(order(), ElementsAre(3, 1, 2));
    // Card 2 can be activated. Card 1 is owned and cannot rise, and goes before card 3 of the higher rank.
    Copies(2, 3);
    Own(1, 0);
    EXPECT_THAT(order(), ElementsAre(2, 1, 3));
    // Once it can rise it stays behind the cards that can be activated, which go by rank.
    Player::me()->goldMoney = 20;
    cards.OnConfigLoad("cardmagics", TableOf("ID|Level|Cost\n1|1|1,20\n"));
    Copies(3, 2);
    EXPECT_THAT(order(), ElementsAre(3, 2, 1));
    Copies(2, 0);
    EXPECT_THAT(order(), ElementsAre(3, 1, 2));
    EXPECT_THAT(cards.GetCardInfoByCamp(1), testing::SizeIs(3));
    EXPECT_TRUE(cards.GetCardInfoByCamp(2).IsEmpty());
}

TEST_F(CardUpgradeTest, SoldiersSortReadyFirstThenWaitingThenActive) {
    const auto order = [&] {
        std::vector<int32_t> ids;
        for (const Ref<Card::CardSolderData>& solder : CardMgr::SortSelectSolders(cards.CardSolderDataList()))
            ids.push_back(solder->SolderId);
        return ids;
    };
    // None ready, none active: by rank, lowest first.
    EXPECT_THAT(order(), ElementsAre(21, 20, 22));
    Own(3, 0);
    EXPECT_THAT(order(), ElementsAre(21, 20, 22)) << "soldier 21 is ready, and alone";
    Own(1, 3);
    Own(2, 3);
    Copies(1, 2);
    Copies(2, 2);
    // Ready ones by rank, highest first.
    EXPECT_THAT(order(), ElementsAre(20, 21, 22));
    Task(CardMgr::CardSolderTaskGroup, 20, 1);
    EXPECT_THAT(order(), ElementsAre(21, 22, 20));
}

/// A running client whose card window is listed, with its three tabs, and red dots noted as "cardView 1".
class CardTipsTest : public CardUpgradeTest {
protected:
    void SetUp() override {
        CardUpgradeTest::SetUp();
        // Only the parts of a client that the dots need: no start-up, and scripts made of the fixture's globals.
        ExpectError("The scripts define no list tbLoadScript");
        ExpectError("The reference to GameInit is empty");
        root = SceneObject::Create("GameClient");
        root->AddComponent<GameClient>();
        RunFrames();
        Messenger<std::string, bool>::AddListener(
            MessengerKeyDefine::Key_SystemTabTips,
            [this](const std::string& tab, bool on) { tips.push_back(Format("{0} {1}", tab, on ? 1 : 0)); });
    }

    void TearDown() override {
        DestroyNow(root);
        RunFrames();
        CardUpgradeTest::TearDown();
    }

    static void ListTheWindow() {
        UIManager::Instance().OnLoadConfig("systemopen", AsBytes("ClassName\n-\nUICard\n"));
        UIManager::Instance().OnLoadConfig("systemtab",
                                           AsBytes("ClassName\tBelongSystem\n-\ncardView\tUICard\ncardSection\tUICard\n"
                                                   "cardShop\tUICard\n"));
    }

    std::vector<std::string> Tips() { return std::exchange(tips, {}); }

    /// As the server's task-value record does.
    static void Announce(int32_t group, int32_t task, int32_t value) {
        Task(group, task, value);
        TaskValueMessenger::Broadcast(group, task, value);
    }

    Ref<SceneObject> root;
    std::vector<std::string> tips;
};

TEST_F(CardTipsTest, TheDotsWaitForTheLoginsEndAndTheOpenWindow) {
    Copies(3, 2);
    cards.ProcessTips(true);
    ListTheWindow();
    cards.ProcessTips(true);
    EXPECT_THAT(Tips(), testing::IsEmpty()) << "before the login has ended";
    EXPECT_FALSE(cards.HasTips());

    // The managers hear of the login's end before the client marks it: the collection's dots come once it does. The
    // shop's dot does not wait.
    cards.OnLoginEnd();
    EXPECT_THAT(Tips(), ElementsAre("cardShop 0"));
    GameClient::Instance()->SetIsLoginEnd(true);
    EXPECT_THAT(Tips(), ElementsAre("cardView 1", "cardSection 0", "cardShop 0"));
    EXPECT_TRUE(cards.HasTips());

    // Items and money raise a dot only when it changes; the card records always do.
    Messenger<Ref<Item>>::Broadcast(MessengerKeyDefine::Key_AddItem, New<Item>());
    EXPECT_THAT(Tips(), testing::IsEmpty());
    Announce(CardMgr::CardTaskGroup, 3 + 201, 1);
    EXPECT_THAT(Tips(), ElementsAre("cardView 0", "cardSection 0"));
    EXPECT_FALSE(cards.HasTips());
    Messenger<int32_t>::Broadcast(MessengerKeyDefine::Key_CardDataUpdate, 3);
    EXPECT_THAT(Tips(), ElementsAre("cardView 0", "cardSection 0"));

    // A soldier that can be activated lights the section's dot, once its section's task is done.
    Own(3, 0);
    Tips();
    Announce(CardMgr::SectionTaskGroup, 4 + 51, 100);
    EXPECT_THAT(Tips(), ElementsAre("cardView 0", "cardSection 1"));
    EXPECT_TRUE(cards.HasTips());

    // Logging out clears the flags, so the next change is told even without `imme`.
    cards.OnLogout();
    EXPECT_FALSE(cards.HasTips());
    Messenger<eCurrencyType>::Broadcast(MessengerKeyDefine::Key_PlayerMoneyChange, eCurrencyType{3});
    EXPECT_THAT(Tips(), testing::IsEmpty()) << "no upgrade costs currency 3";
    Messenger<eCurrencyType>::Broadcast(MessengerKeyDefine::Key_PlayerMoneyChange, eCurrencyType{2});
    EXPECT_THAT(Tips(), ElementsAre("cardSection 1"));
}

TEST_F(CardTipsTest, TheScriptsMayLightTheCollectionAndTheShopFollowsItsTask) {
    ListTheWindow();
    scripts->DoString("Card = {CanShowTips = function() return true end}");
    GameClient::Instance()->SetIsLoginEnd(true);
    EXPECT_THAT(Tips(), ElementsAre("cardView 1", "cardSection 0", "cardShop 0"));
    EXPECT_FALSE(cards.HasTips()) << "the scripts' reason is not the collection's";

    Announce(CardMgr::CardShopRedTaskGroup, 7, 1);
    EXPECT_THAT(Tips(), testing::IsEmpty());
    Announce(CardMgr::CardShopRedTaskGroup, 8, 1);
    EXPECT_THAT(Tips(), ElementsAre("cardShop 1"));
    Announce(CardMgr::CardShopRedTaskGroup, 8, 0);
    EXPECT_THAT(Tips(), ElementsAre("cardShop 0"));
}

}  // namespace
