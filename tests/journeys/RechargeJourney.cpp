#include <nlohmann/json.hpp>

#include "base/Json.h"
#include "core/values/CostData.h"
#include "items/trade/IAPManager.h"
#include "sandbox/features/Recharge.h"
#include "support/game/PlayTest.h"
#include "ui/UIManager.h"
#include "world/player/Player.h"

namespace {

using testing::ElementsAre;
using testing::IsEmpty;

constexpr char kProductList[] = "/account/client/strengthen/commodities/";

/// Buying ingots through the recharge service and the host's payment.
class RechargeTest : public PlayTest {
protected:
    static int32_t Ingots() { return Player::me()->GetMyECNum(eCurrencyType::EC_TYPE_YUANBAO); }

    size_t OrdersPosted() const {
        size_t posted = 0;
        for (const auto& request : servers.web.Received())
            if (request.method == "POST" && request.path.starts_with("/account/client/strengthen/orders/")) ++posted;
        return posted;
    }

    /// Taps a product's button, and waits for the web service to have its order.
    void Buy(std::string_view product) {
        const size_t posted = OrdersPosted();
        Tap(Format("product_{0}/Buy", product));
        Await("the order", [&] { return OrdersPosted() == posted + 1; });
    }
};

JOURNEY(RechargeTest, Recharge) {
    EnterWorld("流螢");
    IAPManager& recharge = IAPManager::Instance();
    Await("the product list", [&] { return recharge.ProducList.Count() == 5; });
    EXPECT_EQ(host->sdk->products, "wf.ingot.60|wf.ingot.300|wf.ingot.680|wf.ingot.3280|wf.monthcard");

    Tap("功能");
    RunSeconds(1);
    Tap("儲值");
    AwaitShown("product_wf.ingot.60/Name");
    EXPECT_EQ(TextOf("product_wf.ingot.60/Buy"), "6.00 元");
    EXPECT_EQ(TextOf("product_wf.ingot.60/Bonus"), "加贈 6");
    EXPECT_TRUE(IsShown("product_wf.ingot.680"));
    EXPECT_FALSE(IsShown("product_wf.ingot.3280")) << "for VIP 3";
    EXPECT_FALSE(IsShown("product_wf.monthcard")) << "not a currency product";
    RunSeconds(0.5);
    TakePicture("recharge");
    // The ingots held, and the note beside them, stand clear above the cards.
    for (const char* above : {"UIRecharge/Ingots", "UIRecharge/Note"})
        for (const char* card : {"product_wf.ingot.60", "product_wf.ingot.680"})
            EXPECT_GE(Apart(ScreenRect(above), ScreenRect(card)), kSeenApart) << above << " over " << card;

    // An order taken is handed to the host, whose payment the game server hears of.
    const int32_t ingots = Ingots();
    Buy("wf.ingot.60");
    Await("the payment handed over", [&] { return host->sdk->purchases.Count() == 1; });
    const nlohmann::json payment = ReadJson(host->sdk->purchases.Last());
    EXPECT_EQ(payment.at("Mount"), 6.0);
    EXPECT_EQ(payment.at("Count"), 60);
    EXPECT_EQ(payment.at("ProductId"), "wf.ingot.60");
    EXPECT_EQ(payment.at("Order"), "WO000001");
    EXPECT_EQ(payment.at("RoleName"), "流螢");
    Await("the ingots", [&] { return Ingots() == ingots + 60; });
    EXPECT_EQ(TextOf("Ingots/Amount"), std::to_string(ingots + 60));
    EXPECT_EQ(recharge.GetCurRechargeId(), "wf.ingot.60");

    // An order that the service refuses shows its message, and nothing is paid.
    sandbox::RefuseRechargeOrders(servers.game, "商品已售完");
    Buy("wf.ingot.300");
    AwaitTip("儲值下單失敗：商品已售完");
    EXPECT_THAT(log.Take(), ElementsAre("Order:3 商品已售完"));
    EXPECT_EQ(host->sdk->purchases.Count(), 1);

    // A payment that the host refuses says nothing, and gives nothing.
    sandbox::RefuseRechargeOrders(servers.game, "");
    host->sdk->payments = DesktopSdk::Payments::Refuse;
    Buy("wf.ingot.300");
    Await("the payment handed over", [&] { return host->sdk->purchases.Count() == 2; });
    RunSeconds(2);
    EXPECT_EQ(Ingots(), ingots + 60);
    EXPECT_THAT(log.Take(), IsEmpty());
    Tap("UIRecharge/Frame/Close");
    Await("the closed window", [] { return !UIManager::Instance().IsOpen("UIRecharge"); });
}

// The list that failed at the login is asked for again as the window opens, and shows when it comes.
JOURNEY(RechargeTest, RechargeListComesWhileOpen) {
    servers.web.Fail(kProductList, 404);
    EnterWorld("流螢");
    RunSeconds(2);
    EXPECT_EQ(IAPManager::Instance().ProducList.Count(), 0);
    servers.web.Fail(kProductList, 0);

    Tap("功能");
    RunSeconds(1);
    Tap("儲值");
    ASSERT_TRUE(WaitForText("正在取得商品"));
    ASSERT_TRUE(WaitFor("product_wf.ingot.60/Name"));
    EXPECT_EQ(TextOf("product_wf.ingot.60/Buy"), "6.00 元");
    EXPECT_FALSE(ShowsText("正在取得商品"));
}

}  // namespace
