/*
 * Checks the path of a purchase from the product list through the order to the payment handed to
 * the host. Recharge calls IAPManager's reply handlers directly with JSON text, where a malformed
 * reply shows as an exception. RechargeService puts a local web service behind the account and
 * main addresses, so requests, replies and logging run for real and tests wait for them with
 * RunUntil. A product has to be in the manager's list before it can be ordered, so the payment
 * tests load a list first.
 */
#include "items/trade/IAPManager.h"

#include <nlohmann/json.hpp>

#include "app/login/ServerLstMgr.h"
#include "base/Errors.h"
#include "base/Format.h"
#include "base/Json.h"
#include "core/defines/ClientConfig.h"
#include "engine/scene/SceneObject.h"
#include "items/ItemTestTables.h"
#include "lua/LuaScriptMgr.h"
#include "net/DovNetAgent.h"
#include "sandbox/WebService.h"
#include "support/game/BareStartUp.h"
#include "support/game/WorldTest.h"

namespace {

using testing::AllOf;
using testing::Each;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;

// Five entries with four distinct ids. The tests rely on their differences: p60 comes twice, p30
// has no LogicId but a RechargePoint, vip has a VipLimit, and card is the one product of type 2.
// Prices are in hundredths, so 600 is paid as 6.
constexpr std::string_view kProducts =
    R"([{"Id":"p60","LogicId":"i60","Type":1,"Name":"六十","RechargePoint":"","Price":600,"Value":60,"Order":2,"VipLimit":0},)"
    R"({"Id":"p30","LogicId":"","Type":1,"Name":"三十","RechargePoint":"小禮","Price":300,"Value":30,"Order":1,"VipLimit":0},)"
    R"({"Id":"p60","LogicId":"i60b","Type":1,"Name":"重複","RechargePoint":"","Price":1,"Value":1,"Order":0,"VipLimit":0},)"
    R"({"Id":"vip","LogicId":"iv","Type":1,"Name":"貴賓","RechargePoint":"","Price":9900,"Value":990,"Order":3,"VipLimit":2},)"
    R"({"Id":"card","LogicId":"ic","Type":2,"Name":"月卡","RechargePoint":"","Price":3000,"Value":0,"Order":4,"VipLimit":0}])";

class Recharge : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        recharge = SceneObject::Create("IapManager")->AddComponent<IAPManager>().Get();
    }

    static std::vector<std::string> Ids(const List<Ref<IAPProduct>>& products) {
        std::vector<std::string> ids;
        for (const Ref<IAPProduct>& product : products) ids.push_back(product->ProductID);
        return ids;
    }

    // Does not own the component; it points at the one added to the scene object in SetUp.
    IAPManager* recharge = nullptr;
};

// The second p60 must not replace the first, though the host is still told the ids as they came,
// repeat included. A RechargePoint that is not empty is used as the name, so p30 reads "小禮" rather
// than "三十".
TEST_F(Recharge, TheProductListKeepsTheFirstOfAnIdAndTellsTheHostEveryId) {
    recharge->OnProductList(std::string(kProducts));
    EXPECT_EQ(recharge->ProducList.Count(), 4);
    EXPECT_EQ(recharge->ProducList["p60"]->ProductName, "六十");
    EXPECT_EQ(recharge->ProducList["p30"]->GetProductName(), "小禮");
    EXPECT_EQ(host->sdk->products, "p60|p30|p60|vip|card");

    // Currency products the player may see, by their order; the VIP's needs level 2.
    EXPECT_THAT(Ids(recharge->CommonProductList().value()), ElementsAre("p30", "p60"));
    // A currency product counts as its Value, 60; the card has Value 0 and counts as one.
    EXPECT_EQ(IAPManager::getChargeItemCount(recharge->ProducList["p60"]), 60);
    EXPECT_EQ(IAPManager::getChargeItemCount(recharge->ProducList["card"]), 1);
}

// The good list is loaded first so that a count of 0 proves the old products are dropped even when
// the new reply fails. The replies cover a text or a fraction where a whole number belongs, a
// number for an id, absent members, an element or a root of the wrong kind, and JSON that breaks
// off.
TEST_F(Recharge, AMalformedReplyEndsAtItsFirstBadElementAndTellsTheHostNothing) {
    recharge->OnProductList(std::string(kProducts));
    // Emptied after the good list, so anything found here later must come from a malformed reply.
    host->sdk->products.clear();
    for (
        const char* reply :
        {R"([{"Id":"x","LogicId":"","Type":"1","Name":"","RechargePoint":"","Price":1,"Value":1,"Order":0,"VipLimit":0}])",
         R"([{"Id":"x","LogicId":"","Type":1,"Name":"","RechargePoint":"","Price":1.5,"Value":1,"Order":0,"VipLimit":0}])",
         R"([{"Id":"x","LogicId":"","Type":1,"Name":"","RechargePoint":"","Price":1,"Value":1,"Order":0.5,"VipLimit":0}])",
         R"([{"Id":7,"LogicId":"","Type":1,"Name":"","RechargePoint":"","Price":1,"Value":1,"Order":0,"VipLimit":0}])",
         R"([{"Id":"x","Type":1}])", "[1]", R"({"Id":"x"})", "{"}) {
        EXPECT_THROW(recharge->OnProductList(reply), FormatError) << reply;
        EXPECT_EQ(recharge->ProducList.Count(), 0) << "nothing came before the bad element of " << reply;
    }
    EXPECT_EQ(host->sdk->products, "");
    for (const char* reply : {"[1]", R"({"msg":"m"})", R"({"result":"x"})"})
        EXPECT_THROW(recharge->OnOrder(reply), FormatError) << reply;
}

// The bonus row is found by LogicId, i60 for p60, and by the product id when LogicId is empty, as
// for p30. A product without a row gets the defaults: return 0 and type 2.
TEST_F(Recharge, BonusesComeFromTheTableByInternalIdAndARepeatedIdIsRefused) {
    IAPManager::OnLoadConfig("rechargereturn",
                             TableOf("szProductId|nCustomId|nReturn|MoneyType\ni60|4|6|3\np30|5|0|2\n"));
    recharge->OnProductList(std::string(kProducts));
    EXPECT_EQ(recharge->ProducList["p60"]->GetReturnMoney(), 6);
    EXPECT_EQ(recharge->ProducList["p60"]->GetReturnType(), 3);
    EXPECT_EQ(recharge->ProducList["p30"]->GetReturnMoney(), 0) << "without an internal id, by the product id";
    EXPECT_EQ(recharge->ProducList["card"]->GetReturnMoney(), 0);
    EXPECT_EQ(recharge->ProducList["card"]->GetReturnType(), 2);
    EXPECT_FALSE(recharge->ProducList["card"]->showExtraMoney());
    // Three questions were put to the card and one warning came of them. The vip product has no
    // row either, but it was not asked about, so the list alone does not trigger the warning.
    EXPECT_THAT(log.Take(), ElementsAre("pls check rechargeReturn.txt not contain ic"));

    // Two rows share the key "a"; loading stops with an error instead of letting one win.
    EXPECT_THROW(IAPManager::OnLoadConfig("rechargereturn", TableOf("szProductId|nCustomId\na|1\na|2\n")), KeyError);
}

// The user id is the part before the bar. A text without a bar does not count as an id, and the
// fixed fallback is returned.
TEST(RechargeValues, UserIdsAndOrder) {
    EXPECT_EQ(IAPManager::OrderUserId("u123|token"), "u123");
    EXPECT_EQ(IAPManager::OrderUserId("u123"), "vornuserId");
    const Ref<IAPProduct> one = New<IAPProduct>("a", "", 1, 1, 1, "", "");
    EXPECT_THROW(one->CompareTo(nullptr), ArgumentError);
}

/// The recharge service on a port of its own, for a player without a game master's balance.
class RechargeService : public Recharge {
protected:
    static constexpr std::string_view kOrders = "/account/client/strengthen/orders/";

    // The world has to exist before the own player is added to it. Product lists and orders go to
    // the /account address, while /main is the base of the payment address handed to the host.
    void SetUp() override {
        Recharge::SetUp();
        BareStartUp();
        world->AddOwnPlayer();
        ServerLstMgr::Instance().mPermissionPath = web.Url() + "/account";
        ServerLstMgr::Instance().mhttpUrl = web.Url() + "/main";
        // The host's payment is only watched here.
        host->sdk->payments = DesktopSdk::Payments::Refuse;
        // Matches by the start of the path: the ids that follow the last slash do not matter here.
        // A test that needs another answer registers the same path again.
        web.On("/account/client/strengthen/commodities/", [](const auto&) { return Reply{std::string(kProducts)}; });
        web.On(std::string(kOrders), [](const auto&) {
            return Reply{R"({"result":0,"msg":"","order_serial":"WO000009","commodity_id":"p60",)"
                         R"("sdk_data":{"extension":"ext-9","payed_url":"https://pay/9"}})"};
        });
    }

    // The service also receives requests for product lists, so orders are picked out by their
    // path.
    size_t OrdersPosted() const {
        return std::ranges::count_if(web.Received(),
                                     [](const auto& request) { return request.path.starts_with(kOrders); });
    }

    using Reply = sandbox::WebService::Reply;
    // Port 0 lets the system choose a free one; web.Url() tells which it was.
    sandbox::WebService web{0};
};

// In an address "?" begins the query and "#" the fragment. Unless the ids are escaped, the first
// would cut the path short and the second would not be sent at all. The service sees both ids
// whole in the path and no query values.
TEST_F(RechargeService, TheIdsInTheAddressStayOneSegmentEach) {
    const Ref<DovNetAgent> agent = DovNetAgent::Instance();
    agent->SdkId = "wf?1";
    agent->SdkChannelCode = "官方#2";
    recharge->GetProductList();
    ASSERT_TRUE(RunUntil([&] { return recharge->ProducList.Count() > 0; }));
    const std::vector<sandbox::WebService::Request> received = web.Received();
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].path, "/account/client/strengthen/commodities/wf?1/官方#2");
    EXPECT_THAT(received[0].values, testing::IsEmpty());
}

// Status 404 has to be logged as a warning and 500 as an error, with nothing at the other level.
TEST_F(RechargeService, AServerWithoutAProductListCostsAWarningAndAFailingOneAnError) {
    for (const int32_t status : {404, 500}) {
        web.On("/account/client/strengthen/commodities/", [status](const auto&) {
            return Reply{"", "text/plain", status};
        });
        recharge->GetProductList();
        std::vector<std::string> warnings, errors;
        // Lines are gathered across polls, because a line taken from the log in one poll would be
        // gone by the next. Waiting for either level lets the checks below report a message at the
        // wrong one, instead of running out of time.
        ASSERT_TRUE(RunUntil([&] {
            for (const auto& [level, lines] : {std::pair{LogLevel::Warning, &warnings}, {LogLevel::Error, &errors}})
                for (std::string& line : log.Take(level)) lines->push_back(std::move(line));
            return !warnings.empty() || !errors.empty();
        }));
        EXPECT_THAT(status == 404 ? warnings : errors, ElementsAre(HasSubstr("GetProductListError:"))) << status;
        EXPECT_THAT(status == 404 ? errors : warnings, testing::IsEmpty()) << status;
        EXPECT_EQ(recharge->ProducList.Count(), 0);
    }
}

// A server that gives a member of the wrong type, as a text where a number belongs, learns which from one warning.
TEST_F(RechargeService, AProductListWithAMemberOfTheWrongTypeCostsOneWarningNamingIt) {
    // Leaves older products in place, so that finding just "ok" later shows they were replaced and
    // not added to.
    recharge->OnProductList(std::string(kProducts));
    const struct {
        const char* product;
        const char* named;
    } kCases[] = {
        {R"({"Id":"x","LogicId":"","Type":"1","Name":"","RechargePoint":"","Price":1,"Value":1,"Order":0,"VipLimit":0})",
         "\"Type\""},
        {R"({"Id":1,"LogicId":"","Type":1,"Name":"","RechargePoint":"","Price":1,"Value":1,"Order":0,"VipLimit":0})",
         "\"Id\""},
        {R"({"Id":"x","LogicId":2,"Type":1,"Name":"","RechargePoint":"","Price":1,"Value":1,"Order":0,"VipLimit":0})",
         "\"LogicId\""},
        {R"({"Id":"x","LogicId":"","Type":1,"Name":"","RechargePoint":0,"Price":1,"Value":1,"Order":0,"VipLimit":0})",
         "\"RechargePoint\""},
        {R"({"Id":"x","LogicId":"","Type":1,"Name":"","RechargePoint":"","Price":"600","Value":1,"Order":0,"VipLimit":0})",
         "\"Price\""},
    };
    for (const auto& [product, named] : kCases) {
        // The sound product goes first and the broken one second, hence "product 2 of 2". Given
        // straight to OnProductList such a reply throws; fetched through GetProductList it ends as
        // a warning.
        const std::string reply = Format("[{0},{1}]",
                                         R"({"Id":"ok","LogicId":"","Type":1,"Name":"","RechargePoint":"",)"
                                         R"("Price":1,"Value":1,"Order":0,"VipLimit":0})",
                                         product);
        // The handler keeps its own copy of the reply, since it stays registered after this
        // round's string is gone.
        web.On("/account/client/strengthen/commodities/", [reply](const auto&) { return Reply{reply}; });
        recharge->GetProductList();
        std::vector<std::string> warnings;
        ASSERT_TRUE(RunUntil([&] {
            for (std::string& line : log.Take(LogLevel::Warning)) warnings.push_back(std::move(line));
            return !warnings.empty();
        })) << named;
        EXPECT_THAT(warnings, ElementsAre(AllOf(HasSubstr("product list is refused"), HasSubstr("product 2 of 2"),
                                                HasSubstr(named))));
        EXPECT_THAT(recharge->ProducList.Keys(), ElementsAre("ok")) << "the products before it stay";
    }
}

TEST_F(RechargeService, AFreshProductListLeavesAnOrderUnderWayToReachThePayment) {
    // The fresh list may land before the order's reply or after it; both price the product alike.
    std::string products(kProducts);
    // Replaces the 11 characters of the first match, which belongs to p60. A price of 648 makes
    // the amount 6.48, so the two decimals show in the payment.
    products.replace(products.find(R"("Price":600)"), 11, R"("Price":648)");
    web.On("/account/client/strengthen/commodities/", [products](const auto&) { return Reply{products}; });
    // Loaded directly, so p60 is known when the order is placed and does not depend on the request
    // that follows.
    recharge->OnProductList(products);
    recharge->GetOrderAndPay("p60");
    recharge->GetProductList();
    ASSERT_TRUE(RunUntil([&] { return host->sdk->purchases.Count() == 1; }));
    EXPECT_EQ(recharge->GetCurRechargeId(), "p60");
    const std::string& handed = host->sdk->purchases[0];
    // Compared as text, because reading the JSON back would hide how the amount is written.
    EXPECT_THAT(handed, HasSubstr(R"("Mount":6.48,"Count":60,)"));
    const nlohmann::json payment = ReadJson(handed);
    EXPECT_EQ(payment.at("Order"), "WO000009");
    EXPECT_EQ(payment.at("Extension"), "ext-9");
    EXPECT_EQ(payment.at("PayedUrl"), "https://pay/9");
    EXPECT_EQ(payment.at("Url"), web.Url() + "/main/strengthen/payed/");
    EXPECT_EQ(recharge->curPayedInfo, handed);

    // The log names the product, never the order or what the host is handed.
    const std::vector<std::string> lines = log.Take(LogLevel::Info);
    EXPECT_THAT(lines, testing::Contains("StartBuyProduct:p60"));
    for (const std::string& secret : {"WO000009", "ext-9"}) EXPECT_THAT(lines, Each(Not(HasSubstr(secret)))) << secret;

    // The U8 payment takes its order from the payment data.
    EditionSettings::sdkType = SdkType::U8;
    // The smallest price, 1, has to come out as 0.01.
    recharge->ProducList["p30"]->Price = 1;
    // Of the two order numbers, U8-1 from the payment data is handed on and WO1 is not. There is
    // no payed address in this form of payment.
    recharge->DoPay("p30", "WO1", R"({"U8Extension":"u8-ext","U8OrderId":"U8-1"})");
    EXPECT_THAT(host->sdk->purchases[1], HasSubstr(R"("Mount":0.01,"Count":30,)"));
    const nlohmann::json u8 = ReadJson(host->sdk->purchases[1]);
    EXPECT_EQ(u8.at("Order"), "U8-1");
    EXPECT_EQ(u8.at("Extension"), "u8-ext");
    EXPECT_FALSE(u8.contains("PayedUrl"));
}

// A balance of 6 covers p60's price of 600 hundredths, so no order goes out; with 5 it falls short
// and one is posted.
TEST_F(RechargeService, TheGameMastersBalanceAndTheProductsTypeDecideWhatIsOrdered) {
    recharge->OnProductList(std::string(kProducts));
    LuaScriptMgr::Instance()->DoString("function ClientEvent.HasGMMoneyNum() return 6 end");
    recharge->GetOrderAndPay("p60");
    // There is nothing to wait for when no order is expected, so a few frames give a wrongly sent
    // one time to arrive.
    RunFrames(10);
    EXPECT_EQ(OrdersPosted(), 0u);
    EXPECT_EQ(recharge->GetCurRechargeId(), "");

    LuaScriptMgr::Instance()->DoString("function ClientEvent.HasGMMoneyNum() return 5 end");
    recharge->GetOrderAndPay("p60");
    ASSERT_TRUE(RunUntil([&] { return OrdersPosted() == 1; }));
    const nlohmann::json order = ReadJson(web.Received().back().body);
    // No account text with a bar has been set up here, so the order carries the fallback user id.
    EXPECT_EQ(order.at("UserId"), "vornuserId");
    EXPECT_EQ(order.at("CommodityId"), "p60");

    // The only product of its type is the one ordered, whatever id was asked for.
    recharge->DoIapBuy("p30", 2);
    ASSERT_TRUE(RunUntil([&] { return OrdersPosted() == 2; }));
    EXPECT_EQ(ReadJson(web.Received().back().body).at("CommodityId"), "card");
}

}  // namespace
