/*
 * Checks actors from the names of their bundles to moving, posing, riding and dressing them in a
 * scene. Bare gives a figure without a skeleton, enough for movement, while LoadFigure gives one
 * whose model can be asked for poses and bones. Many orders take effect in a later frame or after
 * a load, so the tests run frames or Await a mesh between an order and its check. Idle actors and
 * mask objects are kept by the shared GameActorManager, and some tests look there for what an
 * actor leaves behind.
 */
#include "actors/CharacterRelation.h"
#include "core/managers/GameManagers.h"
#include "engine/animation/Animator.h"
#include "engine/navigation/NavigationAgent.h"
#include "support/engine/Near.h"
#include "support/game/ActorStage.h"
#include "world/npc/Npc.h"

namespace {

using Part = ePlayerActorEquipPart;
using Slot = Actor::eMeshType;

class ActorTest : public WithActors<WindowlessTest> {
protected:
    static Vector3 At(const Ref<Actor>& actor) { return actor->cachedTransform()->Position(); }

    Ref<GameActor> Bare(float speed = 0) {
        const Ref<GameActor> actor = SpawnFigure({.moveSpeed = speed}, kSquare);
        RunFrames();
        return actor;
    }

    std::string StateAfterAFrame(const Ref<Actor>& actor) {
        RunFrames();
        return actor->mainMesh()->GetAnimator()->CurrentState().name;
    }

    const ActorDesc bandit = ActorDefine::CreateNpcActorDesc("Bandit");
};

TEST(ActorDefine, NamesBundles) {
    const auto named = [](const ActorDesc& desc) { return desc.skeletonBuddle + " " + desc.skeletonName; };
    // Wings of quality 20 come from the low bundles, those of 21 from the full ones. A first
    // argument of 0 gives the male folder, 1 and 2 the female one. With both the third argument
    // and a ride suffix set, the hug skeleton wins. Bundle paths are in lower case, while skeleton
    // names keep their capitals.
    const std::pair<std::string, std::string> cases[] = {
        {ActorDefine::GetPlayerEquipmentBundleNameByQuality(Part::Back, "Wing01", 20),
         "actorskeleton/wings_low/wing01"},
        {ActorDefine::GetPlayerEquipmentBundleNameByQuality(Part::Back, "Wing01", 21), "actorskeleton/wings/wing01"},
        {ActorDefine::GetPlayerEquipmentBundleNameByQuality(Part::Pants, "Lip", 0), "textures/makeup/lip"},
        {ActorDefine::GetPlayerEquipmentBundleNameByQuality(Part::Foot, "Boot", 0), "actormesh/player_low/boot"},
        {ActorDefine::GetPlayerEquipmentBundleNameOnUI(Part::Body, "Body01"), "actormesh/player_ui/body01"},
        {ActorDefine::GetPlayerEquipmentBundleNameOnUI(Part::Mask, "M1"), "actorskeleton/mask/m1"},
        {named(ActorDefine::CreatePlayerActorDesc(2, 3)), "actorskeleton/female/class3 Class3"},
        {named(ActorDefine::CreatePlayerActorDesc(0, 1, false, false, true, "Ride")),
         "actorskeleton/male/class1_ride Class1_Ride"},
        {named(ActorDefine::CreatePlayerActorDesc(0, 1, true, false, true, "Ride")),
         "actorskeleton/male/classhugobj ClassHugObj"},
        {named(ActorDefine::CreateShowPlayerActorDesc(1, 4)), "actorskeleton/female/classshow4 ClassShow4"},
        {named(ActorDefine::CreatePetActorDesc("Boar")), "actorskeleton/pets/boar Boar"},
    };
    for (const auto& [made, wanted] : cases) EXPECT_EQ(made, wanted);
}

TEST(CharacterRelation, MatchesWordsExactly) {
    using enum CharacterRelation::RelationType;
    EXPECT_EQ(CharacterRelation::Instance().ParseCharacterRelation("Hostile"), Hostile);
    EXPECT_EQ(CharacterRelation::Instance().ParseCharacterRelation("hostile"), Unknown);
}

TEST(ActorParametersByType, KeepsTheOrderOfFirstSettingUntilCleared) {
    using Param = eActorAnimatorParam;
    ActorParametersByType parameters;
    const auto walked = [&] {
        std::vector<std::pair<Param, float>> seen;
        parameters.ForEach([&](Param param, const ActorAnimatorParam& parameter) {
            // -1 marks a parameter that holds no float, such as the trigger Run, so that one list
            // can show both order and values.
            seen.emplace_back(param,
                              std::holds_alternative<float>(parameter.data) ? std::get<float>(parameter.data) : -1.0f);
        });
        return seen;
    };
    EXPECT_EQ(parameters.Find(Param::Speed), nullptr);
    parameters.Set(Param::Speed, {AnimatorParameterType::Float, 1.0f});
    parameters.Set(Param::Run, {AnimatorParameterType::Trigger, true});
    parameters.Set(Param::AttackSpeed, {AnimatorParameterType::Float, 2.0f});
    // Setting one again changes its value, not its place.
    parameters.Set(Param::Speed, {AnimatorParameterType::Float, 0.5f});
    EXPECT_EQ(walked(), (std::vector<std::pair<Param, float>>{
                            {Param::Speed, 0.5f}, {Param::Run, -1.0f}, {Param::AttackSpeed, 2.0f}}));
    EXPECT_EQ(parameters.Count(), 3);
    ASSERT_NE(parameters.Find(Param::Run), nullptr);
    EXPECT_EQ(parameters.Find(Param::Run)->type, AnimatorParameterType::Trigger);

    // A walk keeps to those that it began with.
    int32_t visits = 0;
    parameters.ForEach([&](Param, ActorAnimatorParam&) {
        ++visits;
        parameters.Set(Param::Dead, {AnimatorParameterType::Trigger, true});
    });
    EXPECT_EQ(visits, 3);

    parameters.Clear();
    EXPECT_EQ(parameters.Count(), 0);
    EXPECT_EQ(parameters.Find(Param::Speed), nullptr);
    EXPECT_TRUE(walked().empty());
    parameters.Set(Param::AttackSpeed, {AnimatorParameterType::Float, 3.0f});
    parameters.Set(Param::Speed, {AnimatorParameterType::Float, 1.0f});
    EXPECT_EQ(walked(), (std::vector<std::pair<Param, float>>{{Param::AttackSpeed, 3.0f}, {Param::Speed, 1.0f}}));
}

TEST_F(ActorTest, PoolQueuesAnActorOnce) {
    const Ref<GameActorManager> pool = GameActorManager::Instance();
    EXPECT_EQ(pool->IdleCount(), 10);
    const Ref<GameActor> actor = Bare();
    const WeakRef<GameActor> watched = actor;
    actor->SetUserId(7);
    pool->Remove(actor);
    // A second Remove must not queue the actor again, or the pool could hand the same one to two
    // users.
    pool->Remove(actor);
    EXPECT_EQ(pool->IdleCount(), 10);
    EXPECT_EQ(actor->userId, 0u);
    // The weak reference is empty although the test still holds a Ref: going back to the pool ends
    // the actor for those who watch it.
    EXPECT_FALSE(watched);
    pool->ClearPool(3);
    EXPECT_EQ(pool->IdleCount(), 3);
}

TEST_F(ActorTest, ADestroyedActorLeavesNoMask) {
    const Ref<GameActor> masked = Bare(), unmasked = Bare();
    // A mask hangs under the manager's MaskRoot and not under its actor, so destroying the actor's
    // object does not take it along. One mask is still in its slot and the other is already
    // released; neither may be left over.
    for (const auto& actor : {masked, unmasked})
        actor->CreateMesh(Slot::MaskMesh, "actorskeleton/mask/mask001", "Mask001");
    unmasked->ReleaseMesh(Slot::MaskMesh);
    for (const auto& actor : {masked, unmasked}) DestroyNow(actor->Owner());
    RunFrames();
    EXPECT_TRUE(GameActorManager::Instance()->MaskRoot()->Children().IsEmpty());
}

TEST_F(ActorTest, WhatIsCarriedFollowsItsBoneAndPlaysTheLayerOfItsSex) {
    const Ref<GameActor> actor = LoadFigure(bandit);
    for (const int32_t sex : {1, 0}) {
        actor->CreateHugMesh(bandit.skeletonBuddle, bandit.skeletonName, sex, Vector3(1), "Back");
        Await(actor->hugMesh());
        EXPECT_EQ(actor->hugMesh()->GetAnimator()->LayerWeight(0), sex == 0 ? 1 : 0);
    }
    EXPECT_THAT(actor->hugMesh()->cachedTransform()->Position(),
                IsNear(actor->mainMesh()->GetBone("Back")->Position(), 1e-3));
}

TEST_F(ActorTest, StepsStraightAndEndsOnTheGoal) {
    const Ref<GameActor> actor = Bare(5);
    // The goal lies 9 above the square. Each full step still gains 0.1 along x, so height does not
    // count in it; at speed 5 that makes a frame of 0.02 seconds.
    actor->Move2Pos(kSquare + Vector3(0.25f, 9, 0));
    // The third step would reach 40.3 and is cut to the goal at 40.25, where the actor then stays.
    for (const float x : {40.1f, 40.2f, 40.25f, 40.25f}) {
        RunFrames();
        EXPECT_NEAR(At(actor).x, x, 1e-4);
    }
    EXPECT_THAT(actor->cachedTransform()->Forward(), IsNear(kRight, 1e-3));
}

TEST_F(ActorTest, ClearPathHoldsMovementUntilTheNextTick) {
    const Ref<GameActor> actor = Bare(5);
    RunSeconds(0.2);
    actor->ClearPath();
    actor->Dodge();
    actor->UpdateCurrentState();
    EXPECT_FLOAT_EQ(At(actor).z, kSquare.z);
    // The hold lasts while gameFrameCount is unchanged. Raising it by hand stands for the next
    // tick, and the same call then moves the actor 5 * 0.02 = 0.1.
    ++GameManagers::gameFrameCount;
    actor->UpdateCurrentState();
    EXPECT_NEAR(At(actor).z, kSquare.z + 0.1f, 1e-4);
}

TEST_F(ActorTest, SnapsToGroundThatIsInReach) {
    const Ref<GameActor> actor = Bare();
    actor->SetPosition(kSquare + kUp * 30.0f);
    EXPECT_THAT(At(actor), IsNear(kSquare, 0.2));
    actor->SetPosition({-300, 0, 0});
    EXPECT_EQ(At(actor), Vector3(-300, 0, 0));
    EXPECT_FALSE(actor->IsPathOver());
}

TEST_F(ActorTest, FloatsAndLandsWhenKilled) {
    const Ref<GameActor> actor = Bare();
    const float ground = At(actor).y;
    actor->Float(2);
    RunSeconds(1.2);
    // The actor hovers 3 above the ground although Float was given 2, so the argument is not the
    // height.
    EXPECT_FLOAT_EQ(At(actor).y, ground + 3);
    actor->Kill();
    // No frame runs after Kill: the call itself puts the actor back on the ground, leaves the
    // agent enabled and ends the current state.
    EXPECT_NEAR(At(actor).y, ground, 1e-5);
    EXPECT_TRUE(actor->navMeshAgent->Enabled());
    EXPECT_EQ(actor->currentState(), nullptr);

    actor->Float(0);
    RunFrames();
    EXPECT_NEAR(At(actor).y, ground, 1e-5);
}

TEST_F(ActorTest, StaysArmedForSixSeconds) {
    const Ref<GameActor> actor = LoadFigure(bandit);
    actor->MarkFightState(true);
    RunSeconds(5);
    // Stand chooses the armed or the unarmed pose when it is called, so it is called again once
    // time has passed: 5 seconds are within the six, 7 are not.
    actor->Stand();
    EXPECT_EQ(StateAfterAFrame(actor), "Stand");
    RunSeconds(2);
    actor->Stand();
    EXPECT_EQ(StateAfterAFrame(actor), "Standarmless");
}

TEST_F(ActorTest, TheServersFightStateArmsForGoodAndOnlyAChangeOfItDisarms) {
    const Ref<GameActor> actor = LoadFigure(bandit);
    const Ref<Npc> entity = New<Npc>();
    entity->actor = actor;
    const auto standing = [&] {
        actor->Stand();
        return StateAfterAFrame(actor);
    };
    // The server repeats the state in every report; a strike in peace still arms for a while.
    actor->MarkFightState(true);
    // This report brings no change of state, so it must not take away the arms that the strike has
    // just given.
    entity->SetFightState(NpcFightState::eNFS_PEACE);
    EXPECT_EQ(standing(), "Stand");
    entity->SetFightState(NpcFightState::eNFS_FIGHT);
    // Seven seconds outlast the six of a strike, so from here it is the server's state that keeps
    // the actor armed.
    RunSeconds(7);
    EXPECT_EQ(standing(), "Stand");
    entity->SetFightState(NpcFightState::eNFS_PEACE);
    EXPECT_EQ(standing(), "Standarmless");
}

TEST_F(ActorTest, LateMeshJoinsTheNewestPose) {
    const Ref<GameActor> actor = SpawnFigure(bandit, kSquare);
    actor->SetFloat(eActorAnimatorParam::AttackSpeed, 2);
    // The model has not been awaited yet. The float is handed over when the mesh arrives, while
    // the Skill trigger gives way to the later Kill.
    actor->SetTrigger("Skill");
    actor->Kill();
    Await(actor->mainMesh());
    EXPECT_EQ(StateAfterAFrame(actor), "Dead");
    EXPECT_EQ(actor->mainMesh()->GetAnimator()->GetFloat("AttackSpeed"), 2);
}

TEST_F(ActorTest, RidersSitOnTheirSeats) {
    const Ref<GameActor> driver = LoadFigure(bandit);
    const Ref<GameActor> passenger = LoadFigure(bandit, kSquare + kRight * 3.0f);
    driver->CreateMesh(Slot::RideMesh, "actorskeleton/mount/horse002", "Horse002", Vector3(1), "Seat");
    // Seat number 2 maps to the bone "Seat1", the driver's own being plain "Seat". The owner is
    // set before the mount is awaited, so the passenger has to find its bone once the mount is
    // there.
    passenger->SetMountOwner(driver, 2);
    Await(driver->rideMesh());
    const auto body = [](const Ref<Actor>& actor) { return actor->mainMesh()->cachedTransform(); };
    EXPECT_THAT(body(driver)->Position(), IsNear(driver->rideMesh()->GetBone("Seat")->Position(), 1e-3));
    EXPECT_THAT(body(passenger)->Position(), IsNear(driver->rideMesh()->GetBone("Seat1")->Position(), 1e-3));

    Ref<Transform> target;
    Vector3 offset;
    passenger->CalcCameraLookTarget(target, offset);
    EXPECT_EQ(target, driver->rideMesh()->cachedTransform());
    EXPECT_FLOAT_EQ(offset.y, body(driver)->LocalPosition().y / 2);

    // The two now own each other. The search for the bone through the owners must come to an end,
    // and either answer will do.
    driver->SetMountOwner(passenger, 1);
    EXPECT_THAT(driver->GetRideBoneName(), testing::AnyOf("Seat", "")) << "a ring of owners ends";
    passenger->SetMountOwner(nullptr, 0);
    EXPECT_EQ(body(passenger)->LocalPosition(), Vector3());
}

TEST_F(ActorTest, TheFlattenedShadowFollowsItsActorOntoEveryNewPart) {
    const Ref<GameActor> actor = LoadFigure(ActorDefine::CreatePlayerActorDesc(0, 1));
    actor->SetShadow(true, ShadowMode::Off);
    // The shadow learns in a frame where the actor was before its agent moved it in that frame.
    const auto shadowOf = [&](const std::string& part) {
        RunFrames(2);
        for (const Ref<SkinnedRenderer>& skin : ShownSkins(actor))
            if (skin->mesh->Name() == part) return skin->materials.Last();
        return Ref<Material>();
    };
    Wear(actor, Part::Body, "MaleBody001");
    Await(actor->mainMesh());
    EXPECT_EQ(shadowOf("MaleBody001")->GetVector("_WorldPos"), Vector4(At(actor), 0));

    actor->SetPosition(kSquare + kRight * 2.0f);
    EXPECT_EQ(shadowOf("MaleBody001")->GetVector("_WorldPos"), Vector4(At(actor), 0));
    // The actor stands still from here on, and its new parts must be told all the same.
    Wear(actor, Part::Helm, "MaleHead002");
    Await(actor->mainMesh());
    // This material came with the new part and has no position yet; sending one just when the
    // actor moves would leave it unset.
    const Ref<Material> head = shadowOf("MaleHead002");
    EXPECT_EQ(head->GetVector("_WorldPos"), Vector4(At(actor), 0));
    // The plane is its upward normal, with the height of the actor's ground in the fourth
    // component.
    EXPECT_EQ(head->GetVector("_ShadowPlane"), Vector4(kUp, At(actor).y));
}

TEST_F(ActorTest, SlotsReuseTheirMeshesAndParkThoseWithoutABone) {
    const Ref<GameActor> actor = LoadFigure(bandit);
    actor->SetVisable(false);
    actor->CreateMesh(Slot::WingMesh, "actorskeleton/wings/wings001", "Wings001", Vector3(1), "NoSuchBone");
    actor->CreateMesh(Slot::MaskMesh, "actorskeleton/mask/mask001", "Mask001", Vector3(1), "NoSuchBone");
    const Ref<AvatarMesh> wings = actor->wingMesh();
    Await(wings);
    EXPECT_EQ(ShownSkins(actor).Count(), 0);
    // Wings without their bone are put far out of sight, at a height of 10000, while a mask
    // without one stays at the actor's position under MaskRoot.
    EXPECT_NEAR(wings->cachedTransform()->Position().y, 10000, 0.01);
    EXPECT_EQ(actor->maskMesh()->cachedTransform()->Position(), At(actor));
    EXPECT_EQ(actor->maskMesh()->Owner()->Parent(), GameActorManager::Instance()->MaskRoot());

    EXPECT_TRUE(actor->ReleaseMesh(Slot::WingMesh));
    EXPECT_FALSE(actor->ReleaseMesh(Slot::WingMesh));
    EXPECT_FALSE(actor->ReleaseMesh(Slot::Num));
    actor->SetVisable(true);
    actor->CreateMesh(Slot::WingMesh, "actorskeleton/wings/wings001", "Wings001");
    // Releasing a slot keeps its AvatarMesh object, and the next CreateMesh fills it again, so the
    // reference taken earlier still holds.
    EXPECT_EQ(actor->wingMesh(), wings);
    Await(wings);
    EXPECT_EQ(ShownSkins(actor).Count(), 2);
}

}  // namespace
