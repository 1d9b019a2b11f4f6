#pragma once

#include <atomic>
#include <cstdint>

#include "base/DateTime.h"
#include "base/Marks.h"
#include "base/Ref.h"

/// Where time comes from. It may be read on any thread.
class Clock : public Object {
public:
    /// Since the clock was made; never goes back.
    virtual double Seconds() const = 0;
    virtual int64_t UnixMilliseconds() const = 0;
    /// How far the local zone is ahead of UTC.
    virtual int32_t ZoneOffsetSeconds() const = 0;
};

/// A clock that moves only when told to.
class SteppedClock final : public Clock {
public:
    explicit SteppedClock(DateTime utcStart = DateTime(2024, 1, 1, 4), int32_t zoneOffsetSeconds = 8 * kSecondsPerHour)
        : mStart(utcStart), mZoneOffsetSeconds(zoneOffsetSeconds) {}

    void Advance(double seconds) { mSeconds = mSeconds + seconds; }

    double Seconds() const override { return mSeconds; }
    int64_t UnixMilliseconds() const override;
    int32_t ZoneOffsetSeconds() const override { return mZoneOffsetSeconds; }

private:
    DateTime mStart;
    int32_t mZoneOffsetSeconds;
    std::atomic<double> mSeconds = 0;
};

/// The engine's times, in seconds.
class REFLECTED Time {
public:
    static constexpr float kFixedStep = 0.02f;

    /// Scaled game time at the start of this frame, or of this fixed step.
    static float Now() { return static_cast<float>(PreciseNow()); }
    static double PreciseNow();
    /// Scaled length of the last frame; `kFixedStep` during a fixed step.
    static float Delta();
    static float UnscaledNow();
    static float UnscaledDelta();
    static int32_t FrameCount();

    static float Scale();
    static void SetScale(float scale);

    /// Since start-up, read from the clock at the call. Safe on any thread, like the wall clock.
    static float Real() { return static_cast<float>(PreciseReal()); }
    static double PreciseReal();

    NOT_REFLECTED static DateTime UtcNow();
    NOT_REFLECTED static DateTime LocalNow() { return UtcNow().AddSeconds(ZoneOffsetSeconds()); }
    static int32_t ZoneOffsetSeconds();

    /// Replaces the system's clock; call it before any worker starts.
    NOT_REFLECTED static void SetClock(Ref<Clock> clock);

private:
    friend class FrameLoop;

    static void BeginFrame();
    /// Enters the next fixed step, or returns to frame time and gives false when none is due.
    static bool NextFixedStep();
};

/// Measures by the engine's clock.
class Stopwatch {
public:
    void Restart() { mStart = Time::PreciseReal(); }
    double ElapsedMilliseconds() const { return (Time::PreciseReal() - mStart) * 1000; }

private:
    double mStart = Time::PreciseReal();
};
