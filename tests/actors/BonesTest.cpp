/*
 * Checks the bones that are moved by code on top of the animation: a head that turns toward a
 * target, and spring chains for hair and tails. The head is first driven by itself, frame by
 * frame, to measure its speed and limits, and then as part of a loaded figure. The chains are
 * tested through the layer of their actor, which decides whether they swing.
 */
#include "actors/bones/FakeHeadIKBone.h"
#include "actors/bones/SpringBoneControl.h"
#include "core/defines/TagsLayers.h"
#include "engine/animation/SpringBone.h"
#include "support/engine/SceneTest.h"
#include "support/game/ActorStage.h"

namespace {

/// A head that faces forward, and is posed afresh in each frame.
class HeadLook : public SceneTest {
protected:
    HeadLook() {
        head.bone = SceneObject::Create("Head")->GetTransform();
        head.target = SceneObject::Create("Target")->GetTransform();
    }

    /// Gives how far the head is turned after that time.
    float LookAt(Vector3 angles, double seconds) {
        head.target->SetPosition(FromEuler(angles) * kForward * 5.0f - kUp * 0.1f);
        // The time is turned into whole frames, rounded to the nearest.
        for (int64_t frame = std::lround(seconds / kFrameSeconds); frame > 0; --frame) {
            RunFrames();
            // The pose is reset before each turn, as an animation would do, so the head has to
            // remember its own progress and cannot read it back from the bone.
            head.bone->SetEulerAngles({0, -90, -90});
            head.RotateTowardTarget();
        }
        return Angle(head.mTransformAxis(), kForward);
    }

    FakeHeadIKBone head;
};

TEST_F(HeadLook, FollowsWithinItsConeAtItsSpeed) {
    // Half a second gives 15 degrees, which is a speed of 30 degrees a second.
    EXPECT_NEAR(LookAt({0, 40, 0}, 0.5), 15, 0.2);
    // The head stops 10 degrees short of its target: 40 gives 30, and 9 gives no turn. At 65 it is
    // held at 50, and at 75 the target is given up and the head returns to the front. The cases
    // share one head, so each starts from the turn before it; 2 seconds suffice even for the way
    // back from 50 to 0.
    for (const auto& [angle, turn] : {std::pair{40.0f, 30}, {65, 50}, {75, 0}, {-30, 20}, {9, 0}}) {
        EXPECT_NEAR(LookAt({0, angle, 0}, 2), turn, 0.2) << angle;
        EXPECT_EQ(head.inRecover, angle == 75);
    }
    LookAt({-30, 45, 0}, 3);
    EXPECT_NEAR(Angle(head.bone->Forward(), kUp), 90, 5) << "the ears are nearly level";

    // The same 75 degrees that set `inRecover` above leave it clear when the return is forced.
    head.forceRecover = true;
    EXPECT_NEAR(LookAt({0, 75, 0}, 2), 0, 0.2);
    EXPECT_FALSE(head.inRecover);
}

using SampleBones = WithActors<WindowlessTest>;

TEST_F(SampleBones, AStandingFigureLooksAtItsTarget) {
    const Ref<GameActor> actor = LoadFigure(ActorDefine::CreatePlayerActorDesc(0, 1));
    Wear(actor, ePlayerActorEquipPart::Helm, "MaleHead001");
    Await(actor->mainMesh());
    const Ref<Transform> face = actor->mainMesh()->GetBone("Face");
    const Ref<Transform> target = SceneObject::Create("Target")->GetTransform();
    // Equal offsets in x and z put the target 45 degrees to the side, and the 10 degrees that the
    // head stops short leave 35.
    target->SetPosition(face->Position() + Vector3(5, 0, 5));
    actor->mainMesh()->SetHeadBoneLookTarget(target);
    RunSeconds(2);
    EXPECT_NEAR(face->EulerAngles().y, 35, 4);
    actor->Run();
    RunSeconds(2);
    // `DeltaAngle` is needed because a small turn to the left may read as nearly 360.
    EXPECT_NEAR(DeltaAngle(0, face->EulerAngles().y), 0, 4);
}

TEST_F(SampleBones, ChainsSwingOnlyInWindowsAndByTheirMaterial) {
    const Ref<GameActor> actor = LoadFigure(ActorDefine::CreatePlayerActorDesc(1, 1));
    const Ref<AvatarMesh> body = actor->mainMesh();
    const auto springs = [&] { return actor->Owner()->GetComponentsInChildren<SpringBone>(); };
    actor->Owner()->GetComponentInChildren<SpringBoneControl>()->Init();
    EXPECT_TRUE(springs().IsEmpty());

    // A rigid hair bone turns along with the face and keeps the angle at 0, whereas a springing
    // one is still behind after a single frame.
    const auto swingOfATurn = [&] {
        actor->cachedTransform()->Rotate({0, 40, 0});
        RunFrames();
        return Angle(body->GetBone("Bone050")->Rotation(), body->GetBone("Face")->Rotation());
    };
    actor->SetLayer(TagsLayers::UI);
    Wear(actor, ePlayerActorEquipPart::Headdress, "FemaleHair002");
    actor->CreateMesh(Actor::eMeshType::RideMesh, "actorskeleton/mount/horse001", "Horse001");
    // Both meshes must have arrived before `SetSpringBone`, since one chain is in the hair and the
    // other on the horse.
    Await(body);
    Await(actor->rideMesh());
    body->SetSpringBone();
    ASSERT_EQ(springs().Count(), 2);
    EXPECT_EQ(springs()[0]->elasticity, 0.15f) << "hair, by its name";
    EXPECT_EQ(springs()[1]->stiffness, 0.4f) << "a tail, by the template";
    EXPECT_GT(swingOfATurn(), 10);

    actor->SetLayer(TagsLayers::Player);
    body->SetSpringBone();
    EXPECT_NEAR(swingOfATurn(), 0, 0.2);
}

}  // namespace
