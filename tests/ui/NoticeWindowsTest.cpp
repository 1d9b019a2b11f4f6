/*
 * Walks through the notice windows in one long scenario, checking them and taking pictures along
 * the way. Message boxes come first, then the passing tips, which must all be gone before the
 * controls window is opened. After that come the keypad, the goods list and the buttons. The steps
 * share the open windows, so their order matters.
 */
#include "base/Numbers.h"
#include "core/Messenger.h"
#include "engine/render/Camera.h"
#include "support/game/WindowTest.h"
#include "ui/UIEvents.h"
#include "ui/UIHelper.h"
#include "ui/controls/ScrollViewExtension.h"
#include "ui/notices/HorseMsg.h"
#include "ui/notices/MSG_ProgressTips.h"
#include "ui/numbers/UIKeyboardInput.h"
#include "widgets/WidgetSprite.h"
#include "widgets/layout/WidgetGrid.h"

using testing::ElementsAre;

namespace {

class NoticeWindowsTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        // There is no world behind the windows.
        windows.UICamera->clearMode = ClearMode::Color;
        windows.UICamera->backgroundColor = Color::FromBytes(111, 150, 110);
        Open("UINoticeAndMessage");
    }

    void AnswerBoxes() {
        // The handlers write to this local vector, so every box has to be gone before the method
        // returns.
        std::vector<std::string> answers;
        const auto answer = [&](const char* text) { return [&answers, text] { answers.push_back(text); }; };
        UIManager::ShowMessageActionBox("要出發了嗎？", answer("go"), answer("stay"));
        // This box waits behind the first, and its countdown still reads 2 once that one is
        // answered. Nobody answers it: it closes by itself, runs neither action and makes way for
        // the third box.
        UIManager::ShowMessageActionBox("要接受邀請嗎？", answer("accept"), answer("decline"), eMsgBtnType::Both, "",
                                        "", "", "{0} 秒後關閉", 2);
        UIManager::ShowMessageActionBox("要休息嗎？", answer("rest"), answer("walk on"));
        Tap("確定");
        EXPECT_TRUE(IsShown("2 秒後關閉"));
        ASSERT_TRUE(WaitFor("要休息嗎？", 3));
        Tap("取消");

        UIManager::ShowSpecialMessageActionBox("貴賓可享雙倍獎勵，仍要領取嗎？", answer("insist"), answer("upgrade"),
                                               {}, eMsgBtnType::Both, "", "", "", {}, true, "Reward");
        RunFrames();
        TakePicture("notices-special-box");
        Tap("繼續");
        // Neither "accept" nor "decline" may appear, as the second box ran out.
        EXPECT_THAT(answers, ElementsAre("go", "walk on", "insist"));
    }

    void WatchTips() {
        const List<std::string> texts{"獲得 <exp>120", "背包已滿", "盜賊首領現身森林！", "正在連線…", "採集草藥"};
        // The progress tip starts 1.5 seconds before the rest, and 0.7 seconds after them all five
        // texts must be on screen at the same time.
        MSG_ProgressTips::NewMsg(MSG_ProgressTips::ProgressType::begin, texts[4], 4, 0, 0, 0);
        RunSeconds(1.5);
        UIManager::PushScreenTip(texts[0]);
        UIManager::PushScreenTip(texts[1]);
        UIManager::ShowHorseMsg(Underlying(eHorseMsgType::HorseMsg1), texts[2]);
        UIManager::ShowConnectTips(texts[3]);
        RunSeconds(0.7);
        for (const std::string& text : texts) EXPECT_TRUE(ShowsText(text)) << text;
        TakePicture("notices-tips");

        // The connection tip is closed by an explicit call. Ten seconds later no text at all may
        // be left, which also clears the screen for the controls.
        UIManager::CloseConnectTips();
        RunSeconds(10);
        EXPECT_THAT(ShownTexts(), testing::IsEmpty());
    }

    void TypeTooMany() {
        Tap("Quantity/Box");
        // While typing, the box accepts 999 although the most is 50. The limit is applied by the
        // confirm key, which also closes the keypad.
        for (int press = 0; press < 3; ++press) Tap("Key9");
        EXPECT_EQ(TextOf("Quantity/Box"), "999");
        TakePicture("notices-keypad");
        Tap("KeyConfirm");
        EXPECT_EQ(TextOf("Quantity/Box"), "50");
        EXPECT_FALSE(IsShown("Keypad"));
    }

    void ScrollThroughGoods() {
        const auto goods = Get<ScrollViewExtension>("Goods/View");
        EXPECT_EQ(goods->itemMax, 1000);
        for (int drag = 0; drag < 8; ++drag) {
            Drag("Goods/View", {0, 180});
            RunSeconds(0.5);
            // Of the 1000 goods no more than 12 rows are laid out at once. Together with the
            // hidden ones kept for reuse there are at most 14 objects, however far the list is
            // scrolled.
            EXPECT_LE(goods->grid->ArrangedChildren().Count(), 12);
        }
        RunSeconds(3);
        EXPECT_GT(goods->currentIndex(), 20);
        EXPECT_LE(goods->grid->Owner()->Children().Count(), 14);
        // A row slightly past the current index lies inside the view and can be tapped. The
        // message must name the same number, which shows that a reused row carries its new index.
        const int32_t number = goods->currentIndex() + 3;
        Tap(Format("金創藥 {0} 號", number));
        ASSERT_TRUE(WaitFor(Format("選了第 {0} 件", number)));
    }
};

}  // namespace

TEST_F(NoticeWindowsTest, Notices) {
    AnswerBoxes();
    WatchTips();
    Open("UIControls");
    RunSeconds(0.5);
    // Both this step and the next look up controls by path, so UIControls must be open and settled
    // first.
    TypeTooMany();
    ScrollThroughGoods();
    Hold("長按", 0.6);
    Tap("轉");
    RunSeconds(1.2);
    EXPECT_TRUE(IsShown("討價還價"));
    TakePicture("notices-controls");
}
