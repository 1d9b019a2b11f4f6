/*
 * Drives item cells, the pool that lends them, the selection box and the shortage notice through a
 * running UI, with taps and simulated frames in place of a player. A cell is borrowed for a
 * window, initialised from an item, id or index, and goes back to the pool when that window
 * closes. Results reach the tests as broadcast messages, which listeners gather into counters and
 * lists. The item manager and the bag are shared state, so owned items have to be put there before
 * a cell or a box refers to them.
 */
#include "core/MessengerKeyDefine.h"
#include "items/Item.h"
#include "items/ItemManager.h"
#include "items/ItemTestTables.h"
#include "items/PlayerItem.h"
#include "items/UIHelperItems.h"
#include "items/cells/windows/UIPropItem.h"
#include "items/cells/windows/UIPropItemMgr.h"
#include "map/autoplay/AutoTaskManager.h"
#include "sandbox/features/Bag.h"
#include "support/game/WindowTest.h"
#include "ui/UIBase.h"
#include "ui/UIEvents.h"
#include "widgets/SpriteAnimation.h"
#include "widgets/WidgetSprite.h"
#include "widgets/text/WidgetLabel.h"

namespace {

using namespace sandbox::SampleItems;
using testing::ElementsAre;

constexpr uint32_t kEverything = Underlying(ePropShowItem::nonLimit);

class ItemCells : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        RunFrames(10);
    }

    static UIPropItemMgr& pool() { return UIPropItemMgr::Instance(); }
    // The cell hangs under the window's own transform and is named "Borrowed", the name by which
    // Tap finds it.
    static Ref<UIPropItem> Borrow(const Ref<UIBase>& window) {
        return pool().GetPropItem(window, window->GetTransform(), Vector3(0), "Borrowed");
    }
    // Registers the item and also places it in the main bag. The id doubles as the column, so
    // items with different ids do not compete for a place.
    static Ref<Item> Own(uint32_t id, const ItemIndex& index) {
        const Ref<Item> item = ItemManager::Instance().Add(ViewOf(id, index));
        PlayerItem::Add(item, ItemPos(ITEM_ROOM::MAINBAG, id, 0));
        return item;
    }

    // Subscribes only while the message window is still closed. Without that condition a second
    // request would add a second listener, and each answer would be recorded twice.
    void AskFor(bool several, const List<ItemIndex>& indexes) {
        if (!windows.IsOpen("UINoticeAndMessage")) {
            Open("UINoticeAndMessage");
            Messenger<List<uint32_t>>::AddListener("Picked",
                                                   [this](const List<uint32_t>& ids) { answers.push_back(ids); });
        }
        UIManager::ShowPropSelBox("Picked", several, indexes);
        RunFrames();
    }

    std::vector<List<uint32_t>> answers;
};

// Format puts one space between frame, flag and prefix, so an empty part still leaves its space.
// Orange3 gives "box_q4", "dj_red2" and nothing, hence the trailing blank; its frame is Orange's
// and only the flag tells them apart.
TEST(ItemCellSprites, QualitiesShareFramesAndDifferInMarks) {
    using enum PropQuality;
    const std::pair<PropQuality, std::string_view> cases[] = {
        {Normal, "box_q0  "},         {Orange, "box_q4  "},
        {Orange3, "box_q4 dj_red2 "}, {Red2, "box_q5 dj_red3 hong_se_000"},
        {Gold1, "box_q6  cai_se_"},   {Null, "box_q255  "}};
    for (const auto& [quality, sprites] : cases)
        EXPECT_EQ(Format("{0} {1} {2}", UIPropItem::GetItemQltBg(quality), UIPropItem::GetEquipFlag(quality),
                         UIPropItem::GetNamePrefix(quality)),
                  sprites);
}

TEST_F(ItemCells, ACellShowsWhatItsFlagsAskAndComesBackAsNew) {
    const Ref<UIBase> window = Open("UIJournal");
    const Ref<UIPropItem> cell = Borrow(window);
    // The label counts in units of ten thousand, 250000 / 10000 = 25, while the item behind the
    // cell keeps the full count.
    cell->Init(kHerb, kEverything, 250000);
    EXPECT_EQ(cell->NumLabel->Text(), "25萬");
    EXPECT_FALSE(cell->LeftBottomSpr->Owner()->Active());
    EXPECT_EQ(cell->PropItem()->count, 250000);

    const Ref<Item> ring = Item::CreateItem(kRing);
    ring->enhance = 7;
    ring->bind = true;
    cell->Init(ring, 10, kEverything);
    // Kept for comparison: a second Init has to reuse the effect object, not stack another one on
    // the cell.
    const Ref<SceneObject> background = cell->bgEffectObj;
    cell->Init(ring, 4, kEverything);
    EXPECT_EQ(cell->bgEffectObj, background);
    EXPECT_EQ(background->GetComponent<WidgetSprite>()->Depth(), 7);
    EXPECT_GT(background->GetComponent<SpriteAnimation>()->FrameCount(), 1);
    EXPECT_EQ(cell->UpstarLabel->Text(), "<star2><star2>");
    EXPECT_EQ(cell->UpstarLabel->Depth(), cell->Icon->Depth() + 1);
    EXPECT_TRUE(cell->LeftBottomSpr->Owner()->Active());
    EXPECT_FALSE(cell->NumLabel->Owner()->Active());

    // ItemIndex{9} leaves the other three parts zero, hence the text. The expectation must be in
    // place before the Init that raises the error.
    ExpectError("没找到道具:9,0,0,0");
    cell->Init(ItemIndex{9}, kEverything, 1);
    // The cell is still lent at this point, so closing its window must raise the count by exactly
    // one. The local reference allows the cell to be inspected after its return; "box_q255" is the
    // frame of PropQuality::Null.
    const int32_t idle = pool().IdleCount();
    window->Close();
    RunFrames(2);
    EXPECT_EQ(pool().IdleCount(), idle + 1);
    EXPECT_EQ(cell->QltBg->SpriteName(), "box_q255");
    EXPECT_EQ(cell->QltBg->Depth(), 0);
    EXPECT_EQ(cell->bgEffectObj, background) << "a background goes back only once the login has ended";
}

TEST_F(ItemCells, ThePoolLendsNoCellTwiceAndKeepsAHundred) {
    const Ref<UIBase> window = Open("UIJournal");
    const Ref<UIPropItem> first = Borrow(window);
    pool().Release(window, first);
    // If the pool stored the cell twice, it would also lend it twice below, and the set would hold
    // 109 pointers instead of 110.
    pool().Release(window, first);
    std::set<const UIPropItem*> lent;
    for (int32_t count = 0; count < 110; ++count) lent.insert(Borrow(window).Get());
    EXPECT_EQ(lent.size(), 110u);
    // ReleaseAll now meets a cell whose object is already destroyed. Of the 109 others, 100 stay
    // idle.
    DestroyNow(first->Owner());
    pool().ReleaseAll(window);
    EXPECT_EQ(pool().IdleCount(), 100);
}

TEST_F(ItemCells, ACellOpensNoTipsForAnItemThatIsGone) {
    int32_t tips = 0;
    Messenger<Ref<Item>, Ref<UIBase>>::AddListener(MessengerKeyDefine::Key_ShowItemTipsByItem,
                                                   [&](const Ref<Item>&, const Ref<UIBase>&) { ++tips; });
    const Ref<UIPropItem> cell = Borrow(Open("UIJournal"));
    cell->InitById(Own(1, kHerb)->id, 20, 0);
    // Called once only: the click handler has to survive the second InitById further down.
    cell->FastSetClickDefault();
    Tap("Borrowed");
    ItemManager::Instance().Clear();
    Tap("Borrowed");
    EXPECT_EQ(tips, 1);

    cell->InitById(Own(1, kHerb)->id, 20, 0);
    Own(1, kHerb);
    Tap("Borrowed");
    EXPECT_EQ(tips, 2) << "described anew, but still there";
    ItemManager::Instance().Clear();
    Tap("Borrowed");
    EXPECT_EQ(tips, 2);
}

TEST_F(ItemCells, TheSelectionBoxAnswersWithTheMarkedItemsThatRemain) {
    Own(1, kHerb), Own(2, kTusk), Own(3, kPotion);
    // The ring is not owned and gets no entry, so item_1 is the tusk with id 2.
    AskFor(false, {kHerb, kRing, kTusk});
    Tap("item_1");
    TakePicture("item-selection");
    Tap("PropSelBox/Select");

    AskFor(true, {kHerb, kTusk, kPotion});
    // The herb, as first entry, is marked from the start, and the taps add ids 3 and 2. Id 2
    // leaves the bag before the confirmation, so the answer is 1 and 3.
    Tap("item_2");
    Tap("item_1");
    PlayerItem::Remove(2);
    Tap("PropSelBox/Select");

    // Nothing owned matches the ring, and the herb's box is closed without a choice. Both requests
    // still produce an answer, an empty one.
    AskFor(true, {kRing});
    AskFor(true, {kHerb});
    Messenger<>::Broadcast(MessengerKeyDefine::Key_CloseAllUI);

    // With autoTask set, the box confirms itself within the 5.5 seconds. The answer is 3 alone,
    // because the potion comes first in the request, ahead of the herb with the lower id.
    AutoTaskManager::Instance().autoTask = true;
    AskFor(true, {kPotion, kHerb});
    RunSeconds(5.5);
    EXPECT_THAT(answers, ElementsAre(ElementsAre(2), ElementsAre(1, 3), ElementsAre(), ElementsAre(), ElementsAre(3)));
    EXPECT_FALSE(IsShown("PropSelBox"));
}

TEST_F(ItemCells, AMaterialThatIsShortShowsItsItemAndSaysSo) {
    std::vector<Ref<Item>> shown;
    std::vector<std::string> tips;
    // A message that names a sender is stored as a null item, so the later ASSERT_TRUE on shown[0]
    // also proves that there was no sender.
    Messenger<Ref<Item>, Ref<UIBase>>::AddListener(
        MessengerKeyDefine::Key_ShowItemTipsByItem,
        [&](const Ref<Item>& item, const Ref<UIBase>& by) { shown.push_back(by ? nullptr : item); });
    Messenger<std::string>::AddListener(MessengerKeyDefine::Key_PushScreenTips,
                                        [&](const std::string& tip) { tips.push_back(tip); });
    ExpectError("99,9,9,9");
    EXPECT_FALSE(UIHelper::IsMaterialEnough(CommonMaterialData(ItemIndex{99, 9, 9, 9}, 1), true));
    EXPECT_TRUE(shown.empty() && tips.empty()) << "no such item";

    EXPECT_FALSE(UIHelper::IsMaterialEnough(CommonMaterialData(kHerb, 1), true));
    ASSERT_EQ(shown.size(), 1u);
    ASSERT_TRUE(shown[0]);
    EXPECT_EQ(shown[0]->index, kHerb);
    // Taking the name from the shown item ties both messages to the same item. In the tip the name
    // stands inside a colour tag, which "[-]" closes.
    const std::string name = shown[0]->info->szName;
    EXPECT_THAT(tips, ElementsAre(testing::AllOf(testing::StartsWith("["), testing::HasSubstr(name + "[-]"),
                                                 testing::EndsWith("數量不足"))));
}

}  // namespace
