/*
 * Moves or weighs down a chain of two bones and measures where its tip ends up relative to its
 * root, so that the root's own travel drops out. The spring works as frames run, so each change is
 * followed by frames before the chain is measured, except where the pose must return at once.
 */
#include "engine/animation/SpringBone.h"

#include "support/engine/Near.h"
#include "support/engine/SceneTest.h"

namespace {

/// A chain of two bones, each half a unit long, that points forward.
class SpringBoneTest : public SceneTest {
protected:
    SpringBoneTest() {
        middle->SetLocalPosition(kForward * 0.5f);
        tip->SetLocalPosition(kForward * 0.5f);
        spring->root = root;
    }

    Vector3 Reach() const { return tip->Position() - root->Position(); }

    // The speed is 2 units a second at any frame length: 1/30 of a second gives 30 steps of 2/30.
    // Rounding keeps an inexact quotient from losing a frame.
    void MoveRight(double seconds, double frameSeconds = kFrameSeconds) {
        for (int64_t frame = std::lround(seconds / frameSeconds); frame > 0; --frame) {
            root->SetPosition(root->Position() + kRight * static_cast<float>(2 * frameSeconds));
            RunFrames(1, frameSeconds);
        }
    }

    // Each initialiser uses the transform declared before it, so the order of these members
    // matters.
    const Ref<Transform> root = SceneObject::Create("Root")->GetTransform();
    const Ref<Transform> middle = SceneObject::Create("Middle", root->Owner())->GetTransform();
    const Ref<Transform> tip = SceneObject::Create("Tip", middle->Owner())->GetTransform();
    const Ref<SpringBone> spring = root->Owner()->AddComponent<SpringBone>();
};

TEST_F(SpringBoneTest, TrailsSwingsBackAndSettlesAtAnyFrameRate) {
    spring->damping = 0.25f;
    std::vector<float> lags;
    for (const double frameSeconds : {1.0 / 30, 1.0 / 120}) {
        RunFrames();
        MoveRight(1, frameSeconds);
        lags.push_back(Reach().x);
        EXPECT_NEAR(glm::distance(middle->Position(), tip->Position()), 0.5f, 1e-4);
        float furthest = 0;
        // Only a chain that swings past its rest pose brings x above zero after the move to the
        // right.
        for (int32_t frame = 0; frame < 150; ++frame, RunFrames()) furthest = std::max(furthest, Reach().x);
        EXPECT_GT(furthest, 0.02f);
        EXPECT_THAT(Reach(), IsNear(kForward, 0.001));
    }
    EXPECT_LT(lags[0], -0.04f);
    EXPECT_NEAR(lags[0], lags[1], 0.015f);
}

TEST_F(SpringBoneTest, FullInertiaAndJumpsTakeTheChainAlong) {
    RunFrames();
    root->SetPosition(kUp * 500.0f);
    RunFrames();
    EXPECT_THAT(Reach(), IsNear(kForward, 0.001));
    spring->inertia = 1;
    MoveRight(0.2);
    EXPECT_THAT(Reach(), IsNear(kForward, 0.001));
}

TEST_F(SpringBoneTest, HangsAsFarAsStiffnessAllowsAndGivesThePoseBack) {
    spring->gravity = -kUp;
    spring->elasticity = 0;
    // Each bone may bend 30 degrees from its parent here, so the second hangs at 30 + 30 = 60.
    spring->stiffness = 2.0f / 3;
    RunSeconds(3);
    EXPECT_NEAR(Angle(root->Forward(), kForward), 30, 0.5);
    EXPECT_NEAR(Angle(middle->Forward(), kForward), 60, 0.5);
    // No frame runs after this: disabling itself must restore the pose.
    spring->SetEnabled(false);
    EXPECT_THAT(Reach(), IsNear(kForward, 1e-5));
}

}  // namespace
