/*
 * Checks the camera switcher from outside: three transforms are handed over as presets, the
 * on-screen buttons are tapped, and the camera's position is read back while frames run. The
 * presets have to be assigned before the first frame, because the camera is expected to stand at
 * the first of them once that frame has run. A tap changes the index at once, but the position
 * follows only over later frames.
 */
#include "tools/debug/DemoSwitcher.h"

#include "engine/platform/Screen.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "support/game/WindowTest.h"

namespace {

class DemoSwitcherTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        for (const Vector3& place : {Vector3(0, 5, -10), Vector3(10, 5, 0), Vector3(0, 8, 10)}) {
            const Ref<SceneObject> preset = SceneObject::Create("Preset");
            preset->GetTransform()->SetPosition(place);
            preset->GetTransform()->SetRotation(FromEuler({0, place.x * 9, 0}));
            presets.Add(preset->GetTransform());
        }
        switcher = SceneObject::Create("Camera")->AddComponent<DemoSwitcher>();
        switcher->camPosTransfroms = presets;
        RunFrames(1);
    }

    Vector3 Position() const { return switcher->GetTransform()->Position(); }

    List<Ref<Transform>> presets;
    Ref<DemoSwitcher> switcher;
};

TEST_F(DemoSwitcherTest, StartsAtTheFirstPresetAndGlidesToTheChosenOne) {
    EXPECT_LT(glm::distance(Position(), Vector3(0, 5, -10)), 0.001f);
    EXPECT_EQ(switcher->target, presets[0]);
    Tap("Next");
    EXPECT_EQ(switcher->index, 1);
    const float before = glm::distance(Position(), presets[1]->Position());
    RunFrames(5);
    const float after = glm::distance(Position(), presets[1]->Position());
    EXPECT_LT(after, before);
    // The first two presets both lie sqrt(125), about 11.18, from the origin, so that distance
    // must hold on the way too; a straight glide would cut inside it.
    EXPECT_NEAR(glm::length(Position()), glm::length(Vector3(10, 5, 0)), 0.01f) << "it swings about the origin";
    RunSeconds(5);
    EXPECT_LT(glm::distance(Position(), presets[1]->Position()), 0.01f);
}

TEST_F(DemoSwitcherTest, TheButtonsGoRoundThePresets) {
    Tap("Last");
    EXPECT_EQ(switcher->index, 2) << "from the first to the last";
    Tap("Next");
    EXPECT_EQ(switcher->index, 0) << "from the last to the first";
    const Vector2 last = ScreenPosition(Get("Last"));
    EXPECT_LT(glm::distance(last, Vector2(60, static_cast<float>(Screen::Height()) - 25)), 0.01f);
}

}  // namespace
