/*
 * Checks the family warehouse window together with FamilyWareHouseMgr, the singleton that holds
 * its items, catalogue and records. The fixture opens the window, and the tests write the
 * manager's state directly or feed it serialized server replies, then call the view and read its
 * grid, buttons and labels. Screen tips and log lines are collected too, since some refusals show
 * there. The manager has to be filled before the view is asked for its content.
 */
#include "core/Messenger.h"
#include "items/Item.h"
#include "items/ItemManager.h"
#include "items/ItemTestTables.h"
#include "items/PlayerItem.h"
#include "net/Messages.h"
#include "proto/kprotocol.pb.h"
#include "sandbox/features/Bag.h"
#include "social/SocialEvents.h"
#include "social/family/FamilyManager.h"
#include "social/family/warehouse/FamilyDonate.h"
#include "social/family/warehouse/FamilyExchangeItemTips.h"
#include "social/family/warehouse/FamilyWareHouse.h"
#include "social/family/warehouse/FamilyWareHouseMgr.h"
#include "support/game/FedAgent.h"
#include "support/game/WindowTest.h"
#include "ui/UIEvents.h"
#include "ui/numbers/UIKeyboardInput.h"
#include "widgets/controls/PopupList.h"
#include "widgets/controls/WidgetButton.h"
#include "widgets/layout/WidgetGrid.h"
#include "widgets/text/WidgetLabel.h"
#include "world/player/Player.h"

namespace {

using testing::ElementsAre;
namespace Event = MessengerKeyDefine;

using sandbox::SampleItems::kPotion;
using sandbox::SampleItems::kRing;
using sandbox::SampleItems::kSword;

/// The warehouse window over the sample's templates and scripts.
class FamilyWareHouseViewTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        agent = FedAgent(DovNetAgent::ConnectionState::GameServer);
        // Added before the window opens, so an exact match on tips also shows that opening raised
        // none.
        Messenger<std::string>::AddListener(Event::Key_PushScreenTips,
                                            [this](const std::string& tip) { tips.push_back(tip); });
        view = Open("UIFamilyWareHouse")->Owner()->GetComponent<FamilyWareHouse>();
    }

    static int32_t Cells(const FamilyWareHouse& view) {
        return static_cast<int32_t>(view.DepotGrid->Owner()->Children().Count());
    }
    static std::string ButtonName(const Ref<WidgetButton>& button) { return button->Owner()->Name(); }

    Ref<DovNetAgent> agent;
    Ref<FamilyWareHouse> view;
    std::vector<std::string> tips;
    FamilyWareHouseMgr& warehouse = FamilyWareHouseMgr::Instance();
};

// Cells are made five at a time, at least 25, with one always left free: 24 pieces fit into 25
// cells, while 25 would fill them and so take a further line, giving 30. The cases must rise,
// because one grid serves them all and a smaller case would still show the larger count.
TEST_F(FamilyWareHouseViewTest, CellsComeInWholeLinesWithAFreeOne) {
    for (const auto& [pieces, cells] : {std::pair{0, 25}, {24, 25}, {25, 30}, {26, 30}, {30, 35}}) {
        view->CreateCell(pieces);
        EXPECT_EQ(Cells(*view), cells) << pieces;
    }
    view->CreateCell(3);
    EXPECT_EQ(Cells(*view), 35) << "cells are never taken away";
}

TEST_F(FamilyWareHouseViewTest, FiltersPassByLevelQualityAndFaction) {
    const Ref<Item> ring = Item::CreateItem(kRing);
    const Ref<Item> sword = Item::CreateItem(kSword);
    EXPECT_THAT(view->plistQuality->items, ElementsAre("任意品質", "橙色絕世", "紅色普通", "紅色稀有", "紅色絕世"));
    EXPECT_EQ(view->plistLevel->items.Count(), 15);
    EXPECT_EQ(view->plistLevel->items[3], "3階");
    EXPECT_TRUE(view->IsFilter(ring));
    EXPECT_TRUE(view->IsFilter(sword));
    view->plistLevel->SetValue("3階", false);
    EXPECT_FALSE(view->IsFilter(ring));
    view->plistLevel->SetValue("1階", false);
    // Both choices together let the ring through and stop the sword; they stay set, and the
    // GetFilterItems check below relies on that.
    view->plistQuality->SetValue("紅色稀有", false);
    EXPECT_TRUE(view->IsFilter(ring));
    EXPECT_FALSE(view->IsFilter(sword));
    for (const auto& [text, quality] : {std::pair{"橙色絕世", 6}, {"紅色絕世", 9}, {"別的", 0}})
        EXPECT_EQ(FamilyWareHouse::ParseQuality(text), quality);

    // The catalogue comes first and is never filtered out.
    warehouse.PermanentitemsDatas.Clear();
    const Ref<PermanentitemsData> entry = New<PermanentitemsData>();
    entry->itemIndex = kPotion;
    warehouse.PermanentitemsDatas.Add(kPotion, entry);
    warehouse.FamilyWareHouseItems = {ring, sword};
    const List<Ref<Item>> shown = view->GetFilterItems();
    ASSERT_EQ(shown.Count(), 2);
    EXPECT_EQ(shown[0]->index, kPotion);
    EXPECT_EQ(shown[1], ring);
}

TEST_F(FamilyWareHouseViewTest, OnlyTheCaptainAndTheViceCaptainsClear) {
    FamilyManager::Instance().SetSelfPosition(FamilyPosition::Regular);
    view->ReadyClear();
    EXPECT_THAT(tips, ElementsAre("僅有幫主和副幫主能清理"));
    EXPECT_FALSE(view->IsClearState);
    // The same two buttons serve both modes, and their object names tell which is on: batchClear
    // and donate outside clearing, cancel and confirm within it.
    EXPECT_EQ(ButtonName(view->leftBtn), "batchClear");

    FamilyManager::Instance().SetSelfPosition(FamilyPosition::ViceCaptain);
    view->ReadyClear();
    EXPECT_EQ(ButtonName(view->leftBtn), "cancel");
    EXPECT_EQ(ButtonName(view->rightBtn), "confirm");
    EXPECT_EQ(view->rightBtn->Owner()->GetComponentInChildren<WidgetLabel>()->Text(), "確 認");
    // Confirming with nothing chosen gives a tip; back() is used because the earlier refusal is
    // still in the list.
    view->ConfirmClear();
    EXPECT_EQ(tips.back(), "你還沒有選擇裝備用於清理");
    // A successful clear ends the mode.
    Messenger<>::Broadcast(Event::FamilyMsg_ApplyFamilyClear);
    EXPECT_FALSE(view->IsClearState);
    EXPECT_EQ(ButtonName(view->leftBtn), "batchClear");
    EXPECT_EQ(ButtonName(view->rightBtn), "donate");
}

TEST_F(FamilyWareHouseViewTest, HistoryShowsTheNewestFirst) {
    // The records run from oldest to newest; the label reverses them and ends the last line with a
    // break too.
    warehouse.Records = {"A", "B", "C"};
    view->RefreshLog();
    EXPECT_EQ(view->lbHistory->Text(), "C\nB\nA\n");
}

TEST_F(FamilyWareHouseViewTest, TheExchangeTipOffersWhatIsLeft) {
    const Ref<PermanentitemsData> entry = New<PermanentitemsData>();
    entry->itemIndex = kPotion;
    entry->nCost = 20;
    entry->nExChangUpLimit = 5;
    entry->taskId = 11;
    warehouse.PermanentitemsDatas.Set(kPotion, entry);
    const Ref<FamilyExchangeItemTips> tip = view->mExchangTip;
    for (const auto& [taken, limit, most] : {std::tuple{2, "3/5", 3}, {5, "0/5", 1}}) {
        // The number already exchanged is a task value of the player under the entry's taskId, set
        // before Show so that the tip opens on it. With 2 of 5 taken, typing 9 is cut to the 3
        // that are left, and the price is 3 * 20 = 60. With all 5 taken the tip reads 0/5, yet the
        // keyboard stops at 1 and not at 0.
        Player::me()->SetTaskValue(FamilyWareHouseMgr::TASKGROUP, entry->taskId, taken);
        tip->Show(Item::CreateItem(kPotion));
        EXPECT_EQ(tip->mExchangLimit->Text(), limit);
        tip->keyBoardInput->ValueChange(9, true);
        EXPECT_EQ(tip->keyBoardInput->CurValue(), most) << taken;
        EXPECT_EQ(tip->mNeedSocre->Text(), Format("{0}", most * 20));
    }
}

TEST_F(FamilyWareHouseViewTest, OnlyFreeEquipmentIsOfferedForDonation) {
    const auto own = [](uint32_t id, const ItemIndex& index) {
        const Ref<Item> item = ItemManager::Instance().Add(ViewOf(id, index));
        PlayerItem::Add(item, ItemPos(ITEM_ROOM::MAINBAG, static_cast<int32_t>(id), 0));
        return item;
    };
    const Ref<Item> free = own(1, kRing);
    // Each of the other three misses by one trait: it is bound, has a rune level, or is a potion
    // and no equipment.
    own(2, kRing)->bind = true;
    own(3, kRing)->SetRuneLevel(eRuneLevel::General);
    own(4, kPotion);
    EXPECT_THAT(view->goDonate->GetComponent<FamilyDonate>()->GetFilterItems(), ElementsAre(free));
}

TEST_F(FamilyWareHouseViewTest, TheWarehouseKeepsWhatOneListCanCarryAndClearsInOneWalk) {
    const auto donated = [&](std::vector<int32_t> ids) {
        Kprotocol::FamilyWareHouseDonateResponse reply;
        for (const int32_t id : ids) {
            Kprotocol::WareHouseData& piece = *reply.add_data();
            piece.set_commodityid(id);
            *piece.mutable_vinfo() = ViewOf(static_cast<uint32_t>(id), kSword);
        }
        warehouse.HandleWareHouseDonateResponse(SerializeMessage(reply));
    };
    const auto cleared = [&](std::vector<int32_t> ids) {
        Kprotocol::FamilyClearWareHouseResponse reply;
        for (const int32_t id : ids) reply.add_commodityid(id);
        warehouse.HandleClearWareHouseResponse(SerializeMessage(reply));
    };
    const auto ids = [](int32_t first, int32_t end, int32_t step = 1) {
        std::vector<int32_t> made;
        for (int32_t id = first; id < end; id += step) made.push_back(id);
        return made;
    };
    const auto told = [&] {
        // Take hands over the warnings gathered since the last call, so each use of told counts
        // only what happened in between.
        const std::vector<std::string> lines = log.Take(LogLevel::Warning);
        return std::ranges::count_if(lines,
                                     [](const std::string& line) { return Text::Contains(line, "warehouse holds"); });
    };
    constexpr int32_t kMost = FamilyWareHouseMgr::kMostPieces;
    // std::min trims the last batch, so the warehouse is filled exactly to kMost, which is still
    // allowed without a warning.
    for (int32_t first = 0; first < kMost; first += 4000) donated(ids(first, std::min(first + 4000, kMost)));
    EXPECT_EQ(told(), 0);
    donated(ids(kMost, kMost + 10));
    donated(ids(kMost + 10, kMost + 20));
    EXPECT_EQ(warehouse.FamilyWareHouseItems.Count(), kMost);
    EXPECT_EQ(told(), 1) << "once, however many replies are cut";

    // Every other piece, some twice and some not there: each listed id takes the first piece of it that is left.
    std::vector<int32_t> odd = ids(1, kMost + 20, 2);
    odd.push_back(1);
    cleared(odd);
    // The ids 0 to kMost - 1 were kept, so taking the odd ones leaves (kMost + 1) / 2 even ones;
    // of 10 pieces, 0, 2, 4, 6 and 8 would stay. Odd ids from kMost up were cut on arrival and
    // match nothing.
    ASSERT_EQ(warehouse.FamilyWareHouseItems.Count(), (kMost + 1) / 2);
    EXPECT_EQ(warehouse.FamilyWareHouseItems[1]->id, 2u);
    donated({5, 5, 5, 4});
    // Two of the three pieces numbered 5 go, so the list now ends in 5, 4 and has grown by 2.
    cleared({5, 5});
    EXPECT_EQ(warehouse.FamilyWareHouseItems.Count(), (kMost + 1) / 2 + 2);
    EXPECT_EQ(warehouse.FamilyWareHouseItems[warehouse.FamilyWareHouseItems.Count() - 2]->id, 5u);
    EXPECT_EQ(told(), 0);
}

}  // namespace
