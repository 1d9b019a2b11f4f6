#include "items/Item.h"
#include "items/PlayerItem.h"
#include "items/cells/windows/UIPropItem.h"
#include "sandbox/features/Bag.h"
#include "sandbox/features/Family.h"
#include "sandbox/features/Growth.h"
#include "social/family/FamilyManager.h"
#include "social/family/warehouse/FamilyWareHouseMgr.h"
#include "support/base/Hex.h"
#include "support/game/ClientTest.h"
#include "ui/UIManager.h"
#include "widgets/text/WidgetLabel.h"
#include "world/player/Player.h"

namespace {

using namespace sandbox::SampleItems;

constexpr int32_t kScoreGroup = 4476;
/// A red ring of level 1, as the sample's scripts score it.
constexpr int32_t kRingScore = 35;

class FamilyWarehouseJourney : public ClientTest {
protected:
    /// The warehouse requests of one sub-id that reached the server, each without its record head.
    std::vector<Bytes> Requests(FamilyWarehouseProtoId subId) {
        std::vector<Bytes> bodies;
        for (const Bytes& record : servers.game.received)
            if (record.size() > 3 && record[0] == Underlying(C2SProto::c2s_family_warehouse) &&
                record[3] == Underlying(subId))
                bodies.emplace_back(record.begin() + 3, record.end());
        return bodies;
    }

    static int32_t Score() { return FamilyWareHouseMgr::Instance().GetCurScore(); }
};

JOURNEY(FamilyWarehouseJourney, FamilyWarehouse) {
    EnterWorld("青衫");
    const uint32_t roleId = session().role->id;
    const uint32_t family = sandbox::FoundFamily(servers.game, servers.roles, roleId, "青雲閣");
    sandbox::PutInWarehouse(servers.game, family, kRing);
    for (int32_t ring = 0; ring < 2; ++ring) sandbox::GiveItem(session(), kRing);
    Await("the family", [] { return FamilyManager::Instance().SelfPosition() == FamilyPosition::Captain; });
    Await("the rings", [] { return PlayerItem::GetAllItemsByGDPL(ITEM_ROOM::MAINBAG, kRing).Count() == 2; });

    RunSeconds(3);

    // The warehouse is the family's store, 庫 among the buildings of the family's main page, named for what it opens;
    // closing it leads back.
    Tap("Social/Family");
    AwaitShown("庫");
    EXPECT_THAT(TextOf("building_2/Name"), testing::StartsWith("倉庫"));
    Tap("庫");
    AwaitShown("家族倉庫");
    // The catalogue's two entries, then the donated piece.
    AwaitShown("piece_2");
    EXPECT_EQ(Requests(FamilyWarehouseProtoId::FamilyWareHouse).front(), FromHex("01 00"));
    EXPECT_EQ(FamilyWareHouseMgr::Instance().FamilyWareHouseItems.Count(), 1);
    EXPECT_EQ(Get<UIPropItem>("piece_2")->PropItem()->index, kRing);
    EXPECT_FALSE(IsShown("piece_3"));

    // Two rings given: the record names both, and the score rises by both.
    Tap("donate");
    AwaitShown("bagItem_1");
    EXPECT_EQ(TextOf("Donate/Body/Score"), "獲得裝備積分:0<fjifen>");
    Tap("bagItem_0");
    Tap("bagItem_1");
    EXPECT_EQ(TextOf("Donate/Body/Score"), Format("獲得裝備積分:{0}<fjifen>", 2 * kRingScore));
    TakePicture("FamilyDonate");
    const List<Ref<Item>> rings = PlayerItem::GetAllItemsByGDPL(ITEM_ROOM::MAINBAG, kRing);
    Tap("donateBtn");
    Await("the donation", [] { return Score() == 2 * kRingScore; });
    const std::vector<Bytes> donations = Requests(FamilyWarehouseProtoId::FamilyWareHouseDonate);
    ASSERT_EQ(donations.size(), 1u);
    EXPECT_EQ(donations[0],
              Bytes({2, 0x0A, 2, static_cast<uint8_t>(rings[0]->id), static_cast<uint8_t>(rings[1]->id)}));
    AwaitShown("piece_4");
    EXPECT_FALSE(IsShown("Donate"));
    EXPECT_EQ(FamilyWareHouseMgr::Instance().FamilyWareHouseItems.Count(), 3);
    EXPECT_THAT(TextOf("History/View/Grid/Text"), testing::HasSubstr("青衫捐獻了一件裝備"));
    RunSeconds(1);
    TakePicture("FamilyWarehouse");

    // One point short of a piece: a tip, and nothing goes out.
    sandbox::SetTaskValue(session(), kScoreGroup, FamilyWareHouseMgr::kScoreTask, kRingScore - 1);
    Await("the lower score", [] { return Score() == kRingScore - 1; });
    Tap("piece_2");
    AwaitTip("積分不足");
    RunSeconds(1);
    EXPECT_TRUE(Requests(FamilyWarehouseProtoId::FamilyWareHouseExChange).empty());

    // With the score to the point, the piece is taken out.
    sandbox::SetTaskValue(session(), kScoreGroup, FamilyWareHouseMgr::kScoreTask, kRingScore);
    Await("the score", [] { return Score() == kRingScore; });
    Tap("piece_2");
    Await("the exchange", [] { return FamilyWareHouseMgr::Instance().FamilyWareHouseItems.Count() == 2; });
    EXPECT_EQ(Requests(FamilyWarehouseProtoId::FamilyWareHouseExChange).size(), 1u);

    // A catalogue entry through its tip.
    sandbox::SetTaskValue(session(), kScoreGroup, FamilyWareHouseMgr::kScoreTask, 100);
    Await("the score", [] { return Score() == 100; });
    const int32_t potions = PlayerItem::GetAllItemsByGDPL(ITEM_ROOM::MAINBAG, kPotion).Count();
    Tap("piece_0");
    AwaitShown("Tip/Body/confirm");
    EXPECT_EQ(TextOf("Tip/Body/Limit"), "5/5");
    EXPECT_EQ(TextOf("Tip/Body/Cost"), "20");
    // The earlier tip and the taken ring's flight to the bag have passed.
    RunSeconds(3);
    TakePicture("FamilyExchangeTip");
    Tap("Tip/Body/confirm");
    Await("the potion", [] { return Score() == 80; });
    Tap("Tip/Body/cancel");
    EXPECT_GE(PlayerItem::GetAllItemsByGDPL(ITEM_ROOM::MAINBAG, kPotion).Count(), potions);

    // The captain clears a piece out.
    Tap("batchClear");
    AwaitShown("UIFamilyWareHouse/confirm");
    EXPECT_EQ(TextOf("UIFamilyWareHouse/cancel/Label"), "取 消");
    Tap("piece_2");
    Tap("UIFamilyWareHouse/confirm");
    Await("the clearing", [] { return FamilyWareHouseMgr::Instance().FamilyWareHouseItems.Count() == 1; });
    AwaitShown("batchClear");
    EXPECT_EQ(TextOf("UIFamilyWareHouse/donate/Label"), "確認捐獻");

    // A plain member may not clear.
    sandbox::SetFamilyPosition(servers.game, servers.roles, roleId, FamilyPosition::Regular);
    Await("the demotion", [] { return FamilyManager::Instance().SelfPosition() == FamilyPosition::Regular; });
    const size_t clears = Requests(FamilyWarehouseProtoId::FamilyClearWareHouse).size();
    Tap("batchClear");
    AwaitTip("僅有幫主和副幫主能清理");
    EXPECT_TRUE(IsShown("batchClear"));
    EXPECT_TRUE(IsShown("donate"));
    EXPECT_EQ(Requests(FamilyWarehouseProtoId::FamilyClearWareHouse).size(), clears);

    Tap("UIFamilyWareHouse/Frame/Close");
    ASSERT_TRUE(WaitUntilGone("家族倉庫"));
    EXPECT_TRUE(IsShown("UIFamily/Frame/Close"));
}

}  // namespace
