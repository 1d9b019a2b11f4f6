#include <fmt/format.h>

#include "app/role/ChooseRoleStage.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/lighting/Light.h"
#include "engine/scene/Scene.h"
#include "map/LevelManager.h"
#include "map/MapManager.h"
#include "sandbox/features/Weather.h"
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

/// What the login scene looks like apart from what moves in it: its air, its sky and its lights.
std::string LookOfTheScene() {
    const RenderSettings& air = RenderSettings::Current();
    const auto text = [](Color color) { return fmt::format("{:.3f} {:.3f} {:.3f}", color.r, color.g, color.b); };
    std::string look = fmt::format("fog {} {} from {:.1f} to {:.1f}; ambient {} and {}; sky {}", air.fog,
                                   text(air.fogColor), air.fogStart, air.fogEnd, text(air.ambientSky),
                                   text(air.ambientGround), air.sky ? text(air.sky->MainColor()) : "none");
    for (const Ref<Light>& light : Light::All())
        if (light && light->IsActiveAndEnabled())
            look += fmt::format("; light {} of {:.3f}", text(light->color), light->intensity);
    return look;
}

JOURNEY(TravelTest, TheLoginSceneLooksAfterAVisitToTheWorldAsItLookedAtTheStart) {
    ReachLoginWindow();
    RunSeconds(1);
    const std::string atTheStart = LookOfTheScene();
    // Left from the forest's fair weather and from the village's rain while it falls.
    for (const bool inTheRain : {false, true}) {
        EnterWorld();
        if (inTheRain) {
            sandbox::SetWeather(servers.game, "Overcast");
            RunSeconds(6);
        } else {
            servers.game.EnterMap(servers.game.Newest(), 2, 38 * 128, 18 * 128);
            AwaitMap(2);
            RunSeconds(1);
        }
        LeaveBy("返回登入", "LoginState");
        Await("the login scene", [] { return Scene::Active()->Name() == "Login"; });
        AwaitShown("進入遊戲");
        RunSeconds(5);
        EXPECT_EQ(LookOfTheScene(), atTheStart) << (inTheRain ? "after the rain" : "after the forest");
        sandbox::SetWeather(servers.game, "");
    }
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
