#include "items/trade/IAPManager.h"

#include "base/Errors.h"
#include "engine/scene/SceneObject.h"
#include "items/ItemTestTables.h"
#include "support/game/WorldTest.h"

namespace {

using testing::ElementsAre;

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

    IAPManager* recharge = nullptr;
};

TEST_F(Recharge, TheProductListKeepsTheFirstOfAnIdAndTellsTheHostEveryId) {
    recharge->OnProductList(std::string(kProducts));
    EXPECT_EQ(recharge->ProducList.Count(), 4);
    EXPECT_EQ(recharge->ProducList["p60"]->ProductName, "六十");
    EXPECT_EQ(recharge->ProducList["p30"]->GetProductName(), "小禮");
    EXPECT_EQ(host->sdk->products, "p60|p30|p60|vip|card");

    // Currency products the player may see, by their order; the VIP's needs level 2.
    EXPECT_THAT(Ids(recharge->CommonProductList().value()), ElementsAre("p30", "p60"));
    EXPECT_EQ(IAPManager::getChargeItemCount(recharge->ProducList["p60"]), 60);
    EXPECT_EQ(IAPManager::getChargeItemCount(recharge->ProducList["card"]), 1);
}

TEST_F(Recharge, AMalformedProductListKeepsTheListHeldAndTellsTheHostNothing) {
    recharge->OnProductList(std::string(kProducts));
    host->sdk->products.clear();
    for (
        const char* reply :
        {R"([{"Id":"x","LogicId":"","Type":"1","Name":"","RechargePoint":"","Price":1,"Value":1,"Order":0,"VipLimit":0}])",
         R"([{"Id":"x","LogicId":"","Type":1,"Name":"","RechargePoint":"","Price":1.5,"Value":1,"Order":0,"VipLimit":0}])",
         R"([{"Id":"x","Type":1}])", "{"}) {
        EXPECT_ANY_THROW(recharge->OnProductList(reply)) << reply;
        EXPECT_EQ(recharge->ProducList.Count(), 4) << reply;
    }
    EXPECT_EQ(host->sdk->products, "");
}

TEST_F(Recharge, BonusesComeFromTheTableByInternalIdAndARepeatedIdIsRefused) {
    IAPManager::OnLoadConfig("rechargereturn",
                             TableOf("szProductId|nCustomId|nReturn|MoneyType\ni60|4|6|3\np30|5|0|2\n"));
    recharge->OnProductList(std::string(kProducts));
    EXPECT_EQ(recharge->ProducList["p60"]->GetReturnMoney(), 6);
    EXPECT_EQ(recharge->ProducList["p60"]->GetReturnType(), 3);
    EXPECT_EQ(recharge->ProducList["p30"]->GetReturnMoney(), 0) << "without an internal id, by the product id";
    EXPECT_EQ(recharge->ProducList["card"]->GetReturnMoney(), 0);
    EXPECT_EQ(recharge->ProducList["card"]->GetReturnType(), 2);

    EXPECT_THROW(IAPManager::OnLoadConfig("rechargereturn", TableOf("szProductId|nCustomId\na|1\na|2\n")), KeyError);
}

TEST(RechargeValues, UserIdsMountsAndOrder) {
    EXPECT_EQ(IAPManager::OrderUserId("u123|token"), "u123");
    EXPECT_EQ(IAPManager::OrderUserId("u123"), "vornuserId");
    EXPECT_EQ(IAPManager::MountOf(648), "6.48");
    EXPECT_EQ(IAPManager::MountOf(1), "0.01");
    const Ref<IAPProduct> one = New<IAPProduct>("a", "", 1, 1, 1, "", "");
    EXPECT_THROW(one->CompareTo(nullptr), ArgumentError);
}

}  // namespace
