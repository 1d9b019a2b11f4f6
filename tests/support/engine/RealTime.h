#pragma once

#include <chrono>
#include <thread>

#include "engine/scene/FrameLoop.h"
#include "engine/scene/Time.h"

/// While it lasts, the stepped clock runs no faster than the wall's: each frame waits until the wall has caught up.
/// Sound that goes through the network in real time then comes as it would to a program at its own pace.
class RealTimePace {
public:
    RealTimePace() { FrameLoop::AddSystem(FramePhase::EndOfFrame, mPace); }
    RealTimePace(const RealTimePace&) = delete;
    ~RealTimePace() { FrameLoop::RemoveSystem(FramePhase::EndOfFrame, mPace); }

private:
    using Wall = std::chrono::steady_clock;

    Wall::time_point mWallStart = Wall::now();
    double mClockStart = Time::PreciseReal();
    Callback<> mPace = [this] {
        const std::chrono::duration<double> ahead(Time::PreciseReal() - mClockStart);
        std::this_thread::sleep_until(mWallStart + std::chrono::duration_cast<Wall::duration>(ahead));
    };
};
