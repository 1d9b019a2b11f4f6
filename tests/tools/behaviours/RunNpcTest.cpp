#include "tools/behaviours/RunNpc.h"

#include "engine/animation/Animator.h"
#include "engine/input/Input.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "support/engine/EngineTest.h"

namespace {

class RunNpcTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        hero->AddComponent<Animator>();
        hero->AddComponent<Rigidbody>();
        walker = hero->AddComponent<RunNpc>();
        RunFrames(1);
    }

    void Hold(Key key, bool down) {
        Input::Inject(InputEvent::KeyChange{key, down});
        RunFrames(1);
    }

    void PressMouseAt(Vector2 position) {
        Input::Inject(InputEvent::MouseMove{position});
        Input::Inject(InputEvent::MouseChange{MouseButton::Left, true});
        RunFrames(1);
    }

    Ref<SceneObject> hero = SceneObject::Create("Hero");
    Ref<RunNpc> walker;
};

TEST_F(RunNpcTest, MakesItsCameraAndHoldsTheBodyUpright) {
    ASSERT_TRUE(walker->mMainCamera);
    EXPECT_EQ(walker->mMainCamera->Owner()->Name(), "MainCamera");
    EXPECT_EQ(walker->mMainCamera->Owner()->Tag(), Camera::kMainTag);
    EXPECT_EQ(walker->mMainCamera->fieldOfView, 60);
    EXPECT_EQ(hero->GetComponent<Rigidbody>()->constraints, 122);
    const Vector3 camera = walker->mMainCamera->GetTransform()->Position();
    EXPECT_LT(glm::distance(camera, Vector3(0, 5, -7)), 0.001f) << "behind and above, at the starting distance";
}

TEST_F(RunNpcTest, TheWheelZoomsWithinItsBounds) {
    Input::Inject(InputEvent::Wheel{20});
    RunFrames(2);
    EXPECT_EQ(walker->mCameraDis, 2.5f) << "a scroll that would bring it to 1";
    Input::Inject(InputEvent::Wheel{-50});
    RunFrames(2);
    EXPECT_EQ(walker->mCameraDis, 12.0f) << "a scroll that would bring it to 20";
}

TEST_F(RunNpcTest, BothAxesMoveFasterThanOne) {
    Hold(Key::W, true);
    Hold(Key::D, true);
    const Vector3 before = hero->GetTransform()->Position();
    RunFrames(10);
    const float perStep = glm::distance(hero->GetTransform()->Position(), before) / 10;
    EXPECT_NEAR(perStep, 0.2f * std::sqrt(2.0f), 0.001f);
    EXPECT_GT(hero->GetTransform()->Forward().x, 0.7f) << "it faces where it goes";
    Hold(Key::W, false);
    Hold(Key::D, false);
    EXPECT_EQ(hero->GetComponent<Animator>()->GetFloat("speed"), 0);
}

TEST_F(RunNpcTest, ADragFromThePressTurnsTheCamera) {
    PressMouseAt({500, 300});
    EXPECT_TRUE(walker->_activeInput);
    Input::Inject(InputEvent::MouseMove{{515, 300}});
    RunFrames(5);
    EXPECT_EQ(walker->hRad, 0) << "15 pixels from the press do nothing";
    EXPECT_EQ(walker->mCameraHeight, 5);

    Input::Inject(InputEvent::MouseMove{{500, 340}});
    RunFrames(1);
    EXPECT_EQ(walker->mCameraHeight, 4.5f) << "straight up lowers the camera by a half each step";
    RunFrames(20);
    EXPECT_EQ(walker->mCameraHeight, 1) << "down to its lowest";
    EXPECT_EQ(walker->hRad, 0);
}

}  // namespace
