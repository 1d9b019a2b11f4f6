/*
 * Runs the game's camera manager on a real camera rig and measures what the player would see:
 * distance, pitch, far clip, seen layers and the windows that zooming opens. The fixture brings
 * the manager singleton up on map 1 behind a target at (10, 0, 20) and lets the view come to rest.
 * Each test then changes one input, runs game time, and compares the camera with that resting
 * state of distance 9 and pitch 22. The last tests cover shakes and effects, which must give the
 * camera or object back as they found it.
 */
#include "app/SettingManager.h"
#include "core/Messenger.h"
#include "core/defines/GameEvents.h"
#include "core/defines/TagsLayers.h"
#include "engine/bundle/BuiltIn.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Instantiate.h"
#include "map/LevelManager.h"
#include "map/MapEvents.h"
#include "map/camera/CameraShake.h"
#include "map/camera/GameCameraMgr.h"
#include "map/camera/PlayCameraEffect.h"
#include "map/camera/RadialBlurEffect.h"
#include "map/camera/ShakeCamera.h"
#include "support/game/WindowTest.h"
#include "world/npc/Npc.h"
#include "world/player/Player.h"

namespace {

class GameCamera : public WindowTest {
protected:
    // The quality and map id are set before the manager starts, and the target is attached and
    // placed before the camera is adjusted to the map. The closing three seconds let the follow
    // movement settle, so that tests can compare with fixed numbers.
    void SetUp() override {
        WindowTest::SetUp();
        camera = Instantiate(BuiltIn::Load<SceneObject>("CameraRig/CameraRig"))->GetComponentInChildren<Camera>();
        settings.SetCameraQuality(0.5f);
        LevelManager::Instance().currentMapId = 1;
        manager.InitMgr();
        manager.OnLoginEnd();
        manager.AttachTarget(SceneObject::Create("Hero")->GetTransform());
        manager.Target()->SetPosition({10, 0, 20});
        manager.AjustCameraConfigByMap();
        RunSeconds(3);
    }

    // Measured to a point 1.4 above the target's feet, not to its position. The point is fixed, so
    // a test that moves the target can't use this.
    float Distance() const { return glm::distance(camera->GetTransform()->Position(), Vector3(10, 1.4f, 20)); }
    float Pitch() const { return camera->GetTransform()->EulerAngles().x; }

    GameCameraMgr& manager = GameCameraMgr::Instance();
    SettingManager& settings = SettingManager::Instance();
    Ref<Camera> camera;
};

TEST_F(GameCamera, FollowsTurnsAndLocks) {
    EXPECT_NEAR(Distance(), 9, 0.05f);
    EXPECT_NEAR(Pitch(), 22, 0.1f);

    // One drag of the stick both turns and tilts: pitch goes from 22 to 37 while the distance
    // doubles from 9 to 18.
    GameEvents::PlayerJoinStickEventCall(std::nullopt, {60, -10}, 100);
    RunSeconds(3);
    EXPECT_NEAR(camera->GetTransform()->EulerAngles().y, 90, 0.1f);
    EXPECT_NEAR(Pitch(), 37, 0.1f);
    EXPECT_NEAR(Distance(), 18, 0.05f);

    // The rounds build on each other: mode 1 pulls the camera to 40 degrees at 14, then mode 0 has
    // to bring it back from there to distance 9. The same tilt call is made in both.
    for (const auto& [mode, pitch, distance] : {std::tuple(1, 40, 14), {0, 7, 9}}) {
        settings.SetCameraLockMode(mode);
        manager.LogicUpdate();
        manager.TurnTiltAngleOff(10);
        RunSeconds(3);
        EXPECT_NEAR(Pitch(), pitch, 0.1f);
        EXPECT_NEAR(Distance(), distance, 0.05f);
    }
}

TEST_F(GameCamera, StaysInFrontOfWalls) {
    const Ref<SceneObject> wall = SceneObject::Create("Wall");
    wall->SetLayer(TagsLayers::Scene);
    // The wall stands between target and camera. Its centre is at z = 16 and it is 1 thick, so the
    // face towards the target is at 16.5; the camera is expected 0.3 in front of that, at 16.8.
    wall->GetTransform()->SetPosition({10, 0, 16});
    wall->AddComponent<BoxCollider>()->SetSize({20, 20, 1});
    RunFrames(2);
    EXPECT_NEAR(camera->GetTransform()->Position().z, 16.8f, 0.1f);
    wall->SetActive(false);
    RunSeconds(3);
    EXPECT_NEAR(Distance(), 9, 0.05f);
}

TEST_F(GameCamera, SeesAsFarAsQualityAndScriptAllow) {
    EXPECT_EQ(camera->farClip, 200);
    LevelManager::Instance().currentMapId = 2;
    // The last column holds the bits of layers 19, 20 and 21, lowest first. Tier 21 sees 20 and 21
    // but not 19, and reaches no farther than tier 20.
    for (const auto& [tier, far, layers] : {std::tuple(19, 120, 0b001), {20, 160, 0b010}, {21, 160, 0b110}}) {
        manager.SetCameraCullDistance(camera, tier);
        EXPECT_FLOAT_EQ(camera->farClip, far);
        EXPECT_EQ(camera->cullingMask >> 19 & 0b111, layers);
    }
}

TEST_F(GameCamera, ZoomingCloseOpensTheCloseUp) {
    Player::me()->npc = New<Npc>();
    // The order matters: 1.5 opens the window, so the round with 2 also shows that zooming out
    // closes it again. A distance of 0 does not count as close.
    for (const auto& [distance, isOpen] : {std::pair(1.5f, true), {2, false}, {0, false}}) {
        manager.SetLookDistance(distance);
        manager.LogicUpdate();
        SettleWindows();
        EXPECT_EQ(windows.IsOpen("UILspView"), isOpen) << distance;
    }
}

TEST_F(GameCamera, AShakeSwingsAndPasses) {
    const Ref<CameraShake> shake = camera->GetComponent<CameraShake>();
    // The two shakes differ in the last argument alone: with 0 there is no shake at all, with 0.4
    // it has passed when 0.5 seconds have run. At 0.1 seconds the camera is a full unit nearer, 8
    // instead of 9.
    shake->Shake(kForward, 1, 1, 0, 0);
    EXPECT_FALSE(shake->IsInShake());
    shake->Shake(kForward, 1, 1, 0, 0.4f);
    RunSeconds(0.1);
    EXPECT_NEAR(Distance(), 8, 0.05f);
    RunSeconds(0.4);
    EXPECT_NEAR(Distance(), 9, 0.05f);
}

TEST_F(GameCamera, AnObjectShakesInFadingCycles) {
    int32_t notices = 0;
    Messenger<>::AddListener(MessengerKeyDefine::Key_ShakeCameraOver, [&] { ++notices; });
    const auto shake = New<ShakeCamera>();
    shake->positionShake = {3, 0, 0};
    shake->cycleTime = 0.4f;
    shake->fCycleCount = 2.6f;
    SceneObject::Create("Bell")->Attach(shake);
    // Each round lasts one cycle of 0.4 seconds and looks a quarter of the way in, where the swing
    // peaks. A count of 2.6 behaves as three cycles, with the peak of 3 losing a third each time.
    for (const int32_t peak : {3, 2, 1}) {
        RunSeconds(0.1);
        EXPECT_NEAR(shake->GetTransform()->Position().x, peak, 0.01f);
        RunSeconds(0.3);
    }
    RunSeconds(1);
    EXPECT_EQ(shake->GetTransform()->Position(), Vector3());
    EXPECT_EQ(notices, 1);
}

TEST_F(GameCamera, AnEffectLeavesTheCameraAsItWas) {
    for (const bool wasEnabled : {true, false}) {
        camera->SetEnabled(wasEnabled);
        const auto effect = New<PlayCameraEffect>();
        effect->mCamera = camera;
        effect->mDestroyTime = 1;
        SceneObject::Create("Blast")->Attach(effect);
        // Checked before a frame runs: attaching the effect switches on both the camera and its
        // blur, even when the camera was off.
        EXPECT_TRUE(camera->Enabled() && camera->GetComponent<RadialBlurEffect>()->Enabled());
        camera->Render();
        RunSeconds(1.1);
        EXPECT_FALSE(camera->GetComponent<RadialBlurEffect>()->Enabled());
        EXPECT_EQ(camera->Enabled(), wasEnabled);
    }
}

}  // namespace
