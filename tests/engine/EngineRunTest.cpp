#include <GLES3/gl3.h>

#include <csignal>

#include "engine/platform/Application.h"
#include "engine/platform/Screen.h"
#include "engine/platform/SystemInfo.h"
#include "engine/scene/Component.h"
#include "engine/storage/Preferences.h"
#include "support/engine/EngineTest.h"

namespace {

class Interrupter final : public Component {
public:
    int32_t frames = 0;

private:
    void OnFrame() override {
        if (++frames == 3) std::raise(SIGINT);
    }
    void OnQuit() override { Preferences::SetInt("frames", frames); }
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

TEST_F(EngineRun, TheOffScreenSurfaceFollowsTheResolution) {
    EXPECT_THAT(SystemInfo::GraphicsDevice().version, testing::HasSubstr("OpenGL ES 3"));
    Screen::SetResolution(1600, 900);
    RunFrames();

    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glClearColor(0, 1, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    std::array<uint8_t, 4> corner{};
    glReadPixels(1599, 899, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, corner.data());
    EXPECT_THAT(corner, testing::ElementsAre(0, 255, 0, 255));

    Application::SetClipboard("旅人");
    EXPECT_EQ(Application::Clipboard(), "旅人");
}

}  // namespace
