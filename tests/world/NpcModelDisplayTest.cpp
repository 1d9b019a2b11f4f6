/*
 * Checks the display that shows an entity's own actor in a portrait by moving it to a separate
 * layer and hanging a camera on it. LookAtNpc takes over an entity and gives back the previous
 * one, and Close gives back the last. The tests compare layers, facing, camera parent and render
 * target before and after, as anything not restored would stay with an actor still in the world.
 */
#include "actors/GameActor.h"
#include "core/defines/TagsLayers.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "support/game/WorldTest.h"
#include "ui/UIManager.h"
#include "widgets/WidgetTexture.h"
#include "world/npc/NpcModelDisplayOnUI.h"

namespace {

class NpcModelDisplay : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        UIManager::Instance().UICamera = uiCamera = SceneObject::Create("UICamera")->AddComponent<Camera>();
        UIManager::Instance().MeshCamera = SceneObject::Create("MeshCamera")->AddComponent<Camera>();
        display = SceneObject::Create("Dialog")->AddComponent<NpcModelDisplayOnUI>();
        display->PortraitTex = SceneObject::Create("Portrait", display->Owner())->AddComponent<WidgetTexture>();
        world->AddOwnPlayer();
        elder = world->Add(20, Breed::Elder, kSquare + Vector2(2, 0));
        bandit = world->Add(21, Breed::Bandit, kSquare + Vector2(-2, 0));
    }

    // Rounding lets a turn that ends a little off compare equal to a whole axis.
    static Vector3 Facing(const Ref<Npc>& npc) { return glm::round(npc->GetDirection() * kForward); }

    Ref<Camera> uiCamera;
    Ref<NpcModelDisplayOnUI> display;
    Ref<Npc> elder, bandit;
};

TEST_F(NpcModelDisplay, ShowsOneEntityAtATimeAndPutsEverythingBack) {
    const int32_t layer = elder->actor->GetLayer();
    display->LookAtNpc(elder);
    // The repeated call must not record UIMesh as the layer to return to, which the layer check
    // after the switch would reveal.
    display->LookAtNpc(elder);
    EXPECT_EQ(elder->actor->GetLayer(), TagsLayers::UIMesh);
    EXPECT_FALSE(uiCamera->IsActiveAndEnabled());

    display->LookAtNpc(static_cast<int32_t>(Breed::Bandit));
    RunSeconds(0.2);
    const Ref<Camera> camera = display->ModelCamera;
    EXPECT_EQ(elder->actor->GetLayer(), layer);
    // Standing east and west of the own player, both look towards it, the elder even after the
    // display has moved on.
    EXPECT_EQ(std::pair(Facing(elder), Facing(bandit)), std::pair(-kRight, kRight));
    EXPECT_EQ(camera->Owner()->Parent(), bandit->actor->Owner());
    EXPECT_EQ(camera->GetTransform()->LocalPosition(), Vector3(0, 1.5f, 1));
    ASSERT_TRUE(camera->target);
    EXPECT_EQ(display->PortraitTex->MainTexture(), camera->target);

    display->Close();
    RunSeconds(0.2);
    EXPECT_EQ(bandit->actor->GetLayer(), layer);
    EXPECT_EQ(std::pair(Facing(elder), Facing(bandit)), std::pair(-kForward, -kForward));
    EXPECT_EQ(camera->Owner()->Parent(), display->Owner());
    EXPECT_FALSE(camera->target);
    EXPECT_TRUE(uiCamera->IsActiveAndEnabled());
}

TEST_F(NpcModelDisplay, BearsAnEntityThatLeavesWhileItIsShown) {
    // Holds the actor itself, to look at its layer once its entity is removed.
    const Ref<GameActor> actor = elder->actor;
    display->LookAtNpc(elder);
    npcs.Remove(20);
    display->LookAtNpc(999);
    display->Close();
    EXPECT_NE(actor->GetLayer(), TagsLayers::UIMesh) << "the actor's next user would be invisible";
    EXPECT_EQ(display->ModelCamera->Owner()->Parent(), display->Owner());
}

}  // namespace
