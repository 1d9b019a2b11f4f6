#include "activities/ActivityEvents.h"
#include "activities/AdventureManager.h"
#include "activities/cards/CardMgr.h"
#include "activities/cards/CardShopMgr.h"
#include "activities/cards/PlayerCard.h"
#include "app/GameClient.h"
#include "core/Messenger.h"
#include "core/ServerTime.h"
#include "lua/LuaValues.h"
#include "sandbox/features/Bag.h"
#include "sandbox/features/Cards.h"
#include "sandbox/features/Growth.h"
#include "support/game/PlayTest.h"
#include "tasks/TaskValueMessenger.h"
#include "ui/UIEvents.h"
#include "widgets/WidgetSprite.h"
#include "world/npc/Npc.h"
#include "world/player/Player.h"

namespace {

using Card::CardShopMgr;

constexpr int32_t kZhouYu = 5;
constexpr int32_t kZhangFei = 2;
/// What 周瑜 gives at star levels 0 and 1.
constexpr int32_t kZhouYuLife = 20;
constexpr int32_t kZhouYuRaisedLife = 40;
/// The shop's refresh times, 10:00 and 22:00, in seconds of the server's day.
constexpr int64_t kRefreshTimes[] = {10 * 3600, 22 * 3600};
constexpr int64_t kZoneSeconds = 8 * 3600;
constexpr int64_t kDay = 86400;

class CardsJourneyTest : public PlayTest {
protected:
    /// A red dot or a card copy that reached the client, and whether the login had ended by then.
    struct Arrival {
        bool afterLogin;
        bool on;
    };

    static CardShopMgr& Shop() { return CardShopMgr::Instance(); }
    int32_t Copies(int32_t card) { return sandbox::TaskValueOf(session(), sandbox::kCardGroup, card + 201); }

    void Listen() {
        Messenger<std::string, bool>::AddListener(MessengerKeyDefine::Key_SystemTabTips,
                                                  [this](const std::string& tab, bool on) {
                                                      if (tab == "cardView") marks.push_back({LoginEnded(), on});
                                                  });
        TaskValueMessenger::AddListener(
            [this](int32_t, int32_t, int32_t) {
                copies.push_back({LoginEnded(), true});
            },
            {Card::CardMgr::CardTaskGroup});
        Messenger<Ref<LuaTable>>::AddListener(MessengerKeyDefine::Key_GoldSilverTowerRecordList,
                                              [this](const Ref<LuaTable>& records) { page = records; });
    }

    /// The first listed time of day still ahead, or else the earliest tomorrow.
    static int64_t NextRefreshFrom(int64_t now) {
        const int64_t day = (now + kZoneSeconds) % kDay;
        for (const int64_t time : kRefreshTimes)
            if (time >= day) return now + time - day;
        return now + kDay - day + kRefreshTimes[0];
    }

    static bool LoginEnded() { return GameClient::HasLoginEnded(); }

    std::vector<Arrival> marks;
    std::vector<Arrival> copies;
    Ref<LuaTable> page;
};

JOURNEY(CardsJourneyTest, Cards) {
    // A new role's copies are not enough to activate a card. With two of 周瑜 kept for it, the next login brings them
    // with the character, before the login ends, and the collection's mark waits for its end.
    EnterWorld("小芸");
    AwaitEntryEnd();
    EXPECT_FALSE(Card::CardMgr::Instance().HasTips());
    sandbox::KeepTaskValue(session(), sandbox::kCardGroup, kZhouYu + 201, 2);
    LogOut();
    Listen();
    EnterWorld("小芸");
    AwaitEntryEnd();
    Await("the collection's mark", [&] { return !marks.empty(); });
    ASSERT_FALSE(copies.empty());
    EXPECT_FALSE(copies.front().afterLogin);
    EXPECT_TRUE(std::ranges::all_of(marks, &Arrival::afterLogin));
    EXPECT_TRUE(marks.back().on);
    EXPECT_TRUE(Card::CardMgr::Instance().HasTips());
    Tap("功能");
    RunSeconds(1);
    EXPECT_TRUE(IsShown("Functions/Row/Card/Tip"));

    // The cards that can be activated lead the collection, marked; the window's tab carries the mark too.
    const int32_t life = own()->lifeMax;
    Tap("Functions/Row/Card");
    AwaitShown("UICard/View/Detail");
    EXPECT_TRUE(IsShown("UICard/Tabs/Tab_cardView/Tip"));
    EXPECT_TRUE(IsShown("UICard/View/Cards/card_5/Tip"));
    EXPECT_FALSE(IsShown("UICard/View/Cards/card_4/Tip"));
    Tap("UICard/View/Cards/card_5");
    Await("周瑜's tip", [&] { return TextOf("UICard/View/Detail/Name") == "周瑜"; });
    EXPECT_EQ(TextOf("UICard/View/Detail/Cost"), "激活需  卡牌 2/2");

    // Activated, it spends its copies and gives its master what its first star level gives.
    Tap("UICard/View/Detail/Act");
    Await("周瑜 activated", [] { return static_cast<bool>(Player::me()->mCard->GetCardData(kZhouYu)); });
    EXPECT_EQ(sandbox::CardLevelOf(session(), kZhouYu), 0);
    Await("its tip as an owned card", [&] { return TextOf("UICard/View/Detail/Act/Label") == "升星"; });
    EXPECT_EQ(own()->lifeMax, life + kZhouYuLife);
    EXPECT_EQ(Copies(kZhouYu), 0);
    // Its next star is within the player's coins, so it stays marked.
    EXPECT_EQ(TextOf("UICard/View/Detail/Cost"), "升至 1 星需  銅錢 200");
    EXPECT_TRUE(IsShown("UICard/View/Cards/card_5/Tip"));

    // Raised, its first star level's bonus gives way to the second's; the next costs more than is left.
    const int32_t coins = sandbox::MoneyOf(session(), eCurrencyType::EC_TYPE_TONGQIAN);
    Tap("UICard/View/Detail/Act");
    Await("周瑜's first star", [] { return Player::me()->mCard->GetCardData(kZhouYu)->Level == 1; });
    Await("its tip at one star", [&] { return TextOf("UICard/View/Detail/Cost") == "升至 2 星需  銅錢 400"; });
    EXPECT_EQ(own()->lifeMax, life + kZhouYuRaisedLife);
    EXPECT_EQ(sandbox::MoneyOf(session(), eCurrencyType::EC_TYPE_TONGQIAN), coins - 200);
    EXPECT_EQ(Get<WidgetSprite>("UICard/View/Detail/Stars/Star1")->SpriteName(), "icon_star1");
    EXPECT_EQ(Get<WidgetSprite>("UICard/View/Detail/Stars/Star2")->SpriteName(), "icon_star0");
    EXPECT_FALSE(IsShown("UICard/View/Cards/card_5/Tip"));
    RunSeconds(1);
    TakePicture("card-window");

    // The soldiers and sections that the cards form.
    Tap("UICard/Tabs/Tab_cardSection");
    AwaitShown("UICard/Section/Rows/solder_2");
    EXPECT_EQ(TextOf("UICard/Section/Rows/solder_2/Needs"), "諸葛亮、周瑜");
    TakePicture("card-sections");

    // The shop's next refresh is the first of its times still ahead today, or the earliest tomorrow.
    Tap("UICard/Tabs/Tab_cardShop");
    Await("the goods", [] { return Shop().ShopItemList().Count() == 4; });
    const int64_t expected = NextRefreshFrom(ServerTime::GetCurTime());
    EXPECT_NEAR(static_cast<double>(Shop().NextRefreshTime), static_cast<double>(expected), 2);
    const int64_t refreshDay = (Shop().NextRefreshTime + kZoneSeconds) % kDay;
    EXPECT_EQ(TextOf("UICard/Shop/Next"), refreshDay < 12 * 3600 ? "下次刷新  10:00" : "下次刷新  22:00");

    // Buying marks the slot, and the copies go to the collection.
    const int32_t purse = sandbox::MoneyOf(session(), eCurrencyType::EC_TYPE_TONGQIAN);
    const int32_t held = Copies(kZhangFei);
    Tap("UICard/Shop/Goods/good_2/Buy");
    Await("the bought slot", [] { return Shop().ShopItemList()[1]->IsSelled; });
    AwaitShown("UICard/Shop/Goods/good_2/Sold");
    EXPECT_FALSE(IsShown("UICard/Shop/Goods/good_2/Buy"));
    EXPECT_EQ(Copies(kZhangFei), held + 1);
    EXPECT_EQ(sandbox::MoneyOf(session(), eCurrencyType::EC_TYPE_TONGQIAN), purse - 150);
    // A good priced in bound ingots, which the player lacks, stays for sale, and the tip names the currency.
    Tap("UICard/Shop/Goods/good_3/Buy");
    AwaitTip("綁定元寶不足");
    EXPECT_FALSE(Shop().ShopItemList()[2]->IsSelled);
    TakePicture("card-shop");

    // The tower's records come a page at a time.
    AdventureManager::ApplyGoldSilverRecordList(2);
    Await("the second page of records", [&] { return static_cast<bool>(page); });
    EXPECT_EQ(page->Get<int32_t>("curPage"), 2);
    EXPECT_EQ(page->Get<int32_t>("maxPage"), 3);
    const Ref<LuaTable> records = page->Get<LuaTable>("mRecordList");
    ASSERT_EQ(records->Length(), 3);
    EXPECT_EQ(records->Get<std::string>(1), "小芸 在金銀塔第二層開出 周瑜卡×2");

    // At the next login the whole collection gives the same again, once.
    Tap("UICard/Frame/Close");
    LogOut();
    EnterWorld("小芸");
    Await("the collection again", [] { return static_cast<bool>(Player::me()->mCard->GetCardData(kZhouYu)); });
    AwaitEntryEnd();
    RunSeconds(1);
    EXPECT_EQ(own()->lifeMax, life + kZhouYuRaisedLife);
}

}  // namespace
