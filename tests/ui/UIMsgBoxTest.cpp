/*
 * Puts requests to the message box and checks which question is on show and which answers come
 * back. Requests wait in a queue behind the one shown; a tap, a timer, a withdrawal or a logout
 * ends a request, and the tests tell these apart by whether an answer is sent. The fixture's
 * listeners collect the answers in one list, so that both their order and their outcome can be
 * compared.
 */
#include "ui/notices/UIMsgBox.h"

#include "core/MessengerKeyDefine.h"
#include "support/game/WindowTest.h"

using testing::ElementsAre;
using testing::IsEmpty;

namespace {

class UIMsgBoxTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        Open("UINoticeAndMessage");
        for (const std::string name : {"A", "B", "C"}) {
            UIManager::AddMessageBoxListener(Symbol(name),
                                             [this, name](bool isOk) { answers.push_back(name + (isOk ? "+" : "-")); });
        }
    }

    /// Each asks its own name, and answers on the event of that name.
    static void Ask(const List<std::string>& names) {
        for (const std::string& name : names) UIManager::ShowMessageBox(name, name);
    }

    static Ref<CountdownMsgBoxInfo> Countdown(float seconds, float interval) {
        const auto info = New<CountdownMsgBoxInfo>();
        info->MsgCallBack = "A";
        info->TotalCountDownTime = seconds;
        info->IntervarTime = interval;
        info->ContentCallback = [](float left, std::string& content, std::string& ok, std::string&) {
            content = ToText(left);
            ok = "好";
        };
        return info;
    }

    /// Empty while the box is closed.
    std::string Question() { return IsShown("MsgBox") ? TextOf("MsgBox/Content") : ""; }

    std::vector<std::string> answers;
};

}  // namespace

TEST_F(UIMsgBoxTest, AnswersInOrderAndWithdrawsTheFirstOfAName) {
    Ask({"A", "B", "C", "B", "A"});
    // Takes out the first waiting B, which leaves A, C, B, A. Withdrawing C later, while it is on
    // show, closes it without an answer and brings up the second B.
    UIManager::RemoveMessageBox("B");
    Tap("確定");
    EXPECT_EQ(Question(), "C");
    UIManager::RemoveMessageBox("C");
    Tap("取消");
    Tap("確定");
    EXPECT_THAT(answers, ElementsAre("A+", "B-", "A+"));
    EXPECT_EQ(Question(), "");
}

TEST_F(UIMsgBoxTest, LogoutRefusesOnlyTheWaitingRequests) {
    Ask({"C", "A", "B"});
    Messenger<>::Broadcast(MessengerKeyDefine::Key_Logout);
    // C is on show and is closed without an answer; A and B are still waiting and are refused in
    // their order.
    EXPECT_THAT(answers, ElementsAre("A-", "B-"));
    EXPECT_EQ(Question(), "");
}

TEST_F(UIMsgBoxTest, AnActionThatReplacesItsBoxDoesNotAnswerTheNewOne) {
    // Runs inside the tap on the button. The box it belongs to is already replaced by B when it
    // returns, so the tap must neither close nor answer B.
    const auto startOver = [] {
        Messenger<>::Broadcast(UIMsgBox::kClearEvent);
        Ask({"B"});
    };
    UIManager::ShowMessageActionBox("斷線了", startOver, {}, eMsgBtnType::Single, "重試");
    EXPECT_FALSE(IsShown("取消"));
    EXPECT_EQ(Get("MsgBox/Ok")->GetTransform()->LocalPosition().x, 0);
    Tap("重試");
    EXPECT_EQ(Question(), "B");
    EXPECT_THAT(answers, IsEmpty());
}

TEST_F(UIMsgBoxTest, ReportsTheCheckBox) {
    // Optional, so that a callback that never ran differs from one that reported false. The box
    // starts ticked, and one tap unticks it.
    std::optional<bool> ticked;
    UIManager::ShowMessageBoxCheck("賣掉？", "不再詢問", true, [&](bool value) { ticked = value; });
    Tap("MsgBox/Toggle");
    Tap("確定");
    EXPECT_EQ(ticked, false);
    Ask({"A"});
    EXPECT_FALSE(IsShown("MsgBox/Toggle"));
}

TEST_F(UIMsgBoxTest, ACountdownAnswersOnlyItsOwnRequest) {
    for (const float interval : {1.0f, 0.0f}) {
        UIManager::ShowMessageBox(Countdown(3, interval));
        RunSeconds(2.5);
        // With an interval of 1 the text was renewed at 2 and at 1 second left. With an interval
        // of 0 it is written once and stays at 3, though the time still runs out.
        EXPECT_EQ(Question(), interval > 0 ? "1" : "3");
        RunSeconds(1);
        EXPECT_THAT(std::exchange(answers, {}), ElementsAre("A+"));
    }
    UIManager::ShowMessageBox(Countdown(3, 1));
    Ask({"B"});
    Tap("好");
    // Runs past the 3 seconds of the request answered early: its timer must not go on to answer B.
    RunSeconds(4);
    EXPECT_THAT(answers, ElementsAre("A+"));
    EXPECT_EQ(Question(), "B");
}

TEST_F(UIMsgBoxTest, ACutDownClosesOnlyItsOwnRequestAndTheQueueGoesOn) {
    for (const bool isAnswered : {false, true}) {
        UIManager::ShowMessageActionBox("快", {}, {}, eMsgBtnType::Both, "", "", "", "{0}秒", 3);
        Ask({"B"});
        RunSeconds(1.5);
        EXPECT_EQ(TextOf("CutDown"), "2秒");
        if (isAnswered) Tap("確定");
        // In the first round the time runs out in this span, in the second the box was answered
        // before it. Either way B must still be open afterwards and show no countdown text.
        RunSeconds(3);
        EXPECT_EQ(Question(), "B");
        EXPECT_EQ(TextOf("CutDown"), "");
        UIManager::RemoveMessageBox("B");
    }
    EXPECT_THAT(answers, IsEmpty());
}
