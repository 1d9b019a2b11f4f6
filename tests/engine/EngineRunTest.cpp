/*
 * Runs whole engines rather than single objects, and checks what outlives a run and what must not.
 * Each test drives frames through Run, which lasts until something asks to quit, or through
 * RunFrames. The tests on restarting pair StopEngine with StartEngine, so that state left in the
 * static Input, Application and Preferences would show up in the second engine. The others look at
 * what is drawn without a window, by counting camera hooks and by reading a pixel back.
 */
#include <GLES3/gl3.h>

#include <csignal>

#include "engine/input/Input.h"
#include "engine/platform/Application.h"
#include "engine/platform/Screen.h"
#include "engine/platform/SystemInfo.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderHooks.h"
#include "engine/scene/Component.h"
#include "engine/storage/Preferences.h"
#include "support/engine/EngineTest.h"

namespace {

class Interrupter final : public Component {
public:
    int32_t frames = 0;

private:
    void OnFrame() override {
        // Raised from inside a frame, so the count of 3 that the test expects also shows that no
        // fourth frame begins.
        if (++frames == 3) std::raise(SIGINT);
    }
    // Setting the value only here means that the next engine finds it only if preferences are
    // written after the quit callbacks.
    void OnQuit() override { Preferences::SetInt("frames", frames); }
};

/// Ends the run after a few frames, and counts the pictures that its camera draws meanwhile.
class Watcher final : public CameraHook {
public:
    int32_t frames = 0;
    int32_t pictures = 0;

private:
    void OnFrame() override {
        if (++frames == 5) Application::Quit();
    }
    void OnBeforeCamera(Camera& /*camera*/) override { ++pictures; }
};

using EngineRun = EngineTest;

TEST_F(EngineRun, AnInterruptEndsTheRunCleanlyAndWhatIsSetAtExitIsSaved) {
    SceneObject::Create("Interrupter")->AddComponent<Interrupter>();
    engine->Run();
    StopEngine();
    StartEngine();
    EXPECT_EQ(Preferences::GetInt("frames"), 3);
    EXPECT_FALSE(Application::IsQuitRequested());
}

TEST_F(EngineRun, AnEngineStartedAfterAnotherFindsNothingHeldOrQueued) {
    Input::StartTextEntry({4, 4});
    Input::Inject(InputEvent::KeyChange{Key::W, true});
    Input::Inject(InputEvent::FingerDown{0, {10, 10}});
    RunFrames();
    // No frame runs between this and StopEngine, so the release is still queued when the engine
    // goes.
    Input::Inject(InputEvent::KeyChange{Key::W, false});
    StopEngine();
    StartEngine();
    RunFrames();
    EXPECT_FALSE(Input::IsEnteringText());
    EXPECT_TRUE(Input::Touches().empty());
    EXPECT_FALSE(Input::IsMouseHeld());
    EXPECT_FALSE(Input::WasKeyReleased(Key::W)) << "a release queued for the earlier window";

    Input::Inject(InputEvent::KeyChange{Key::W, true});
    RunFrames();
    EXPECT_TRUE(Input::WasKeyPressed(Key::W));
}

TEST_F(EngineRun, OffScreenTheFramesRunButOnlyAPictureThatIsAskedForIsDrawn) {
    const Ref<SceneObject> eye = SceneObject::Create("Eye");
    eye->AddComponent<Camera>();
    const Ref<Watcher> watcher = eye->AddComponent<Watcher>();
    engine->Run();
    EXPECT_EQ(watcher->frames, 5);
    EXPECT_EQ(watcher->pictures, 0);

    // No frame follows the call, so the one picture counted must be drawn within it.
    Graphics::CaptureScreen();
    EXPECT_EQ(watcher->pictures, 1);
}

TEST_F(EngineRun, TheOffScreenSurfaceFollowsTheResolution) {
    EXPECT_THAT(SystemInfo::GraphicsDevice().version, testing::HasSubstr("OpenGL ES 3"));
    Screen::SetResolution(1600, 900);
    RunFrames();

    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glClearColor(0, 1, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    std::array<uint8_t, 4> corner{};
    // Pixels count from 0, so this is the far corner of 1600 by 900. A surface left at a smaller
    // size would not hold it.
    glReadPixels(1599, 899, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, corner.data());
    EXPECT_THAT(corner, testing::ElementsAre(0, 255, 0, 255));

    Application::SetClipboard("旅人");
    EXPECT_EQ(Application::Clipboard(), "旅人");
}

}  // namespace
