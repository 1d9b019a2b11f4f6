/*
 * Plays messages on the notice window's scrolling strip, and runs its timed bar, in simulated
 * time. The strip's tests send messages through UIManager, then sample the strip until it hides or
 * tap a link halfway through a pass. What a tap opens is read from the script table opened, which
 * a script function set in SetUp fills. The bar's test takes one bar through being ended early,
 * shown again and run out.
 */
#include "base/Numbers.h"
#include "core/GameUtils.h"
#include "core/MessengerKeyDefine.h"
#include "hud/main/tips/UIHorseMsg.h"
#include "hud/main/tips/UIProgressTips.h"
#include "support/game/WindowTest.h"
#include "ui/controls/UIMainGeneralItem.h"
#include "ui/notices/MSG_ProgressTips.h"
#include "widgets/Panel.h"
#include "widgets/controls/ProgressBar.h"
#include "widgets/text/WidgetLabel.h"
#include "widgets/tween/WidgetTweens.h"

namespace {

class MarqueeTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        Open("UINoticeAndMessage");
        RunSeconds(0.5);
        marquee = Get<UIHorseMsg>("Marquee");
        // Each call of the script's opener is noted.
        RunScript(
            "opened = {} function AutoPathManager:CBOpenFunc(id, param) "
            "opened[#opened + 1] = tostring(id) .. ':' .. tostring(param) end");
    }

    static void Say(const std::string& text, int32_t count = 1, bool toChat = false) {
        UIManager::ShowHorseMsg(Underlying(eHorseMsgType::HorseMsg), text, count, toChat);
    }

    /// Lets the strip run until it hides, and lists the text of each pass.
    std::vector<std::string> Passes(double seconds = 60) {
        // A pass begins when the message object changes or when the same message's LoopParam does,
        // which tells repeats of one text apart. With the default 60 seconds the loop takes at
        // most 1200 samples, and a pass shorter than the 0.05 seconds between samples can go
        // unseen.
        std::vector<std::string> passes;
        Ref<HorseMsg> shown;
        int64_t left = -1;
        for (int step = 0; step < std::lround(seconds / 0.05) && IsShown("Marquee/Strip"); ++step) {
            const Ref<HorseMsg>& now = marquee->CurrentMsg();
            if (now && (now != shown || now->LoopParam != left)) passes.push_back(now->Msg);
            shown = now;
            left = now ? now->LoopParam : -1;
            RunSeconds(0.05);
        }
        return passes;
    }

    // Reads the tween as the last message left it, so a message has to be sent first.
    double PassSeconds() { return static_cast<double>(Get<TweenPosition>("Marquee/Strip/Text")->duration); }

    Ref<UIHorseMsg> marquee;
};

/// The main screen's timed bar, which the notice window holds.
class TimedBarTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        Open("UINoticeAndMessage");
        RunSeconds(1);
    }
};

}  // namespace

TEST_F(MarqueeTest, PlaysEveryRepeatBeforeTheNextMessage) {
    Say("三次", 3, true);
    Say("一次");
    UIManager::ShowHorseMsg(Underlying(eHorseMsgType::Speaker), "別的");
    EXPECT_THAT(Passes(), testing::ElementsAre("三次", "三次", "三次", "一次"));
    EXPECT_FALSE(IsShown("Marquee/Strip"));
}

// The text starts at the strip's right edge and ends once its whole width has passed the left one.
// With a clip of 400 and a text of 100 it goes from 200 to -300, so the duration is 500 divided by
// the speed.
TEST_F(MarqueeTest, CrossesTheStripAtItsSpeed) {
    Say("盜賊首領現身森林！");
    const float clip = Get<Panel>("Marquee/Strip")->FinalClipRegion().z;
    const float width = Get<WidgetLabel>("Marquee/Strip/Text")->PrintedSize().x;
    const Ref<TweenPosition> tween = Get<TweenPosition>("Marquee/Strip/Text");
    EXPECT_FLOAT_EQ(tween->from.x, clip / 2);
    EXPECT_FLOAT_EQ(tween->to.x, -(clip / 2 + width));
    EXPECT_FLOAT_EQ(tween->duration, (clip + width) / marquee->HorseSpeedRate);
}

TEST_F(MarqueeTest, AStillStripEndsEachPassAtOnce) {
    // Set before the message is sent, because its pass gets its duration from this speed. A speed
    // of 0 has to give a duration of 0, so both repeats end within the half second.
    marquee->HorseSpeedRate = 0;
    Say("停住", 2);
    EXPECT_EQ(PassSeconds(), 0);
    RunSeconds(0.5);
    EXPECT_FALSE(IsShown("Marquee/Strip"));
    EXPECT_EQ(marquee->WaitingCount(), 0);
}

TEST_F(MarqueeTest, ATimedMessageStopsAtTheEndOfTheScrollAfterItsTime) {
    UIManager::ShowTimeHorseMsg(Underlying(eHorseMsgType::HorseMsg), "限時", GameUtils::GetTime() + 1);
    UIManager::ShowTimeHorseMsg(Underlying(eHorseMsgType::HorseMsg), "過期", GameUtils::GetTime() - 1);
    const std::vector<std::string> passes = Passes();
    ASSERT_FALSE(passes.empty());
    EXPECT_EQ(passes.front(), "限時");
    EXPECT_THAT(passes, testing::Not(testing::Contains("過期")));
    EXPECT_FALSE(IsShown("Marquee/Strip"));
}

TEST_F(MarqueeTest, OnlyAWholeFunctionIdOpensAFunction) {
    struct Case {
        const char* link;
        const char* opened;
    };
    // A link without a parameter gives the scripts none, as a text's function link does, and an empty one an empty
    // text.
    const Case cases[] = {{"OnOpenFunc,2,bag", "2:bag"}, {"OnOpenFunc,2", "2:nil"}, {"OnOpenFunc,2,", "2:"},
                          {"OnOpenFunc,x,bag", ""},      {"OnOpenFunc", ""},        {"OnOpenFunc,2.5", ""},
                          {"OnSomething,2", ""}};
    for (const Case& one : cases) {
        RunScript("opened = {}");
        // Clears the last case's message, so that PassSeconds and the tap meet the new one.
        marquee->ClearData();
        UIManager::ShowLocaltionHorseMsg(Underlying(eHorseMsgType::HorseMsg),
                                         Format("[url={0}]打開看看[/url]", one.link), 1, 10, 10);
        // Halfway through, the text lies across the middle of the strip: with a clip of 400 and a
        // text of 100 its left edge is at 200 - 250 = -50 and its right edge at 50.
        RunSeconds(PassSeconds() / 2);
        Tap("Marquee/Strip/Area");
        EXPECT_EQ(RunScript("return table.concat(opened, ';')"), one.opened) << one.link;
    }
}

TEST_F(MarqueeTest, ALinkOnAMessageWithoutAPlaceDoesNothing) {
    Say("[url=OnOpenFunc,2,bag]打開看看[/url]");
    RunSeconds(PassSeconds() / 2);
    Tap("Marquee/Strip/Area");
    EXPECT_EQ(RunScript("return #opened"), "0");
}

TEST_F(MarqueeTest, LogoutEmptiesTheStrip) {
    Say("一", 5);
    Say("二");
    Messenger<>::Broadcast(MessengerKeyDefine::Key_Logout);
    EXPECT_FALSE(IsShown("Marquee/Strip"));
    EXPECT_EQ(marquee->CurrentMsg(), nullptr);
    EXPECT_EQ(marquee->WaitingCount(), 0);
}

TEST_F(TimedBarTest, CallsItsActionOnlyWhenItRunsOut) {
    const Ref<UIProgressTips> bar = UIProgressTips::Instance();
    int32_t calls = 0;
    bar->ShowCDTips("採集", 5, 0, 0, [&] { ++calls; });
    RunSeconds(2.5);
    EXPECT_NEAR(bar->mProgressBar->Value(), 0.5f, 0.01f);
    MSG_ProgressTips::NewMsg(MSG_ProgressTips::ProgressType::end, "", 0, 0, 0, 0);
    EXPECT_FALSE(UIProgressTips::IsEnabled);
    // This second bar has no action and runs to its end, so calls would rise here if the first
    // bar's action had been kept.
    bar->Show("開啟", 1, 0, 0);
    RunSeconds(3);
    EXPECT_EQ(calls, 0);

    // A bar of no length still calls its action, once, within a few frames.
    bar->ShowCDTips("採集", 0, 0, 0, [&] { ++calls; });
    RunFrames(3);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(IsShown("採集"));
}
