#include "core/Messenger.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "host/HostServices.h"
#include "host/desktop/DesktopFileDialogs.h"
#include "support/game/WindowTest.h"
#include "tools/replay/ReplayPlayer.h"
#include "tools/replay/UIReplay.h"
#include "ui/UIEvents.h"
#include "widgets/text/WidgetLabel.h"

namespace {

using testing::ElementsAre;

class ReplayWindowTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        HostServices::fileDialogs = New<DesktopFileDialogs>(desktop.Path().string());
        subscriptions.Add<std::string>(MessengerKeyDefine::Key_PushScreenTips,
                                       [this](const std::string& tip) { tips.push_back(tip); });
        window = Open("UIReplay").As<UIReplay>();
    }

    TemporaryFolder desktop;
    Ref<UIReplay> window;
    Subscriptions subscriptions;
    std::vector<std::string> tips;
};

TEST(ReplayWindowTimes, AMinuteAndMoreIsToldInMinutesAndSeconds) {
    struct Case {
        int64_t seconds;
        const char* text;
    };
    for (const Case& given : {Case{0, "0"}, Case{60, "60"}, Case{61, "1:1"}, Case{125, "2:5"}, Case{3600, "60:0"}})
        EXPECT_EQ(UIReplay::GetTimeStr(given.seconds), given.text) << given.seconds;
}

TEST_F(ReplayWindowTest, PlayingBeforeAnImportOnlyAsksForOne) {
    // An empty desktop offers nothing to import.
    Tap("UIReplay/btnImport");
    EXPECT_TRUE(window->BtnObj->Active());
    EXPECT_FALSE(window->PlayObj->Active());
    window->SetPlay();
    EXPECT_THAT(tips, ElementsAre(UIReplay::kNoRecording));
    // The player is there from the first play or pause on.
    EXPECT_TRUE(window->rePlayer);
    EXPECT_EQ(window->rePlayer->uiReplay.Lock(), window);
    EXPECT_FALSE(ReplayTool::IsPlaying);
}

TEST_F(ReplayWindowTest, TheSpeedStaysBetweenAHalfAndTenAndClosingRestoresIt) {
    std::vector<std::string> states;
    for (const int32_t dir : {-1, -1, 1, 1, 1, 1, 1}) {
        window->SetSpeed(dir);
        states.push_back(window->lbState->Text());
    }
    EXPECT_THAT(states, ElementsAre("X 0.5", "X 0.5", "X 1", "X 2", "X 5", "X 10", "X 10"));
    EXPECT_EQ(Time::Scale(), 10);
    // The window keeps the engine at its speed.
    Time::SetScale(1);
    RunFrames();
    EXPECT_EQ(Time::Scale(), 10);

    ReplayTool::IsClientRecord = true;
    Tap("UIReplay/btnClose");
    SettleWindows();
    EXPECT_FALSE(windows.IsOpen("UIReplay"));
    EXPECT_EQ(Time::Scale(), 1);
    EXPECT_FALSE(ReplayTool::IsClientRecord);
}

TEST_F(ReplayWindowTest, TheCheckMarkFollowsTheLocalLog) {
    EXPECT_FALSE(window->checkRecoding->Active());
    Tap("記錄本機操作");
    EXPECT_TRUE(ReplayTool::IsClientRecord);
    EXPECT_TRUE(window->checkRecoding->Active());
    Tap("記錄本機操作");
    EXPECT_FALSE(ReplayTool::IsClientRecord);
    EXPECT_FALSE(window->checkRecoding->Active());
}

TEST_F(ReplayWindowTest, RHidesAndShowsThePanel) {
    PressKey(Key::R);
    EXPECT_FALSE(window->RootObj->Active());
    PressKey(Key::R);
    EXPECT_TRUE(window->RootObj->Active());
}

}  // namespace
