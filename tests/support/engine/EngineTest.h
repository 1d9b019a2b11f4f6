#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "engine/Engine.h"
#include "engine/bundle/Bundle.h"
#include "engine/input/InputEvent.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "host/desktop/DesktopHost.h"
#include "support/base/LogCapture.h"
#include "support/base/TemporaryFolder.h"

class Texture;

/// The whole engine and the desktop host, off screen and silent, on a stepped clock, with the packed sample and a
/// data folder of its own. Any logged error fails the test, unless it was allowed or taken from `log`.
class EngineTest : public testing::Test {
protected:
    /// One fixed step to the frame.
    static constexpr double kFrameSeconds = 0.02;

    /// A derived fixture's constructor may change `options`.
    EngineTest();
    void SetUp() override { StartEngine(); }
    void TearDown() override;

    void StartEngine();
    /// As at the end of the program. The data folder stays.
    void StopEngine();

    void RunFrames(int64_t count = 1);
    void RunSeconds(double seconds) { RunFrames(std::lround(seconds / kFrameSeconds)); }
    /// Runs frames until `condition` holds, for `seconds` of game time at most; use it in `ASSERT_TRUE`. The longer
    /// it takes, the more real time each frame leaves to threads and servers.
    [[nodiscard]] testing::AssertionResult RunUntil(const std::function<bool()>& condition, double seconds = 20);
    /// Runs frames until the operation is done, and gives it back. Throws when it never is.
    template <class T>
    Ref<T> Finish(const Ref<T>& operation) {
        if (!RunUntil([&] { return operation->IsDone(); })) throw StateError("The operation did not end");
        return operation;
    }

    /// Opens a bundle of the content folder, after those that it needs. Throws when there is none.
    Ref<Bundle> OpenBundle(const std::string& name);

    /// These take screen pixels, and run the frames in which their events are seen.
    void Tap(Vector2 position);
    void Drag(Vector2 from, Vector2 to, int32_t frames = 10);
    void PressKey(Key key);
    void Type(const std::string& text);

    /// Draws the screen as it is now, and writes it to build/pictures/`name`.png.
    Ref<Texture> TakePicture(const std::string& name);

    /// Errors that contain `text` do not fail the test; the test fails when there is none.
    void ExpectError(std::string text) { mExpectedErrors.push_back(std::move(text)); }

    LogCapture log;
    TemporaryFolder dataFolder;
    Ref<SteppedClock> clock = New<SteppedClock>();
    EngineOptions options;
    std::optional<Engine> engine;
    std::optional<DesktopHost> host;

private:
    void RunQueuedInput();

    std::vector<std::string> mExpectedErrors;
    std::map<std::string, std::string> mSecrets;
    std::map<std::string, Ref<Bundle>> mBundles;
};

class Journey;

/// Declares the test `Journey.Name` on a fixture of its own, which `TEST_F` would not allow within one suite.
#define JOURNEY(Fixture, Name) GTEST_TEST_(Journey, Name, Fixture, testing::internal::GetTypeId<Journey>())
