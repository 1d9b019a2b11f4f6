/*
 * Checks a window component that films an NPC where it stands in the world. While one is shown,
 * its actor is on the UI mesh layer, the model camera hangs under it, the UI camera is off and the
 * main camera's far clip is 1. The tests call LookAtNpc with an NPC or a breed number, then
 * compare this state after a switch, a lookup that finds nothing, and Close.
 */
#include "actors/GameActor.h"
#include "core/defines/TagsLayers.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "map/camera/GameCameraMgr.h"
#include "support/game/WorldTest.h"
#include "tasks/windows/MultipleTaskModelDisplay.h"
#include "ui/UIManager.h"

namespace {

class MultipleTaskModelDisplayTest : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        // UIManager and the fixture hold the same camera, so a test can watch it go off and on.
        UIManager::Instance().UICamera = uiCamera = SceneObject::Create("UICamera")->AddComponent<Camera>();
        const Ref<SceneObject> mainObject = SceneObject::Create("Main");
        mainObject->SetTag(std::string(Camera::kMainTag));
        main = mainObject->AddComponent<Camera>();
        display = SceneObject::Create("TaskWindow")->AddComponent<MultipleTaskModelDisplay>();
        world->AddOwnPlayer();
        elder = world->Add(20, Breed::Elder, kSquare + Vector2(2, 0));
        bandit = world->Add(21, Breed::Bandit, kSquare + Vector2(-2, 0));
    }

    /// Where the camera stands above an actor without a pose of its own.
    static Vector3 Above(const Ref<Npc>& npc) {
        // A capsule of height 2 gives y = 1.5, half a unit below its top.
        const Ref<CapsuleCollider> capsule = npc->actor->Owner()->GetComponent<CapsuleCollider>();
        return Vector3(0, capsule ? capsule->Height() - 0.5f : 1.5f, 1);
    }

    Ref<Camera> uiCamera, main;
    Ref<MultipleTaskModelDisplay> display;
    Ref<Npc> elder, bandit;
};

}  // namespace

TEST_F(MultipleTaskModelDisplayTest, FilmsOneNpcAtATimeAndPutsEverythingBackOnClose) {
    // Read before the first look, and later compared with the bandit too, so both NPCs must start
    // on the same layer.
    const int32_t layer = elder->actor->GetLayer();
    display->LookAtNpc(elder);
    // Looking twice must not save UIMesh as the layer to restore; the elder's check after the
    // switch would fail.
    display->LookAtNpc(elder);
    const Ref<Camera> camera = display->ModelCamera;
    ASSERT_TRUE(camera);
    EXPECT_EQ(elder->actor->GetLayer(), TagsLayers::UIMesh);
    EXPECT_EQ(camera->cullingMask, LayerMasks::UIMesh);
    EXPECT_EQ(camera->Owner()->Parent(), elder->actor->Owner());
    EXPECT_EQ(camera->GetTransform()->LocalPosition(), Above(elder));
    // The camera stands one unit along the actor's z, so half a turn makes it face the actor.
    EXPECT_NEAR(camera->GetTransform()->LocalEulerAngles().y, 180, 0.01f);
    EXPECT_FALSE(uiCamera->IsActiveAndEnabled());
    EXPECT_EQ(main->farClip, 1);

    display->LookAtNpc(static_cast<int32_t>(Breed::Bandit));
    EXPECT_EQ(elder->actor->GetLayer(), layer);
    EXPECT_EQ(bandit->actor->GetLayer(), TagsLayers::UIMesh);
    EXPECT_EQ(camera->Owner()->Parent(), bandit->actor->Owner());

    display->Close();
    EXPECT_EQ(bandit->actor->GetLayer(), layer);
    EXPECT_FALSE(camera->Owner()->Active());
    // The camera goes back under the display, so it no longer hangs on an NPC's object.
    EXPECT_EQ(camera->Owner()->Parent(), display->Owner());
    EXPECT_TRUE(uiCamera->IsActiveAndEnabled());
    EXPECT_EQ(main->farClip, GameCameraMgr::Instance().GetCurCullDistance());
}

TEST_F(MultipleTaskModelDisplayTest, ATemplateWithNoNpcInTheWorldKeepsTheCameraReadyUntilClose) {
    display->LookAtNpc(elder);
    // No NPC of the fixture has this number. The elder is still released, but the window stays in
    // its filming state.
    display->LookAtNpc(9999);
    EXPECT_FALSE(display->mLookAtNpc.Lock());
    EXPECT_NE(elder->actor->GetLayer(), TagsLayers::UIMesh);
    EXPECT_TRUE(display->ModelCamera->Owner()->Active());
    EXPECT_FALSE(uiCamera->IsActiveAndEnabled());
    display->Close();
    EXPECT_TRUE(uiCamera->IsActiveAndEnabled());
}
