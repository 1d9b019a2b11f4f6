#include "activities/TimeFrameProxy.h"
#include "core/GameUtils.h"
#include "engine/scene/SceneObject.h"
#include "items/trade/IBShopServerDataMgr.h"
#include "sandbox/features/Bag.h"
#include "sandbox/features/Calendar.h"
#include "support/base/Hex.h"
#include "support/game/PlayTest.h"
#include "widgets/controls/WidgetButton.h"

namespace {

using sandbox::SampleItems::kChestKey;
using sandbox::SampleItems::kPotion;

/// The sample's wares of the ingots' first page: the jade gem is on sale on days 1 to 4, the red gem from day 5.
constexpr int32_t kPotionWare = 1001;
constexpr int32_t kKeyWare = 1003;
constexpr int32_t kJadeSale = 1004;
constexpr int32_t kRedGemSale = 1005;
constexpr int32_t kArmourWare = 1006;
/// The bound ingots' potion, free once a day.
constexpr int32_t kFreePotion = 1021;

class MallJourneyTest : public PlayTest {
protected:
    static IBShopServerDataMgr& Server() { return IBShopServerDataMgr::Instance(); }

    /// The mall's requests that reached the server, of one command, in hexadecimal.
    std::vector<std::string> Requests(uint8_t command) {
        std::vector<std::string> requests;
        for (const Bytes& record : servers.game.received)
            if (record.size() > 3 && record[0] == Underlying(C2SProto::c2s_ibshop) && record[3] == command)
                requests.push_back(ToHex(record));
        return requests;
    }

    static std::string Ware(int32_t id) { return Format("UIMall/Wares/ware_{0}", id); }
    int32_t Ingots() { return sandbox::MoneyOf(session(), eCurrencyType::EC_TYPE_YUANBAO); }
    bool Listed(int32_t id) { return IsShown(Ware(id)); }
};

JOURNEY(MallJourneyTest, Mall) {
    EnterWorld("行商");
    AwaitEntryEnd();
    sandbox::GiveMoney(session(), eCurrencyType::EC_TYPE_YUANBAO, 100);
    TapFunction("Mall");

    // The first zone's first page is asked for, and its wares come in the mall's order: recommendation, then weight,
    // then id. On the server's second day the jade is on sale and the red gem not yet.
    AwaitShown(Ware(kJadeSale));
    EXPECT_EQ(Requests(1).front(), "B1 0E 00 01 01 01 80 00 00 00 00 00 00 00 00");
    EXPECT_THAT(*Server().GetWareDataList(1, 1),
                testing::ElementsAre(kJadeSale, kRedGemSale, kKeyWare, 1002, kPotionWare, kArmourWare));
    EXPECT_FALSE(Listed(kRedGemSale));
    const auto order = [&](int32_t id) { return Get(Ware(id))->SiblingIndex(); };
    EXPECT_LT(order(kJadeSale), order(kKeyWare));
    EXPECT_LT(order(kKeyWare), order(1002));
    EXPECT_LT(order(1002), order(kPotionWare));
    EXPECT_EQ(TextOf(Ware(kJadeSale) + "/Price/Amount"), "60");
    EXPECT_EQ(TextOf(Ware(kJadeSale) + "/Price/Was"), "原價 80");
    EXPECT_EQ(TextOf(Ware(kJadeSale) + "/Tag/Label"), "特價");
    AwaitShown("UIMall/Zones/zone_2/Tip");

    // A purchase takes the ingots and brings the key; one beyond the purse is refused with the mall's own words.
    Tap(Ware(kKeyWare) + "/Buy");
    Await("the key", [&] { return sandbox::CountItems(session(), kChestKey) == 1; });
    EXPECT_EQ(Ingots(), 50);
    Await("the purse", [&] { return TextOf("UIMall/Purse/Ingots/Amount") == "50"; });
    EXPECT_THAT(Requests(3), testing::ElementsAre("B1 0F 00 03 01 00 00 00 00 00 EB 03 00 00 01 00"));
    Tap(Ware(kArmourWare) + "/Buy");
    AwaitTip("貨幣不足，無法購買");
    EXPECT_EQ(Ingots(), 50);
    RunSeconds(1);
    TakePicture("mall");

    // The free potion of the bound ingots' zone is taken once; then it is sold out for the day and its mark goes.
    Tap("UIMall/Zones/zone_2");
    AwaitShown(Ware(kFreePotion));
    EXPECT_EQ(TextOf(Ware(kFreePotion) + "/Tag/Label"), "免費");
    EXPECT_EQ(TextOf(Ware(kFreePotion) + "/Price/Amount"), "0");
    EXPECT_EQ(TextOf(Ware(kFreePotion) + "/Limit"), "限購 1/1");
    const int32_t potions = sandbox::CountItems(session(), kPotion);
    Tap(Ware(kFreePotion) + "/Buy");
    Await("the potion", [&] { return sandbox::CountItems(session(), kPotion) == potions + 1; });
    Await("the sold-out ware", [&] { return TextOf(Ware(kFreePotion) + "/Buy/Label") == "已售罄"; });
    EXPECT_FALSE(Get<WidgetButton>(Ware(kFreePotion) + "/Buy")->IsEnabled());
    EXPECT_EQ(TextOf(Ware(kFreePotion) + "/Limit"), "限購 0/1");
    EXPECT_FALSE(IsShown("UIMall/Zones/zone_2/Tip"));
    EXPECT_TRUE(Server().ShowRedWareDataDict.IsEmpty());

    // Four days on, the jade's sale is over and the red gem's has begun.
    sandbox::OpenServerEarlier(servers.game, 4);
    Await("the sixth day",
          [] { return (GameUtils::GetTime() - TimeFrameProxy::GetStartServerTime()) / 86400 + 1 == 6; });
    Tap("UIMall/Zones/zone_1");
    AwaitShown(Ware(kRedGemSale));
    EXPECT_FALSE(Listed(kJadeSale));

    // The family's point shop lists its plates and says what each ware asks of the family.
    Tap("UIMall/PointShop");
    AwaitShown("UIPointShop/Wares/ware_1101");
    EXPECT_EQ(TextOf("UIPointShop/Pages/plate_1/Label"), "日用");
    EXPECT_EQ(TextOf("UIPointShop/Extra"), "每週貢獻達標即可購買");
    EXPECT_EQ(TextOf("UIPointShop/Wares/ware_1102/Limit"), "本週貢獻達 100");
    Tap("UIPointShop/Pages/plate_2");
    AwaitShown("UIPointShop/Wares/ware_1103");
    EXPECT_EQ(TextOf("UIPointShop/Wares/ware_1103/Limit"), "家族建築達 2 級");
    RunSeconds(1);
    TakePicture("point-shop");

    // What the server said belongs to the role, and goes with it.
    Tap("UIPointShop/Frame/Close");
    Tap("UIMall/Frame/Close");
    LogOut();
    EXPECT_FALSE(Server().GetWareDataById(kKeyWare));
    EXPECT_FALSE(Server().GetWareDataList(1, 1));
}

}  // namespace
