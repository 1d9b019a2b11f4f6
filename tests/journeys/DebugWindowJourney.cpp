#include "actors/GameActor.h"
#include "core/defines/TagsLayers.h"
#include "engine/input/Input.h"
#include "engine/platform/Screen.h"
#include "engine/scene/Transform.h"
#include "engine/storage/Preferences.h"
#include "support/base/LogCapture.h"
#include "support/game/ClientTest.h"
#include "tools/behaviours/HeGizmosCircle.h"
#include "tools/debug/MyDebug.h"
#include "tools/debug/UIDebug.h"
#include "tools/grid/GridDrawing.h"
#include "tools/grid/GridGraph.h"
#include "ui/UIManager.h"
#include "world/npc/Npc.h"
#include "world/player/Player.h"

namespace {

using testing::Contains;
using testing::HasSubstr;

class DebugWindowJourney : public ClientTest {
protected:
    static constexpr int32_t kStarPoints = 5;
    static constexpr int32_t kMovesPerStroke = 8;

    /// A five-pointed star in one stroke, as a finger draws it: from the top point to every second point clockwise,
    /// and back to the top.
    void DrawStar() {
        const Vector2 screen = Screen::Size();
        const Vector2 centre = screen * Vector2(0.22f, 0.5f);
        const float radius = screen.y * 0.3f;
        const auto point = [&](int32_t index) {
            const float angle = glm::radians(90.0f - 144.0f * static_cast<float>(index));
            return centre + radius * Vector2(std::cos(angle), std::sin(angle));
        };
        Input::Inject(InputEvent::FingerDown{0, point(0)});
        RunFrames(1);
        for (int32_t stroke = 0; stroke < kStarPoints; ++stroke)
            for (int32_t move = 1; move <= kMovesPerStroke; ++move) {
                const float share = static_cast<float>(move) / kMovesPerStroke;
                Input::Inject(InputEvent::FingerMove{0, glm::mix(point(stroke), point(stroke + 1), share)});
                RunFrames(1);
            }
        Input::Inject(InputEvent::FingerUp{0, point(kStarPoints)});
        RunFrames(2);
    }

    /// A small grid marker around the player, scanned over the village's colliders.
    Ref<GridMap> MarkGridAroundPlayer() {
        const Ref<GridMap> marker = SceneObject::Create("Grid")->AddComponent<GridMap>();
        // On the ground beneath the player: the ground query reaches only so far below the grid.
        marker->graph->center = Player::me()->npc->GetPosition() * Vector3(1, 0, 1);
        marker->graph->unclampedSize = {20, 14};
        // Unworn at its edges, so that the open ground shows as open.
        marker->graph->erodeIterations = 0;
        // The map's ground, not the heads of the people standing on it, as when a map is scanned without them.
        marker->graph->collision->heightMask = LayerMasks::Scene;
        marker->graph->Scan();
        return marker;
    }
};

}  // namespace

JOURNEY(DebugWindowJourney, DebugWindow) {
    SetEditionSetting("mEnableDebugLog", true);
    EnterWorld();
    AwaitShown("joystick");
    ASSERT_TRUE(MyDebug::Instance()) << "debug logging is on at start-up";
    const Ref<GridMap> grid = MarkGridAroundPlayer();
    const Ref<HeGizmosCircle> circle = SceneObject::Create("Ring")->AddComponent<HeGizmosCircle>();
    circle->GetTransform()->SetPosition(Player::me()->npc->GetPosition());
    circle->m_Radius = 8;

    // Away from the settings window, the sign does nothing.
    DrawStar();
    RunSeconds(1);
    EXPECT_FALSE(UIManager::Instance().IsOpen("UIDebug"));

    Tap("設定");
    AwaitShown("系統設定");
    DrawStar();
    AwaitShown("除錯工具");
    RunSeconds(1);
    const Ref<UIDebug> window = UIDebug::instance.Lock();
    ASSERT_TRUE(window);
    EXPECT_GT(window->GridView().TriangleCount(), 0) << "the grid around the player is drawn";
    EXPECT_GT(window->GridView().LineCount(), 63) << "and the ring about the player";
    TakePicture("debug-window");
    // The settings window's own close button stays clear of the debug window; put away, it shows the grid behind.
    Tap("UISetting/Close");
    EXPECT_TRUE(WaitUntilGone("系統設定"));
    EXPECT_TRUE(IsShown("除錯工具"));
    RunSeconds(1);
    TakePicture("debug-grid");

    // Full logging shows the overlay, whose page view pages the log.
    Tap("記錄全部");
    EXPECT_EQ(TextOf("UIDebug/panel/Tip"), "BtnLogAll");
    AwaitShown("Log");
    Tap("Log");
    Tap("Clear");
    for (int32_t line = 1; line <= 17; ++line) Log::Info("line {0}", line);
    RunFrames(2);
    EXPECT_TRUE(ShowsText("Log: line 1 \n")) << "each line of the log stream";
    EXPECT_TRUE(WaitForText("1/3"));
    Tap(">");
    EXPECT_TRUE(WaitForText("2/3"));
    EXPECT_TRUE(ShowsText("Log: line 9 \n"));
    TakePicture("debug-log-pages");
    Tap("<");
    Tap("<");
    EXPECT_TRUE(WaitForText("1/"));
    Tap("X");

    // The object trees of the actors, under their entities' names.
    Tap("角色物件樹");
    AwaitShown("LogNpc");
    const std::string name = Player::me()->npc->name;
    EXPECT_TRUE(ShowsText(name + "/")) << "the player's own actor is listed";
    TakePicture("debug-actor-tree");
    Tap("LogNpc/Close/Close");
    RunFrames(2);
    EXPECT_FALSE(IsShown("LogNpc"));

    // Where the server placed each entity.
    Tap("伺服器位置");
    RunFrames(2);
    const Ref<GameActor> actor = Player::me()->npc->actor;
    ASSERT_TRUE(actor->cube);
    EXPECT_TRUE(actor->cube->ActiveInHierarchy());

    // An error logged while errors are collected reaches the log as well.
    ExpectError("--BtnLogError--");
    Tap("記錄錯誤");
    EXPECT_THAT(MyDebug::mDebugLogList.Last(), HasSubstr("Error: --BtnLogError-- \n"));

    const Ref<SceneObject> drawnGrid = window->GridView().Shown();
    Tap("UIDebug/panel/BtnClose");
    EXPECT_TRUE(WaitUntilGone("除錯工具"));
    EXPECT_FALSE(drawnGrid) << "the grid goes with the window";
}

JOURNEY(DebugWindowJourney, DebugWindowIsForDevelopersOnly) {
    // The shipped edition sets nothing: the sign over the settings window opens nothing, yet the log is kept, and
    // the overlay's log that an earlier client kept among the preferences goes.
    PlayEarlierRun([&] {
        StartClient();
        Preferences::SetString(MyDebug::kSavedLogKey, "an earlier run's log");
        Preferences::Save();
    });
    EnterWorld();
    EXPECT_FALSE(Preferences::Has(MyDebug::kSavedLogKey));
    AwaitShown("joystick");
    EXPECT_FALSE(MyDebug::Instance()) << "no overlay without the developers' switch";
    Tap("設定");
    AwaitShown("系統設定");
    DrawStar();
    RunSeconds(1);
    EXPECT_FALSE(UIManager::Instance().IsOpen("UIDebug"));
    EXPECT_FALSE(IsShown("除錯工具"));
    LogCapture kept;
    Log::Info("still logged");
    EXPECT_THAT(kept.Take(LogLevel::Info), Contains("still logged"));
}
