/*
 * Tests the box that asks the player to confirm something and lists the items it needs. Ask builds
 * a request and shows it through UIManager; the box answers by broadcasting a bool under the
 * request's callback name, which the fixture's listeners collect in order. Own puts items in the
 * bag, and Counts reads the number labels that result. One request shows at a time while later
 * ones wait, so the order of taps decides which answer comes next.
 */
#include "hud/main/tips/UIItemTipBox.h"
#include "items/Item.h"
#include "items/ItemManager.h"
#include "items/PlayerItem.h"
#include "items/cells/windows/UIPropItem.h"
#include "sandbox/features/Bag.h"
#include "support/game/WindowTest.h"
#include "ui/UIManager.h"
#include "widgets/controls/WidgetButton.h"
#include "widgets/layout/WidgetGrid.h"
#include "widgets/text/WidgetLabel.h"

#include "../items/ItemTestTables.h"
#include "items/ItemEvents.h"

namespace {

/// Items of the sample's tables.
using sandbox::SampleItems::kHerb;
using sandbox::SampleItems::kPotion;

class ItemTipBoxTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        box = Open("UINoticeAndMessage")->Owner()->Find("ItemTipBox")->GetComponent<UIItemTipBox>();
        // Each answer is kept as the event's name with + for OK and - for Cancel, so one list
        // shows both the order and the choice.
        for (const std::string event : {"Answer1", "Answer2"})
            Messenger<bool>::AddListener(
                event, [this, event](bool ok) { answers.push_back(event + std::string(ok ? "+" : "-")); });
    }

    static void Ask(const std::string& callback, const List<CommonMaterialData>& items,
                    eMsgBtnType type = eMsgBtnType::Both, bool onlyCost = false) {
        const Ref<ItemTipInfo> info = New<ItemTipInfo>("煉藥需要：", type, callback, "", "", "", onlyCost);
        info->AddDisplayItems(items);
        UIManager::ShowItemTipsBox(info);
    }

    static Ref<Item> Own(uint32_t id, const ItemIndex& index, uint32_t count) {
        // The manager makes the item first, and the bag then gets that same object; the id also
        // serves as its slot, so two ids never share one.
        const Ref<Item> item = ItemManager::Instance().Add(ViewOf(id, index, count));
        PlayerItem::Add(item, ItemPos(ITEM_ROOM::MAINBAG, static_cast<int32_t>(id), 0));
        return item;
    }

    /// The number labels of the icons that are shown.
    std::vector<std::string> Counts() {
        std::vector<std::string> counts;
        // Icons that are switched off stay among the grid's children and must not be counted.
        for (const Ref<SceneObject>& icon : box->PropGrid->Owner()->Children())
            if (icon->Active()) counts.push_back(icon->GetComponent<UIPropItem>()->NumLabel->Text());
        return counts;
    }

    Ref<UIItemTipBox> box;
    std::vector<std::string> answers;
};

}  // namespace

TEST_F(ItemTipBoxTest, ShowsOwnedAgainstNeededAndFollowsTheBag) {
    Own(11, kHerb, 5);
    Ask("Answer1", {{kPotion, 2}, {kHerb, 3}});
    ASSERT_TRUE(IsShown("ItemTipBox"));
    EXPECT_EQ(TextOf("ItemTipBox/Frame/Plaque/Title"), "提示");
    EXPECT_EQ(box->ContentLabel->Text(), "[9b5c25]煉藥需要：[-]");
    EXPECT_EQ(box->ContentLabel->GetTransform()->LocalPosition(), Vector3(0, -45, 0));
    // Too few colors just the owned number red, as 0 of 2; enough colors the whole label green, as
    // 5 of 3. The order is that of the request, not of the bag.
    EXPECT_THAT(Counts(), testing::ElementsAre("[f64949]0[-]/2", "[89e37d]5/3[-]"));
    EXPECT_EQ(box->OkBtn->GetTransform()->LocalPosition().x, 96);
    EXPECT_EQ(box->CancelBtn->GetTransform()->LocalPosition().x, -96);

    const Ref<Item> potions = Own(12, kPotion, 2);
    // The message makes the box count again while it is open. Having exactly what is needed, 2 of
    // 2, is enough.
    Messenger<Ref<Item>>::Broadcast(MessengerKeyDefine::Key_AddItem, potions);
    EXPECT_THAT(Counts(), testing::ElementsAre("[89e37d]2/2[-]", "[89e37d]5/3[-]"));
}

TEST_F(ItemTipBoxTest, ASecondRequestWaitsForTheAnswerToTheFirst) {
    Ask("Answer1", {});
    Ask("Answer2", {{kPotion, 1}}, eMsgBtnType::Single, true);
    // Without items the text sits higher, at 92 instead of -45.
    EXPECT_EQ(box->ContentLabel->GetTransform()->LocalPosition(), Vector3(0, 92, 0)) << "no items";
    EXPECT_TRUE(Counts().empty());
    EXPECT_EQ(box->WaitingCount(), 1);

    Tap("ItemTipBox/Cancel");
    EXPECT_THAT(answers, testing::ElementsAre("Answer1-"));
    // The answer to the first request brings up the second at once, with its lone button moved to
    // the middle.
    EXPECT_FALSE(IsShown("ItemTipBox/Cancel")) << "one button";
    EXPECT_EQ(box->OkBtn->GetTransform()->LocalPosition().x, 0);
    EXPECT_THAT(Counts(), testing::ElementsAre(testing::Not(testing::HasSubstr("/")))) << "only what it costs";

    Tap("ItemTipBox/Ok");
    EXPECT_THAT(answers, testing::ElementsAre("Answer1-", "Answer2+"));
    EXPECT_FALSE(IsShown("ItemTipBox"));
}

TEST_F(ItemTipBoxTest, LogoutDropsWhatWaitsAndClosesTheBox) {
    Ask("Answer1", {});
    Ask("Answer2", {});
    box->ClearData();
    EXPECT_FALSE(IsShown("ItemTipBox"));
    EXPECT_EQ(box->WaitingCount(), 0);
    // The dropped requests are not answered, not even with a refusal.
    EXPECT_TRUE(answers.empty());
}
