#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/platform/Workers.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/Random.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "support/base/LogCapture.h"

/// The scene graph on a stepped clock, with no window. An error that the test does not take from `log` fails it.
class SceneTest : public testing::Test {
protected:
    /// One fixed step to the frame.
    static constexpr double kFrameSeconds = 0.02;

    SceneTest() {
        Time::SetClock(clock);
        Time::SetScale(1);
        Random::Seed(1);
    }

    void TearDown() override {
        FrameLoop::Quit();
        EXPECT_THAT(log.Take(), testing::IsEmpty());
    }

    void RunFrames(int64_t count = 1, double secondsEach = kFrameSeconds) {
        for (; count > 0; --count) {
            // As the engine's stepped frames do, so that background work ends in the frame after it began.
            Workers::WaitUntilIdle();
            Workers::Deliver();
            clock->Advance(secondsEach);
            FrameLoop::RunFrame();
        }
    }

    void RunSeconds(double seconds) { RunFrames(std::lround(seconds / kFrameSeconds)); }

    Ref<SteppedClock> clock = New<SteppedClock>();
    LogCapture log;
};
