#include "items/trade/MallProtoHeader.h"
#include "proto/kchamberproto.pb.h"
#include "sandbox/features/Bag.h"
#include "sandbox/features/Chamber.h"
#include "support/game/PlayTest.h"

namespace {

using namespace sandbox::SampleItems;
constexpr eCurrencyType kCoins = eCurrencyType::EC_TYPE_TONGQIAN;

class TradeWindowsTest : public PlayTest {
protected:
    /// The chamber's requests that reached the server, of one kind.
    std::vector<MallProtoHeader> Requests(Mall::ChamberClientProtocol kind) const {
        std::vector<MallProtoHeader> requests;
        for (const MallProtoHeader& request : servers.game.Received<MallProtoHeader>(C2SProto::c2s_mall))
            if (request.module_id == Underlying(MallProtoMallId::Chamber) && request.proto_id == Underlying(kind))
                requests.push_back(request);
        return requests;
    }

    int32_t Potions() { return sandbox::CountItems(session(), kPotion); }
};

JOURNEY(TradeWindowsTest, Chamber) {
    EnterWorld("小芸");
    AwaitEntryEnd();
    sandbox::GiveMoney(session(), kCoins, 500);
    TapFunction("Chamber");
    AwaitShown("UIChamber/Goods/good_1");
    EXPECT_EQ(TextOf("UIChamber/Goods/good_1/Name"), "金創藥");
    EXPECT_EQ(TextOf("UIChamber/Goods/good_1/Price/Amount"), "30");
    EXPECT_EQ(TextOf("UIChamber/Goods/good_3/Name"), "野豬獠牙");
    EXPECT_EQ(Requests(Mall::ChamberClientProtocol::PricePage).size(), 1u);

    // Two purchases in a row: the first one's reply ends its wait, so that the second goes out too.
    const int32_t potions = Potions();
    const int32_t coins = sandbox::MoneyOf(session(), kCoins);
    Tap("UIChamber/Goods/good_1/Buy");
    Await("the first potion", [&] { return Potions() == potions + 1; });
    Await("its result", [&] { return TextOf("UIChamber/Status") == "金創藥：購買成功"; });
    Tap("UIChamber/Goods/good_1/Buy");
    Await("the second potion", [&] { return Potions() == potions + 2; });
    EXPECT_EQ(sandbox::MoneyOf(session(), kCoins), coins - 60);
    EXPECT_EQ(Requests(Mall::ChamberClientProtocol::BuyRequest).size(), 2u);

    // The price moves on. A purchase at the shown price is refused as stale; the chamber asks for that commodity's
    // price, and the row shows the new one.
    sandbox::SetChamberPrice(servers.game, sandbox::ChamberGoods::kPotion, 36);
    Tap("UIChamber/Goods/good_1/Buy");
    Await("the new price", [&] { return TextOf("UIChamber/Goods/good_1/Price/Amount") == "36"; });
    EXPECT_EQ(TextOf("UIChamber/Status"), "金創藥：報價已過期，已取得新報價");
    const std::vector<MallProtoHeader> asked = Requests(Mall::ChamberClientProtocol::PriceList);
    ASSERT_EQ(asked.size(), 1u);
    ChamberClient::PriceListRequest list;
    ASSERT_TRUE(list.ParseFromArray(asked[0].data.data(), static_cast<int>(asked[0].data.size())));
    EXPECT_THAT(list.commodity_ids(), testing::ElementsAre(sandbox::ChamberGoods::kPotion));
    EXPECT_EQ(Potions(), potions + 2);
    // The potion that came flies to the bag first.
    RunSeconds(3);
    TakePicture("chamber-window");

    // At the new price the purchase goes through, and a sale gives the price back.
    Tap("UIChamber/Goods/good_1/Buy");
    Await("the third potion", [&] { return Potions() == potions + 3; });
    Tap("UIChamber/Goods/good_1/Sell");
    Await("a potion sold", [&] { return Potions() == potions + 2; });
    EXPECT_EQ(sandbox::MoneyOf(session(), kCoins), coins - 60 - 36 + 36);
    Tap("UIChamber/Frame/Close");
    Await("the window closed", [&] { return !IsShown("UIChamber"); });
}

JOURNEY(TradeWindowsTest, ExchangeWindow) {
    // The merchants' offers of the first category, the own goods that may be published, and their terms.
    EnterWorld("小芸");
    AwaitEntryEnd();
    sandbox::GiveItem(session(), kSword);
    TapFunction("Exchange");
    AwaitShown("UIExchange/Buy/Categories/cat_2");
    Tap("UIExchange/Buy/Categories/cat_2");
    Await("the swords on offer", [&] { return ShowsText("賣家"); });
    EXPECT_EQ(TextOf("UIExchange/Buy/Heading"), "裝備");
    RunSeconds(1);
    TakePicture("exchange-window");

    Tap("UIExchange/Tabs/Sell");
    Await("the sword among the goods", [&] { return ShowsText("青鋒劍"); });
    Tap("青鋒劍");
    Await("its terms", [&] { return TextOf("UIExchange/Sell/Range") == "單價範圍  80 - 150"; });
    EXPECT_EQ(TextOf("UIExchange/Sell/Chosen"), "青鋒劍 ×1");
    RunSeconds(1);
    TakePicture("exchange-sell");
}

}  // namespace
