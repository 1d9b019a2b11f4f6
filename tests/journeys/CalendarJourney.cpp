#include "activities/ActivityMgr.h"
#include "activities/TimeFrameProxy.h"
#include "core/GameUtils.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "map/LevelManager.h"
#include "map/autoplay/AutoFightManager.h"
#include "map/autoplay/AutoPathManager.h"
#include "sandbox/features/Bag.h"
#include "sandbox/features/Calendar.h"
#include "sandbox/features/Growth.h"
#include "sandbox/features/Population.h"
#include "support/game/PlayTest.h"
#include "tasks/windows/UIDialog.h"
#include "ui/UIManager.h"
#include "widgets/controls/WidgetButton.h"
#include "world/npc/Npc.h"

namespace {

/// The evening raid on the bandits' hold, from 19:00 to 21:00 every day.
constexpr int32_t kRaid = 5;
/// The escort runs from 10:00 to 22:00.
constexpr int32_t kEscort = 1;
/// The world boss shows itself from 12:00 and from 18:00, for an hour each time.
constexpr int32_t kWorldBoss = 71;

class CalendarJourney : public PlayTest {
protected:
    /// Today's time on the device's clock, in the server's Unix seconds.
    static int64_t Today(int32_t hour, int32_t minute, int32_t second = 0) {
        const int64_t local = GameUtils::GetTime() + Time::ZoneOffsetSeconds();
        const int64_t midnight = local - local % kSecondsPerDay - Time::ZoneOffsetSeconds();
        return midnight + hour * kSecondsPerHour + minute * kSecondsPerMinute + second;
    }

    void SetClock(int64_t at) {
        sandbox::SetServerClock(session(), at);
        Await("the server's clock", [at] { return GameUtils::GetTime() >= at && GameUtils::GetTime() < at + 5; });
    }

    static int32_t RaidStatus() { return ActivityMgr::Instance().GetActivityInfo(kRaid)->CheckTimeLost(); }

    std::string RaidState() { return TextOf("activity_5/State/Text"); }

    void OpenCalendar() {
        Tap("活動");
        AwaitShown("UIActivity");
    }

    /// Opens the calendar on that tab, chooses the activity and taps its 前往, which closes the window.
    void Go(int32_t activity, std::string_view tab = "Tabs/Tab_0") {
        OpenCalendar();
        Tap(tab);
        const std::string row = "activity_" + std::to_string(activity);
        AwaitShown(row);
        Tap(row);
        ASSERT_EQ(TextOf("UIActivity/Chosen/Go/Label"), "前往");
        Tap("UIActivity/Chosen/Go");
        Await("the closed window", [] { return !UIManager::Instance().IsOpen("UIActivity"); });
    }

    /// Where the own player stands, in world units of the map's ground.
    static Vector2 Place() {
        const Vector3 at = own()->GetPosition();
        return {at.x, at.z};
    }
};

}  // namespace

JOURNEY(CalendarJourney, Calendar) {
    EnterWorld();
    AwaitShown("joystick");
    // The server has been open since yesterday: its second stage has come, which lets players reach level 90.
    Await("the time frames", [] { return TimeFrameProxy::GetStartServerTime() != 0; });
    EXPECT_EQ(TimeFrameProxy::GetMaxLevelLimit(), 90);
    EXPECT_EQ(TimeFrameProxy::GetState("OpenLevel120"), 0);
    EXPECT_EQ(TimeFrameProxy::GetState("CityOpen"), 1);

    // Before the raid: it opens within half an hour.
    SetClock(Today(18, 50));
    EXPECT_EQ(RaidStatus(), 2);
    OpenCalendar();
    Await("the server's list of running activities",
          [&] { return !servers.game.ScriptCalls("ActivityManagerList").empty(); });
    EXPECT_EQ(servers.game.ScriptCalls("ActivityManagerList").back(), nlohmann::json({"ApplyActivityList"}));
    EXPECT_EQ(RaidState(), "即將開始");
    EXPECT_EQ(TextOf("activity_5/Hours"), "19:00");
    Await("the escort's red notice", [] { return ActivityMgr::Instance().CanShowRedNotice(kEscort); });
    EXPECT_TRUE(IsShown("activity_1/Notice"));
    EXPECT_FALSE(IsShown("activity_5/Notice"));
    // The world boss is up: the server names it among the running, so it is not done, though it counts no runs.
    Await("the world boss's red notice", [] { return ActivityMgr::Instance().CanShowRedNotice(kWorldBoss); });
    EXPECT_EQ(TextOf("activity_71/State/Text"), "進行中");
    EXPECT_EQ(TextOf("UIActivity/Server"), "開服第 2 天　等級上限 90 級");

    // During: the open window follows the clock, and the server's list names the raid once asked again.
    SetClock(Today(19, 30));
    EXPECT_EQ(RaidStatus(), 1);
    Await("the raid to run", [&] { return RaidState() == "進行中"; });
    Tap("UIActivity/Frame/Close");
    OpenCalendar();
    Await("the raid's red notice", [&] { return IsShown("activity_5/Notice"); });
    // Its last opening over, the world boss is over for the day, not done, as nobody fought it: it leads nowhere.
    EXPECT_EQ(TextOf("activity_71/State/Text"), "已結束");
    EXPECT_EQ(TextOf("activity_71/Count"), "剩餘 2/2");
    Tap("activity_71");
    EXPECT_FALSE(Get<WidgetButton>("UIActivity/Chosen/Go")->IsEnabled());
    Tap("activity_5");
    EXPECT_EQ(TextOf("UIActivity/Chosen/Name"), "夜襲山寨");
    EXPECT_TRUE(Get("UIActivity/Chosen/Go")->ActiveInHierarchy());
    AwaitEntryEnd();
    TakePicture("calendar");

    // Opened a week earlier, the server has reached its fourth stage, and with it level 120.
    sandbox::OpenServerEarlier(servers.game, 7);
    Await("the fourth stage", [] { return TimeFrameProxy::GetMaxLevelLimit() == 120; });
    Await("the window's level cap", [&] { return TextOf("UIActivity/Server") == "開服第 9 天　等級上限 120 級"; });

    // After: over for the day.
    SetClock(Today(21, 0, 1));
    EXPECT_EQ(RaidStatus(), -1);
    Await("the raid to end", [&] { return RaidState() == "已結束"; });
    EXPECT_FALSE(IsShown("activity_6")) << "the duel is not today's";
    Tap("UIActivity/Frame/Close");

    // Late in the evening the escort is over, runs left or not, and offers no way to it.
    SetClock(Today(22, 30));
    OpenCalendar();
    Tap("activity_1");
    EXPECT_EQ(TextOf("activity_1/State/Text"), "已結束");
    EXPECT_FALSE(Get<WidgetButton>("UIActivity/Chosen/Go")->IsEnabled());
    TakePicture("calendar-over");
    Tap("UIActivity/Frame/Close");

    // A tab lists all of its activities, whatever their days.
    Await("the closed window", [] { return !UIManager::Instance().IsOpen("UIActivity"); });
    OpenCalendar();
    Tap("Tabs/Tab_2");
    AwaitShown("activity_6");
    EXPECT_EQ(TextOf("activity_6/State/Text"), "未開始");
    // The family's feast, never held, is not done.
    EXPECT_NE(TextOf("activity_7/State/Text"), "已完成");
    EXPECT_EQ(TextOf("activity_7/Count"), "剩餘 1/1");
    EXPECT_FALSE(IsShown("activity_1")) << "a daily activity";
    Tap("UIActivity/Frame/Close");
}

// What 前往 does for each kind of activity the sample has: a walk to whom it is played with, on this map or the next,
// and a window in which it is played.
JOURNEY(CalendarJourney, CalendarGo) {
    EnterWorld();
    AwaitShown("joystick");
    AwaitEntryEnd();
    SetClock(Today(19, 30));

    // Herbs grow in the forest, which a role of level 1 may not enter yet.
    Go(2);
    AwaitTip("等級不足");
    TakePicture("calendar-go-refused");
    EXPECT_FALSE(AutoPathManager::Instance().isAutoPath);
    EXPECT_EQ(LevelManager::Instance().currentMapId, kVillage);

    // An escort begins with the pedlar by the well: the role walks to him and he speaks.
    Go(1);
    Await("the walk to the pedlar", [] { return AutoPathManager::Instance().isAutoPath; });
    Await(
        "the pedlar's word", [] { return UIDialog::IsDialog; }, 60);
    EXPECT_LT(glm::distance(Place(), sandbox::kPedlarHome), 4);
    AwaitShown("UIDialog");
    RunSeconds(0.6);  // the slide
    EXPECT_TRUE(ShowsText("行商"));
    TakePicture("calendar-go-pedlar");
    Tap("UIDialog/Close");
    Await("the dialog to close", [] { return !UIDialog::IsDialog; });

    // At level 3 the raid leads across the gate into the forest, up to the bandits' hold, and the fight begins there.
    sandbox::GrantLevel(world(), session(), 3);
    Await("level 3", [] { return own()->level >= 3; });
    Go(5);
    AwaitMap(kForest);
    Await(
        "the fight at the hold", [] { return AutoFightManager::Instance().autoFight; }, 90);
    EXPECT_LT(glm::distance(Place(), Vector2(40, 42)), 6);
    TakePicture("calendar-go-raid");
    Tap("停止");
    Await("the fight to stop", [] { return !AutoFightManager::Instance().autoFight; });

    // Now in the forest, the herbs are a walk away, and the role gathers from the bush it comes to.
    const int32_t herbs = CountInBag(sandbox::SampleItems::kHerb);
    Go(2);
    Await("the walk to the herbs", [] { return AutoPathManager::Instance().isAutoPath; });
    Await(
        "a herb", [&] { return CountInBag(sandbox::SampleItems::kHerb) == herbs + 1; }, 60);
    EXPECT_LT(glm::distance(Place(), Vector2(35, 23)), 4);
    TakePicture("calendar-go-herbs");

    // The duels of the week are held where the masters are ranked.
    Go(6, "Tabs/Tab_2");
    AwaitShown("UIRank");
    Await("the board", [&] { return !ShowsText("讀取中"); });
    EXPECT_TRUE(ShowsText("我的等級"));
    EXPECT_FALSE(UIManager::Instance().IsOpen("UIRelations"));
    TakePicture("calendar-go-duel");
}
