/*
 * Hands the card shop manager replies written as Lua tables and checks what it makes of them:
 * goods, refresh price, next refresh time and the outcome of a purchase. The fixture loads
 * strings, currencies and one item template, then starts the script manager, and its listeners
 * collect refreshed positions and tips. Reply moves the server clock before passing the table on,
 * so a test chooses the time of day along with the data.
 */
#include "activities/cards/CardShopMgr.h"

#include "activities/ActivityEvents.h"
#include "core/Messenger.h"
#include "core/ServerTime.h"
#include "data/StringsMgr.h"
#include "items/CurrencyMgr.h"
#include "items/Item.h"
#include "items/ItemTestTables.h"
#include "items/tables/ItemSetting.h"
#include "lua/LuaValues.h"
#include "support/game/ScriptTest.h"
#include "ui/UIEvents.h"

namespace {

using Card::CardShopMgr;
using testing::ElementsAre;

constexpr int64_t kHour = 3600;
/// Midnight in the server's zone, eight hours ahead of universal time.
constexpr int64_t kMidnight = 20 * 86400 - 8 * kHour;

/// Replies as the shop window's scripts hand them over. The first good's template gives card 31; the second names
/// no template.
constexpr std::string_view kReplies = R"(
full = {nRt = 2, tbCn = {3, 20}, tbNt = {1000, 2200}, tbGoods = {
    {4, 40, {17, 0, 0, 1, 70000}, 2, 150, 99, 1, 2},
    {5, 41, {17, 0, 0, 9, 3}, 4, 900, 12, 0, 0}}}
bare = {nRt = 0}
unavailable = {tbCn = {3, -2}}
negative = {tbCn = {-5, -7}}
unlisted = {tbNt = {}}
midnight = {tbNt = {0, 1200}}
nearer = {tbNt = {2300, 2130}}
tbLoadScript = {}
function Init() end
)";

class CardShopTest : public ScriptTest {
protected:
    CardShopTest() {
        StringsMgr::OnLoadConfig("stringtable", AsBytes(std::string("key\tvalue\nEC_NotEnough\t{0}不足\n")));
        CurrencyMgr::Instance().OnLoadConfig("currency",
                                             TableOf("CurrencyType|DisplayName\n類型|名稱\n2|元寶\n4|銅錢\n"));
        // Gives template 17,0,0,1 an ExtParam1 of 31, the card id the first good ends up with.
        ItemSetting::OnLoadConfig("medicine", TableOf("Name|Genre|Level|ExtParam1\n卡包|17|1|31\n"));
        WriteScript("preload", kReplies);
        StartManager();
        Messenger<int32_t>::AddListener(MessengerKeyDefine::Key_CardShopDataRefresh,
                                        [this](int32_t position) { refreshes.push_back(position); });
        Messenger<std::string>::AddListener(MessengerKeyDefine::Key_PushScreenTips,
                                            [this](const std::string& tip) { tips.push_back(tip); });
    }

    void Reply(std::string_view name, int64_t now = kMidnight) {
        // The clock is set first because SetData works out NextRefreshTime from the current server
        // time.
        ServerTime::Init(now);
        shop.SetData(LuaScriptMgr::GetLuaMember<LuaTable>(name));
        // The second good of the full reply names a template that the sample lacks, which the item maker reports.
        if (name == "full") EXPECT_THAT(log.Take(), ElementsAre("没找到Index为17,0,0,9的道具！"));
    }

    CardShopMgr shop;
    std::vector<int32_t> refreshes;
    std::vector<std::string> tips;
};

TEST_F(CardShopTest, ReadsTheGoodsInTheReplysOrder) {
    Reply("full");
    ASSERT_EQ(shop.ShopItemList().Count(), 2);
    const Card::CardShopItemData& first = *shop.ShopItemList()[0];
    EXPECT_EQ(first.GoodIndex, 4);
    EXPECT_EQ(first.GoodId, 40);
    ASSERT_TRUE(first.CurItem);
    // The count keeps the low 16 bits, so 70000 arrives as 4464.
    EXPECT_EQ(first.CurItem->count, 70000 - 65536);
    EXPECT_EQ(first.WayOneCurType, eCurrencyType{2});
    EXPECT_EQ(first.WayOneNum, 150);
    EXPECT_EQ(first.WayTwoNum, 0);
    // The template's 31 wins over the 99 in the reply; the second good has no template and keeps
    // the reply's 12.
    EXPECT_EQ(first.CardId, 31);
    EXPECT_TRUE(first.IsRare);
    EXPECT_TRUE(first.IsSelled);

    const Card::CardShopItemData& second = *shop.ShopItemList()[1];
    EXPECT_FALSE(second.CurItem);
    EXPECT_EQ(second.CardId, 12);
    EXPECT_FALSE(second.IsRare);
    EXPECT_FALSE(second.IsSelled);

    EXPECT_EQ(shop.RefreshCount, 2);
    EXPECT_EQ(shop.RefreshCurType, eCurrencyType{3});
    EXPECT_EQ(shop.RefreshCurNum, 20);
    // A whole new reply is announced as -1, a single changed slot by its position in the list.
    EXPECT_THAT(refreshes, ElementsAre(-1));

    Reply("bare");
    EXPECT_TRUE(shop.ShopItemList().IsEmpty());
    EXPECT_EQ(shop.NextRefreshTime, 0);
}

TEST_F(CardShopTest, TheRefreshPriceFollowsTheServersMarks) {
    // Without tbCn the currency is -1 and the amount 0, and a negative currency such as -5 gives
    // the same. With currency 3 the amount -2 becomes -1.
    const struct {
        std::string_view reply;
        int32_t currency, amount;
    } cases[] = {{"bare", -1, 0}, {"unavailable", 3, -1}, {"negative", -1, 0}};
    for (const auto& [reply, currency, amount] : cases) {
        Reply(reply);
        EXPECT_EQ(shop.RefreshCurType, eCurrencyType{currency}) << reply;
        EXPECT_EQ(shop.RefreshCurNum, amount) << reply;
    }
}

TEST_F(CardShopTest, TheNextRefreshIsTheFirstListedTimeStillAheadOrTheEarliestTomorrow) {
    // Listed times are hours and minutes in one number, 2200 being 22:00. At 23:00 both times of
    // the full reply are past, so the wait is one hour to midnight plus ten to 10:00; at exactly
    // 22:00 the entry still counts and the wait is 0.
    const struct {
        std::string_view reply;
        int64_t timeOfDay, wait;
    } cases[] = {
        {"full", 21 * kHour, kHour},
        {"full", 23 * kHour, kHour + 10 * kHour},
        {"full", 22 * kHour, 0},
        // The first entry still ahead wins over a nearer later one.
        {"nearer", 21 * kHour, 2 * kHour},
        // Midnight is a time like the others: once noon has passed it is tomorrow's 00:00.
        {"midnight", 13 * kHour, 11 * kHour},
        {"midnight", 0, 0},
        // No listed time, no automatic refresh.
        {"unlisted", 13 * kHour, -1},
    };
    for (const auto& [reply, timeOfDay, wait] : cases) {
        const int64_t now = kMidnight + timeOfDay;
        Reply(reply, now);
        EXPECT_EQ(shop.NextRefreshTime, wait < 0 ? 0 : now + wait) << reply << " at " << timeOfDay / kHour;
    }
}

TEST_F(CardShopTest, ABuyingMarksItsSlotAndAShortfallNamesTheCurrency) {
    Reply("full");
    // Drops the -1 that the reply itself announced.
    refreshes.clear();
    // Index and id must belong to the same good: 5 goes with 41 and 4 with 40, so these mixed
    // pairs change nothing.
    shop.GoodSellPro(5, 40, 1);
    shop.GoodSellPro(4, 41, 1);
    EXPECT_TRUE(refreshes.empty());
    EXPECT_FALSE(shop.ShopItemList()[1]->IsSelled);

    shop.GoodSellPro(5, 41, 1);
    EXPECT_TRUE(shop.ShopItemList()[1]->IsSelled);
    EXPECT_THAT(refreshes, ElementsAre(1));

    // A result of -1 names the currency of the good in question, 4 for the first call and 2 for
    // the second; the result 3 gives no tip.
    shop.GoodSellPro(5, 41, -1);
    shop.GoodSellPro(4, 40, -1);
    shop.GoodSellPro(5, 41, 3);
    EXPECT_THAT(tips, ElementsAre("銅錢不足", "元寶不足"));
    EXPECT_THAT(refreshes, ElementsAre(1));

    shop.OnLogout();
    EXPECT_TRUE(shop.ShopItemList().IsEmpty());
    EXPECT_EQ(shop.RefreshCount, 2);
}

}  // namespace
