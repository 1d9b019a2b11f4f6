#include "core/Messenger.h"
#include "items/Item.h"
#include "items/ItemManager.h"
#include "items/ItemTestTables.h"
#include "items/PlayerItem.h"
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
    EXPECT_EQ(ButtonName(view->leftBtn), "batchClear");

    FamilyManager::Instance().SetSelfPosition(FamilyPosition::ViceCaptain);
    view->ReadyClear();
    EXPECT_EQ(ButtonName(view->leftBtn), "cancel");
    EXPECT_EQ(ButtonName(view->rightBtn), "confirm");
    EXPECT_EQ(view->rightBtn->Owner()->GetComponentInChildren<WidgetLabel>()->Text(), "確 認");
    view->ConfirmClear();
    EXPECT_EQ(tips.back(), "你還沒有選擇裝備用於清理");
    // A successful clear ends the mode.
    Messenger<>::Broadcast(Event::FamilyMsg_ApplyFamilyClear);
    EXPECT_FALSE(view->IsClearState);
    EXPECT_EQ(ButtonName(view->leftBtn), "batchClear");
    EXPECT_EQ(ButtonName(view->rightBtn), "donate");
}

TEST_F(FamilyWareHouseViewTest, HistoryShowsTheNewestFirst) {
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
    own(2, kRing)->bind = true;
    own(3, kRing)->SetRuneLevel(eRuneLevel::General);
    own(4, kPotion);
    EXPECT_THAT(view->goDonate->GetComponent<FamilyDonate>()->GetFilterItems(), ElementsAre(free));
}

}  // namespace
