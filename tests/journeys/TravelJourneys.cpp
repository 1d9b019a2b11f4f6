#include "app/role/ChooseRoleStage.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/scene/Scene.h"
#include "map/LevelManager.h"
#include "map/MapManager.h"
#include "support/game/PlayTest.h"
#include "ui/UIManager.h"
#include "world/npc/Npc.h"
#include "world/player/Player.h"

namespace {

class TravelTest : public PlayTest {
protected:
    void LeaveBy(std::string_view button, std::string_view state) {
        const int32_t connections = servers.game.ConnectionCount();
        Tap("設定");
        AwaitShown(button);
        Tap(button);
        AwaitState(state);
        // The server closes the connection when asked to, and that is no loss to make good.
        RunSeconds(1);
        EXPECT_FALSE(ShowsText("連線中斷")) << "after " << button;
        EXPECT_EQ(servers.game.ConnectionCount(), connections) << "after " << button;
    }

    /// The player stands there, in the middle of the screen and under the main window.
    void ExpectStandingAt(std::string_view scene, Vector2 place) {
        RunSeconds(1);
        EXPECT_EQ(Scene::Active()->Name(), scene);
        const Vector3 position = Player::me()->npc->GetPosition();
        EXPECT_LT(glm::distance(Vector2(position.x, position.z), place), 0.5f);
        EXPECT_LT(glm::distance(Vector2(Camera::Main()->WorldToViewportPoint(position + kUp)), Vector2(0.5f)), 0.1f);
        EXPECT_TRUE(UIManager::Instance().IsOpen("UIMain"));
    }
};

JOURNEY(TravelTest, Leave) {
    EnterWorld();

    LeaveBy("切換角色", "ChooseRoleState");
    ReachRoleWindow();
    EXPECT_EQ(LevelManager::Instance().currentMapId, 0);
    EXPECT_FALSE(IsShown("系統設定"));
    EnterWorld();
    EXPECT_FALSE(ChooseRoleStage::Instance());
    ExpectStandingAt("Village", {40, 36});

    LeaveBy("返回登入", "LoginState");
    Await("the login scene", [] { return Scene::Active()->Name() == "Login"; });
    EnterWorld();
    ExpectStandingAt("Village", {40, 36});
}

JOURNEY(TravelTest, TheLoginSceneCostsAfterAVisitToTheWorldWhatItCostAtTheStart) {
    // What a drawn frame of the login scene takes once its scenery has stood still for a few frames: the most of
    // several, as its figures walk in and out of view.
    const auto drawing = [&] {
        constexpr int32_t kSettlingFrames = 3, kFrames = 10;
        DrawStatistics most;
        for (int32_t frame = 0; frame < kSettlingFrames + kFrames; ++frame) {
            RunFrames();
            Graphics::DrawFrame();
            if (frame < kSettlingFrames) continue;
            most.cameras = std::max(most.cameras, Graphics::Statistics().cameras);
            most.drawCalls = std::max(most.drawCalls, Graphics::Statistics().drawCalls);
        }
        return most;
    };
    ReachLoginWindow();
    const DrawStatistics atTheStart = drawing();
    EnterWorld();
    LeaveBy("返回登入", "LoginState");
    Await("the login scene", [] { return Scene::Active()->Name() == "Login"; });
    AwaitShown("進入遊戲");
    const DrawStatistics afterTheWorld = drawing();
    EXPECT_EQ(afterTheWorld.cameras, atTheStart.cameras);
    EXPECT_LE(afterTheWorld.drawCalls, atTheStart.drawCalls);
}

JOURNEY(TravelTest, TrapLink) {
    EnterWorld();
    const LevelManager& levels = LevelManager::Instance();
    for (const char* scene : {"Forest", "Village"}) {
        const MapTransInfo link = MapManager::Instance().GetMapTrans(levels.currentMapId)->Values().First();
        TakeTheGate();
        ExpectStandingAt(scene, {link.toPos.posX, link.toPos.posY});
        TakePicture(Format("trap-{0}", scene));
    }
}

}  // namespace
