/*
 * Checks the queues behind message boxes, tips, marquee messages and pushes: what waits, what is
 * dropped and what a logout clears. The fixture opens the notice window, requests go in through
 * UIManager or the managers themselves, and simulated time lets them pass. Box answers are
 * recorded as the question's name followed by a sign for the way it was closed. The push tests
 * call FixedUpdate by hand, as they decide when the queue moves on.
 */
#include <set>

#include "base/Numbers.h"
#include "chat/ChatInfo.h"
#include "chat/ChatManager.h"
#include "core/GameUtils.h"
#include "core/Messenger.h"
#include "core/MessengerKeyDefine.h"
#include "map/LevelManager.h"
#include "support/game/WindowTest.h"
#include "ui/notices/HorseMsg.h"
#include "ui/notices/PushMsgManager.h"
#include "ui/notices/UIScreenTips.h"

using testing::ElementsAre;
using testing::IsEmpty;

namespace {

class NoticesTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        Open("UINoticeAndMessage");
        RunSeconds(1);
    }

    // "<" stands for the continue button, ">" for the upgrade button and "x" for closing.
    // Questions with the same key are silenced together, and one without a key offers no such
    // choice. The handlers copy the name because they run after this method has returned.
    void AskSpecial(const std::string& name, const std::string& key = "") {
        const auto answer = [&](const char* way) { return [this, name, way] { answers.push_back(name + way); }; };
        UIManager::ShowSpecialMessageActionBox(name, answer("<"), answer(">"), answer("x"), eMsgBtnType::Both, "", "",
                                               "", {}, true, key);
    }

    static void LogOut() { Messenger<>::Broadcast(MessengerKeyDefine::Key_Logout); }

    /// Lets every pending tip pass, and counts those with that text.
    int32_t CountTips(const std::string& text) {
        // A tip is seen in several of the 100 samples, taken over 20 seconds, and its object's
        // name keeps it from being counted twice.
        std::set<std::string> seen;
        for (int step = 0; step < 100; ++step) {
            RunSeconds(0.2);
            for (const Ref<SceneObject>& tip : Get("ScreenTips")->Children())
                if (tip->Active() && TextOf("ScreenTips/" + tip->Name()) == text) seen.insert(tip->Name());
        }
        return static_cast<int32_t>(seen.size());
    }

    std::vector<std::string> answers;
};

}  // namespace

TEST_F(NoticesTest, ASilencedQuestionRunsItsOwnRightAction) {
    AskSpecial("A", "R");
    AskSpecial("B", "R");
    AskSpecial("C", "R");
    AskSpecial("D");
    Tap("NeverShow");
    // Closing A does not silence the key even though NeverShow was ticked, so B is still asked.
    // Upgrading from B does silence it: C is never shown but runs its own upgrade action, giving
    // "C>". D has no key and is asked as usual.
    Tap("SpecialMsgBox/Close");
    Tap("NeverShow");
    Tap("提升貴賓");
    EXPECT_THAT(answers, ElementsAre("Ax", "B>", "C>"));
    EXPECT_EQ(TextOf("SpecialMsgBox/Content"), "D");
    EXPECT_FALSE(IsShown("NeverShow"));
}

TEST_F(NoticesTest, LogoutForgetsSilencedAndWaitingQuestions) {
    AskSpecial("A", "R");
    AskSpecial("B");
    AskSpecial("C");
    Tap("NeverShow");
    Tap("提升貴賓");
    // At this point A has silenced R, B is on screen and C waits. Logout drops B and C without
    // running any action and forgets the silence, so D is asked although it uses R again.
    LogOut();
    AskSpecial("D", "R");
    Tap("繼續");
    EXPECT_THAT(answers, ElementsAre("A>", "D<"));
    EXPECT_FALSE(IsShown("SpecialMsgBox"));
}

TEST_F(NoticesTest, AFullQueueCutsARunOfOneTipShort) {
    for (int count = 0; count < 11; ++count) UIManager::PushScreenTip("早");
    for (int count = 0; count < 20; ++count) UIManager::PushScreenTip("晚");
    // Behind eleven tips of another text, half of the twenty equal tips are dropped. Eleven equal
    // tips pushed after everything has passed are all shown.
    EXPECT_EQ(CountTips("晚"), 10);
    // Tip objects are reused: at most six exist after 21 tips have passed.
    EXPECT_LE(Get("ScreenTips")->Children().Count(), 1 + 5);

    for (int count = 0; count < 11; ++count) UIManager::PushScreenTip("晚");
    EXPECT_EQ(CountTips("晚"), 11);
}

TEST_F(NoticesTest, KeepsElevenIdleBarrageLabelsUntilLogout) {
    const auto tips = Get<UIScreenTips>("ScreenTips");
    for (int count = 0; count < 12; ++count) tips->DisplayBarrage("好");
    // By now all twelve labels have run their course. Eleven are kept for reuse and the twelfth is
    // gone. Logout destroys the idle ones too, and a later message must make a fresh label.
    RunSeconds(11);
    EXPECT_EQ(tips->mBarrageAnchor->Children().Count(), 11);
    LogOut();
    EXPECT_TRUE(tips->mBarrageAnchor->Children().IsEmpty());
    tips->DisplayBarrage("再來");
    EXPECT_TRUE(IsShown("再來"));
}

TEST_F(NoticesTest, FlyTipsTakeTurnsWithTheirOwnKindOfMessage) {
    // The message of the other kind is sent first and still does not hold up the three that
    // follow.
    UIManager::ShowHorseMsg(Underlying(eHorseMsgType::HorseMsg2), "other");
    for (const char* text : {"1", "2", "3", "4"}) UIManager::ShowHorseMsg(Underlying(eHorseMsgType::HorseMsg1), text);
    RunSeconds(1.2);
    EXPECT_THAT(ShownTexts(), ElementsAre("1", "2", "3"));
    RunSeconds(0.5);
    // Three fly at a time. When "1" ends, "4" takes its place at the front of the list.
    EXPECT_THAT(ShownTexts(), ElementsAre("4", "2", "3"));
}

TEST_F(NoticesTest, AMarqueeMessageIsDueByCountOrByTime) {
    const auto twice = HorseMsg::CreateHorseMsg(0, "news", 2, false);
    twice->Show();
    // Despite its name, CheckMsgInvid() returns true while the message is still due. With a count
    // of 2 it turns false after the second Show().
    EXPECT_TRUE(twice->CheckMsgInvid());
    twice->Show();
    EXPECT_FALSE(twice->CheckMsgInvid());

    // This overload takes an end time instead of a count: the message is due for one second,
    // without any showing.
    const auto timed = HorseMsg::CreateHorseMsg(0, GameUtils::GetTime() + 1, "news");
    EXPECT_TRUE(timed->CheckMsgInvid());
    RunSeconds(1.1);
    EXPECT_FALSE(timed->CheckMsgInvid());
}

TEST_F(NoticesTest, AMarqueeMessageKeptInTheChatIsASystemLineAtEachShowing) {
    HorseMsg::CreateHorseMsg(0, "news", 2, false)->Show();
    const auto kept = HorseMsg::CreateHorseMsg(0, "kept", 2, true);
    kept->Show();
    kept->Show();
    // The first message is created with false and leaves no line, while the one with true adds a
    // line at each Show(). The overload with a position has no such flag and goes into the chat as
    // well.
    HorseMsg::CreateHorseMsg(0, "there", Vector3(1, 2, 3), 1)->Show();

    ChatManager::ChatList lines;
    ChatManager::Instance().GetChat(static_cast<int32_t>(Chat::eChatChannel::System), lines);
    std::vector<std::string> texts;
    for (const Ref<Chat::ChatInfo>& line : lines) texts.push_back(line->ChatContent);
    EXPECT_THAT(texts, ElementsAre("kept", "kept", "there"));
}

TEST_F(NoticesTest, ANewConnectionTipCancelsThePendingHide) {
    UIManager::ShowConnectTips("one");
    UIManager::CloseConnectTips();
    // Closing hides the tip after a delay. The new tip comes within that delay, and the two
    // seconds afterwards show that the old hide no longer strikes it.
    RunSeconds(0.8);
    UIManager::ShowConnectTips("two");
    RunSeconds(2);
    EXPECT_THAT(ShownTexts(), ElementsAre("two"));
}

TEST_F(NoticesTest, PushesWaitForLoginAndForEachOther) {
    constexpr int32_t kNews = 1, kJournal = 2, kLockedWindow = 3, kUnknown = 99;
    PushMsgManager& pushes = PushMsgManager::Instance();
    pushes.InitMgr();
    const auto run = [&] {
        for (int step = 0; step < 5; ++step) {
            pushes.FixedUpdate();
            SettleWindows();
        }
    };
    // The pushes are queued before login, so none may open yet. After login the unknown one is
    // logged and skipped, and the locked window is passed over without blocking those behind it.
    for (const int32_t id : {kUnknown, kLockedWindow, kJournal, kNews, kNews, kJournal}) pushes.PushMsg(id, 0, 0, 0);
    run();
    EXPECT_FALSE(windows.IsOpen("UIJournal"));

    ExpectError("The push 99 is not in the table");
    pushes.OnLoginEnd();
    run();
    // The journal is open, so the news has to wait. It appears once the journal is closed.
    EXPECT_FALSE(IsShown("MsgBox"));
    Tap("UIJournal/Close");
    run();
    EXPECT_TRUE(IsShown("村口的市集開張了。"));
    Tap("確定");
    pushes.PushMsg(kNews, 0, 0, 0);
    // Logout empties the queue, including the news just pushed, so logging in again shows nothing.
    pushes.OnLogout();
    pushes.OnLoginEnd();
    run();
    EXPECT_THAT(ShownTexts(), IsEmpty());
}

TEST_F(NoticesTest, PushesWaitWhileTheRoleIsBetweenMaps) {
    constexpr int32_t kNews = 1;
    PushMsgManager& pushes = PushMsgManager::Instance();
    pushes.InitMgr();
    pushes.OnLoginEnd();
    LevelManager::Instance().playerNewWorld = true;
    pushes.PushMsg(kNews, 0, 0, 0);
    for (int step = 0; step < 5; ++step) pushes.FixedUpdate();
    SettleWindows();
    EXPECT_FALSE(IsShown("村口的市集開張了。"));

    // A push held back between maps is kept, not dropped: two updates after the flag clears, it is
    // on screen.
    LevelManager::Instance().playerNewWorld = false;
    for (int step = 0; step < 2; ++step) pushes.FixedUpdate();
    SettleWindows();
    EXPECT_TRUE(IsShown("村口的市集開張了。"));
}
