/*
 * Opens the real bounty windows and checks what they show and do for a given task pool and server
 * answer. A test fills the pool, opens a window, delivers a task list through the manager and runs
 * frames, after which labels, cells and buttons can be read. Tips, message boxes and item tips are
 * caught by listeners and not looked for on screen. The pool and the manager are single instances
 * that the windows read for themselves, so the pool is emptied before each test. At the end the
 * bytes of the help link are checked without a window.
 */
#include "chat/ChatLinkProcess.h"
#include "core/Messenger.h"
#include "items/Item.h"
#include "items/UIHelperItems.h"
#include "items/cells/windows/UIPropItem.h"
#include "lua/LuaScriptMgr.h"
#include "lua/LuaValues.h"
#include "sandbox/features/Bag.h"
#include "social/SocialEvents.h"
#include "social/family/FamilyBountyManager.h"
#include "social/family/FamilyBountySetting.h"
#include "social/family/windows/bounty/FamilyBountyItem.h"
#include "social/family/windows/bounty/FamilyBountySeekItem.h"
#include "social/family/windows/bounty/UIFamilyBounty.h"
#include "social/family/windows/bounty/UIFamilyBountySeekHelp.h"
#include "support/base/Hex.h"
#include "support/game/FedAgent.h"
#include "support/game/WindowTest.h"
#include "ui/UIEvents.h"
#include "ui/UIHelper.h"
#include "ui/notices/MsgBoxInfo.h"
#include "widgets/WidgetSprite.h"
#include "widgets/controls/WidgetButton.h"
#include "widgets/text/WidgetLabel.h"

namespace {

using testing::ElementsAre;
namespace Event = MessengerKeyDefine;

using sandbox::SampleItems::kHerb;
using sandbox::SampleItems::kRing;
using sandbox::SampleItems::kSword;
using sandbox::SampleItems::kTusk;
constexpr int32_t kCoins = 4;
constexpr int32_t kSilver = 3;

/// The bounty windows over the sample's templates, with a task pool set by the test.
class FamilyBountyWindowsTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        agent = FedAgent(DovNetAgent::ConnectionState::GameServer);
        FamilyBountySetting& pool = FamilyBountySetting::Instance();
        // The setting is one instance for the whole program, so rows left by an earlier test would
        // otherwise count in this one.
        pool.taskSettings_.Clear();
        pool.finishRewards_.Clear();
        Messenger<std::string>::AddListener(Event::Key_PushScreenTips,
                                            [this](const std::string& tip) { tips.push_back(tip); });
        // A caught box is answered by hand, through UIManager::MessageBoxCallBack with the name of
        // its callback.
        Messenger<Ref<MsgBoxInfo>>::AddListener(Event::Key_NewMsgBoxInfo,
                                                [this](Ref<MsgBoxInfo> box) { boxes.push_back(box); });
        Messenger<Ref<Item>, Ref<UIBase>>::AddListener(
            Event::Key_ShowItemTipsByItem, [this](Ref<Item> item, Ref<UIBase>) { shownTips.push_back(item); });
    }

    // Puts a row straight into the pool without going through the config text. Each task needs one
    // item and leads to UIBag; a row with the same id is replaced.
    static void AddTask(int32_t id, int32_t kind, ItemIndex need, List<FamilyBountyMaterialReward> money,
                        List<FamilyBountyItemReward> items) {
        const Ref<FamilyBountyTask> task = New<FamilyBountyTask>();
        task->taskId = id;
        task->taskName = Format("任務{0}", id);
        task->taskType = kind;
        task->genre = need.nGenre;
        task->detailType = need.nDetailType;
        task->particular = need.nParticular;
        task->level = need.nLevel;
        task->needItemCount = 1;
        task->openUI = "UIBag";
        task->iconName = "icon2/sword";
        task->material = std::move(money);
        task->item = std::move(items);
        FamilyBountySetting::Instance().taskSettings_.Set(id, task);
    }

    // An item reward has a leading type before the four numbers of the template; it is 0 here.
    static FamilyBountyItemReward ItemReward(ItemIndex index, int32_t count) {
        return {0, index.nGenre, index.nDetailType, index.nParticular, index.nLevel, count};
    }

    /// Each task as {id, progress, needed, asked for help}.
    void Deliver(std::string_view tasks, int32_t seekLeft = 2, int32_t state = 0) {
        // Doubled braces come out as single ones, so with no tasks the script reads offers =
        // {nSeekLeft = 2, nState = 0, tbResultData = {}}.
        RunScript(Format("offers = {{nSeekLeft = {0}, nState = {1}, tbResultData = {{{2}}}}}", seekLeft, state, tasks));
        FamilyBountyManager::Instance().OnOfferInfoList(LuaScriptMgr::GetLuaMember<LuaTable>("offers"));
        // The windows are read after this, so they get frames to take in the new list.
        RunFrames();
    }

    Ref<UIFamilyBounty> OpenBounty() { return Open("UIFamilyBounty").Cast<UIFamilyBounty>(); }

    Ref<DovNetAgent> agent;
    std::vector<std::string> tips;
    std::vector<Ref<Item>> shownTips;
    std::vector<Ref<MsgBoxInfo>> boxes;
};

TEST_F(FamilyBountyWindowsTest, SumsTheRewardsOfTheCompletedTasksAndShowsTwoOfEachKind) {
    // Whichever of the two complete tasks comes first, coins and the tusk occur first.
    AddTask(1, FamilyBountyTask::HandIn, kHerb, {{kCoins, 100}, {kSilver, 7}},
            {ItemReward(kTusk, 2), ItemReward(kRing, 1), ItemReward(kSword, 1)});
    AddTask(2, FamilyBountyTask::HandIn, kHerb, {{kCoins, 50}}, {ItemReward(kTusk, 70000)});
    // Tasks 3 and 4 stay incomplete below. Their 1 silver, 900 coins and items must not turn up in
    // the sums.
    AddTask(3, FamilyBountyTask::Progress, {}, {{kSilver, 1}}, {ItemReward(kSword, 1)});
    AddTask(4, FamilyBountyTask::Progress, {}, {{kCoins, 900}}, {ItemReward(kHerb, 9)});
    // These belong to the report as a whole, not to a task, and fill the last two cells.
    FamilyBountySetting::Instance().finishRewards_ = {{0, 18, 1, 1, 1, 10}, {0, 1, 4, 1, 1, 1}, {0, 1, 1, 1, 1, 1}};
    const Ref<UIFamilyBounty> window = OpenBounty();
    Deliver(R"([1] = {nCurValue = 1, nMaxValue = 1, nSH = 0}, [2] = {nCurValue = 1, nMaxValue = 1, nSH = 0},
               [3] = {nCurValue = 2, nMaxValue = 3, nSH = 0}, [4] = {nCurValue = 0, nMaxValue = 1, nSH = 0},
               [9] = {nCurValue = 1, nMaxValue = 1, nSH = 0})");
    EXPECT_THAT(log.Take(), ElementsAre("The task Id 9 task not exist"));

    // Tasks 1, 2 and 9 are complete, but 9 has no row and is not counted as done; it still counts
    // among the five delivered.
    EXPECT_EQ(window->totalProcess->Text(), "2/5") << "a task without a row of the pool counts for nothing";
    // Coins from both complete tasks, 100 + 50. The silver comes from task 1 alone.
    EXPECT_EQ(window->moneys[0]->Text(), "150");
    EXPECT_EQ(window->moneys[1]->Text(), "7");
    EXPECT_EQ(window->icons[1]->SpriteName(), UIHelper::GetMoneySpriteName(eCurrencyType::EC_TYPE_YINDING));
    EXPECT_EQ(window->icons[0]->SpriteName(), UIHelper::GetMoneySpriteName(eCurrencyType::EC_TYPE_TONGQIAN));
    // Cells 0 and 1 show the sums of the complete tasks, cells 2 and 3 the finish rewards.
    const auto cellOf = [&](int32_t slot) { return window->itemPositions[slot]->GetComponentInChildren<UIPropItem>(); };
    ASSERT_TRUE(cellOf(0) && cellOf(1) && cellOf(2) && cellOf(3));
    EXPECT_EQ(cellOf(0)->PropItem()->index, kTusk);
    // 2 + 70000 is 70002, which in 16 bits becomes 70002 - 65536 = 4466.
    EXPECT_EQ(cellOf(0)->PropItem()->count, static_cast<uint16_t>(70002)) << "a reward cell counts in 16 bits";
    EXPECT_EQ(cellOf(1)->PropItem()->index, kRing) << "the sword, a third template, is left out";
    EXPECT_EQ(cellOf(2)->PropItem()->index, kHerb);
    EXPECT_EQ(cellOf(2)->PropItem()->count, 10);
    EXPECT_EQ(cellOf(3)->PropItem()->index, kRing) << "of three finish rewards two are shown";
    EXPECT_TRUE(window->postButton->Active());

    // The rows follow the sorted list, and the report hides the button and every row's buttons.
    ASSERT_EQ(window->Rows().Count(), 5);
    EXPECT_EQ(window->Rows()[0]->TaskConfig()->taskId, 3);
    EXPECT_EQ(window->Rows()[0]->process->Text(), "(2/3)");
    EXPECT_EQ(window->Rows()[1]->TaskConfig()->taskId, 4);
    EXPECT_TRUE(window->Rows()[0]->goButton->Active());
    // Result 1 is the server accepting the report. The window hears of it through the manager, not
    // from a click.
    FamilyBountyManager::Instance().OnOfferRewardResult(1);
    RunFrames();
    EXPECT_FALSE(window->postButton->Active());
    EXPECT_FALSE(window->Rows()[0]->goButton->Active());
    // The log was emptied above, so this line is new: the refresh after the report looked up task
    // 9 again.
    EXPECT_THAT(log.Take(), ElementsAre("The task Id 9 task not exist"));
}

TEST_F(FamilyBountyWindowsTest, ReportsAskWhenTasksAreLeftAndOnlyOncePerWindow) {
    AddTask(1, FamilyBountyTask::Progress, {}, {}, {});
    AddTask(2, FamilyBountyTask::Progress, {}, {}, {});
    const Ref<UIFamilyBounty> window = OpenBounty();
    // With nothing done the click ends in a tip, and no box is shown.
    Deliver("[1] = {nCurValue = 0, nMaxValue = 1, nSH = 0}, [2] = {nCurValue = 0, nMaxValue = 1, nSH = 0}");
    window->OnPostButton();
    EXPECT_THAT(tips, ElementsAre("你還未完成任何任務，無法上報"));

    Deliver("[1] = {nCurValue = 1, nMaxValue = 1, nSH = 0}, [2] = {nCurValue = 0, nMaxValue = 1, nSH = 0}");
    window->OnPostButton();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0]->Content, "您還沒有完成全部任務\n上報後，剩餘任務將無法完成");
    EXPECT_EQ(boxes[0]->BtnType, eMsgBtnType::Both);
    EXPECT_EQ(boxes[0]->MsgCallBack, "Key_FamilyBountySurePost");
    // The answer no leaves the window as it was: the next click brings a second box and no tip
    // about a repeated report.
    UIManager::MessageBoxCallBack("Key_FamilyBountySurePost", false);
    window->OnPostButton();
    EXPECT_EQ(boxes.size(), 2u) << "a refusal reports nothing, so the box asks again";
    EXPECT_EQ(tips.size(), 1u);
    // No answer of the server arrives in this test, so the manager never counts as posted. It is
    // the window that remembers having reported, which is why a window opened again starts afresh.
    UIManager::MessageBoxCallBack("Key_FamilyBountySurePost", true);
    window->OnPostButton();
    EXPECT_EQ(tips.back(), "請勿重複上報");

    // A window opened again may report again; all done reports at once.
    windows.CloseUI("UIFamilyBounty");
    // The close has to be finished before the window is opened again.
    SettleWindows();
    const Ref<UIFamilyBounty> again = OpenBounty();
    Deliver("[1] = {nCurValue = 1, nMaxValue = 1, nSH = 0}, [2] = {nCurValue = 1, nMaxValue = 1, nSH = 0}");
    tips.clear();
    // The first click reports without a box and without a tip; the second is the one refused.
    again->OnPostButton();
    again->OnPostButton();
    EXPECT_THAT(tips, ElementsAre("請勿重複上報"));
    EXPECT_EQ(boxes.size(), 2u) << "with every task done there is nothing to ask";
}

TEST_F(FamilyBountyWindowsTest, AHandInRowShowsTheBagAndItsHelpButton) {
    AddTask(1, FamilyBountyTask::HandIn, kHerb, {}, {});
    AddTask(2, FamilyBountyTask::HandIn, kTusk, {}, {});
    const Ref<UIFamilyBounty> window = OpenBounty();
    // Both tasks want an item the bag does not have. They differ in nSH: 1 means help was already
    // asked for, which changes the button's text and disables it.
    Deliver("[1] = {nCurValue = 0, nMaxValue = 1, nSH = 1}, [2] = {nCurValue = 0, nMaxValue = 1, nSH = 0}");
    const Ref<FamilyBountyItem> asked = window->Rows()[0];
    EXPECT_EQ(asked->payText->Text(), "獲  取");
    EXPECT_EQ(asked->process->Text(), "擁有：0");
    EXPECT_EQ(asked->helpText->Text(), "已求助");
    EXPECT_FALSE(asked->helpButton->IsEnabled());
    EXPECT_TRUE(asked->NeededItem()->IsTrak);
    // The frame is hidden on a row that hands in an item and shown on one that counts progress,
    // where the help button is hidden instead.
    EXPECT_FALSE(asked->frame->Owner()->Active());
    const Ref<FamilyBountyItem> open = window->Rows()[1];
    EXPECT_EQ(open->helpText->Text(), "求  助");
    EXPECT_TRUE(open->helpButton->IsEnabled());

    asked->OnClickEvent(asked->payButton);
    ASSERT_EQ(shownTips.size(), 1u) << "with none in the bag the item tip shows where to get it";
    EXPECT_EQ(shownTips[0]->index, kHerb);
}

TEST_F(FamilyBountyWindowsTest, TheGoButtonLeavesForTheTasksWindow) {
    AddTask(1, FamilyBountyTask::Progress, {}, {}, {});
    const Ref<UIFamilyBounty> window = OpenBounty();
    Deliver("[1] = {nCurValue = 0, nMaxValue = 2, nSH = 0}");
    // The listener below holds this by reference, so it has to outlive the click that sends the
    // message.
    std::vector<std::string> tracked;
    Messenger<std::string>::AddListener(Event::Key_Msg_NotifyUIClosedByTrack,
                                        [&](const std::string& name) { tracked.push_back(name); });
    const Ref<FamilyBountyItem> row = window->Rows()[0];
    EXPECT_TRUE(row->frame->Owner()->Active());
    EXPECT_FALSE(row->helpButton->Owner()->Active());
    // One click does three things: it announces the window named by the task's openUI, closes the
    // bounty window and opens that other one.
    row->OnClickEvent(row->goButton);
    SettleWindows();
    EXPECT_THAT(tracked, ElementsAre("UIBag"));
    EXPECT_FALSE(windows.IsOpen("UIFamilyBounty"));
    EXPECT_TRUE(windows.IsOpen("UIBag"));
}

TEST_F(FamilyBountyWindowsTest, TheHelpListRefusesWhenNoHelpIsLeftBeforeLookingAtTheBag) {
    AddTask(5, FamilyBountyTask::HandIn, kTusk, {}, {});
    const auto data = New<UIFamilyBountySeekHelpData>();
    data->memberId = 12;
    const Ref<UIFamilyBountySeekHelp> window = Open("UIFamilyBountySeekHelp", data).Cast<UIFamilyBountySeekHelp>();
    EXPECT_EQ(window->MemberId(), 12);
    // No helps left, and a single request for task 5, whose tusk is not in the bag either. Both
    // reasons to refuse hold at once, so the click shows which one is looked at first.
    RunScript(R"(helpers = {0, "阿明", {5}})");
    FamilyBountyManager::Instance().OnHelpDataList(0, LuaScriptMgr::GetLuaMember<LuaTable>("helpers"));
    RunFrames();
    EXPECT_EQ(window->memberName->Text(), "阿明");
    EXPECT_EQ(window->leftSeekCount->Text(), "0");
    ASSERT_EQ(window->Rows().Count(), 1);
    const Ref<FamilyBountySeekItem> row = window->Rows()[0];
    EXPECT_EQ(row->itemName->Text(), "野豬獠牙");
    EXPECT_EQ(row->Count->Text(), "0");
    EXPECT_EQ(row->payText->Text(), "獲  取");
    row->OnPayButton();
    EXPECT_THAT(tips, ElementsAre("幫助次數已滿"));
    // An item tip here would mean that the bag was looked at before the helps left.
    EXPECT_TRUE(shownTips.empty());

    RunScript(R"(helpers = {2, "阿明", {5}})");
    FamilyBountyManager::Instance().OnHelpDataList(0, LuaScriptMgr::GetLuaMember<LuaTable>("helpers"));
    // No frames run after the new data, so the count of 2 has to reach the row's click at once.
    row->OnPayButton();
    EXPECT_EQ(shownTips.size(), 1u) << "with helps left but none in the bag, the item tip";
}

// After the link's head, twelve bytes.
TEST(FamilyBountyLink, CarriesTheMemberTheCountAndTheTemplateInSixteenBits) {
    // The fourth byte, 0D, is the link type 13. Then come six numbers of two bytes each, low byte
    // first: the member 12 as 0C 00, the count 1 as 01 00, and the four numbers of the template.
    const Ref<Chat::ChatInputLinkInfo> link = FamilyBountyItem::SeekHelpLink(12, 1, {1, 2, 3, 4});
    EXPECT_EQ(link->linkType, 13);
    EXPECT_EQ(ToHex(link->GetBytes()), "FF FF FF 0D 0C 00 01 00 01 00 02 00 03 00 04 00");
    // Higher bits are cut off: 65537 is 0x10001 and leaves 01 00, the same as member 1, and -1
    // becomes FF FF.
    EXPECT_EQ(ToHex(FamilyBountyItem::SeekHelpLink(65537, -1, {1, 2, 3, 4})->GetBytes()),
              "FF FF FF 0D 01 00 FF FF 01 00 02 00 03 00 04 00");
}

}  // namespace
