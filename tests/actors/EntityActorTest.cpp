/*
 * Covers what an actor takes from the entity it belongs to: the cart that goes with its owner, the
 * scale of the shadow plate and the marker of the reported position. The tests add entities to the
 * world, change the data of those entities and then look at the scene objects of their actors.
 */
#include "actors/AvatarMesh.h"
#include "actors/GameActorManager.h"
#include "engine/animation/Animator.h"
#include "support/engine/Near.h"
#include "support/game/WorldTest.h"
#include "world/npc/NpcTemplate.h"

namespace {

/// What an actor does only with an entity behind it.
using EntityActorTest = WorldTest;

TEST_F(EntityActorTest, ACartFollowsOnlyWhileItsOwnerEscorts) {
    const Ref<Npc> owner = world->AddPlayer(11, kSquare);
    const Ref<Transform> cart = world->Add(12, Breed::Boar, kSquare + Vector2(3, 0))->actor->cachedTransform();
    owner->SetBiaoCheData({.CallBiaoCheId = 12, .BiaoCheState = 1});
    owner->actor->FaceTo({50, 0, 36});
    RunTicks();
    const Vector3 place = owner->actor->cachedTransform()->Position();
    // The cart began 3 units away, and now has the place of its owner as well as his direction.
    EXPECT_THAT(cart->Position(), IsNear(place, 0.001));
    EXPECT_THAT(cart->Forward(), IsNear(kRight, 0.001));

    // The owner still names the cart, but the state falls back to its default. When he moves on,
    // the cart must stay where it was.
    owner->SetBiaoCheData({.CallBiaoCheId = 12});
    owner->actor->SetPosition({44, 0, 36});
    RunFrames();
    EXPECT_THAT(Flattened(cart->Position()), IsNear(Flattened(place), 0.001));
}

TEST_F(EntityActorTest, TheTemplateSizesOrHidesTheShadowPlate) {
    const Ref<Npc> boar = world->Add(12, Breed::Boar, kSquare);
    const auto plateAt = [&](float scale) {
        boar->templateData->nShadowScale = scale;
        boar->actor->SetShadowLevel(Underlying(Actor::eShadowLevel::Middle));
        return boar->actor->Owner()->Find("Shadow");
    };
    const Ref<SceneObject> plate = plateAt(1.5f);
    EXPECT_EQ(plate->GetTransform()->LocalScale(), Vector3(1.5f));
    // Zero hides the plate, 2 shows it again and NaN hides it, since NaN > 0 is false. The plate
    // must be the same object throughout, not a new one for each call.
    for (const float scale : {0.0f, 2.0f, NAN}) {
        EXPECT_EQ(plateAt(scale), plate);
        EXPECT_EQ(plate->Active(), scale > 0) << scale;
    }
}

TEST_F(EntityActorTest, TheServerMarkerFollowsTheReportsAndHidesWithItsActor) {
    const Ref<Npc> boar = world->Add(12, Breed::Boar, kSquare);
    const Ref<GameActor> actor = boar->actor;
    actor->ShowCube();
    EXPECT_TRUE(actor->cube->ActiveInHierarchy());
    const Vector3 marker = boar->SetServerPos(Vector3(3, 50, 4));
    EXPECT_EQ(actor->cube->GetTransform()->Position(), marker);
    // The reported height of 50 is dropped in favour of the boar's own; x and z are taken as
    // reported.
    EXPECT_EQ(marker, Vector3(3, boar->GetPosition().y, 4));
    npcs.Remove(12);
    EXPECT_FALSE(actor->cube->Active());
}

}  // namespace
