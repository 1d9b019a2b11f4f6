/*
 * Keeps frame time, game time and fixed steps in one process-wide state, fed by a replaceable
 * clock. `BeginFrame` takes one reading and advances the times; `NextFixedStep` is then called
 * until it gives false, and in between `PreciseNow` and `Delta` answer for the fixed step. Real
 * and wall-clock time bypass that state and ask the clock at each call.
 */
#include "engine/scene/Time.h"

#include <ctime>

#include "base/Immortal.h"
#include "base/Numbers.h"
#include "engine/scene/LocalZone.h"

namespace {

/// Game time skips what lies beyond this, so that one stall does not bring a flood of fixed steps.
constexpr double kLongestFrame = 1.0 / 3;
// Kept as a double, since the error of 0.02f would grow when multiplied by a large step count.
constexpr double kPreciseFixedStep = 0.02;
// Lets a step that falls due exactly now run in this frame, even if rounding left the scaled time
// a hair short.
constexpr double kRoundingSlack = 1e-9;

int32_t SystemZoneOffsetAt(std::time_t instant) {
    std::tm local{};
    localtime_r(&instant, &local);
    return static_cast<int32_t>(local.tm_gmtoff);
}

class SystemClock final : public Clock {
public:
    double Seconds() const override {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - mStart).count();
    }

    int64_t UnixMilliseconds() const override {
        return std::chrono::system_clock::now().time_since_epoch() / std::chrono::milliseconds(1);
    }

    int32_t ZoneOffsetSeconds() const override { return SystemZoneOffsetAt(std::time(nullptr)); }

private:
    std::chrono::steady_clock::time_point mStart = std::chrono::steady_clock::now();
};

struct Times {
    Ref<Clock> clock = New<SystemClock>();
    double lastReading = 0;
    double scaled = 0;
    double unscaled = 0;
    float delta = 0;
    float unscaledDelta = 0;
    float scale = 1;
    int32_t frameCount = 0;
    int64_t fixedSteps = 0;
    bool inFixedStep = false;

    // Multiplied from the count rather than summed, so rounding errors do not pile up.
    double FixedTime(int64_t steps) const { return static_cast<double>(steps) * kPreciseFixedStep; }
};

Times& State() { return Immortal<Times>(); }

}  // namespace

int64_t SteppedClock::UnixMilliseconds() const {
    return mStart.UnixMilliseconds() + ToInt<int64_t>(std::round(mSeconds * 1000));
}

double Time::PreciseNow() {
    const Times& times = State();
    return times.inFixedStep ? times.FixedTime(times.fixedSteps) : times.scaled;
}

float Time::Delta() { return State().inFixedStep ? kFixedStep : State().delta; }

float Time::UnscaledNow() { return static_cast<float>(State().unscaled); }

float Time::UnscaledDelta() { return State().unscaledDelta; }

int32_t Time::FrameCount() { return State().frameCount; }

float Time::Scale() { return State().scale; }

void Time::SetScale(float scale) {
    constexpr float kFastest = 100;
    // Written so that NaN, like a negative scale, gives 0, which stops game time.
    State().scale = scale > 0 ? std::min(scale, kFastest) : 0;
}

double Time::PreciseReal() { return State().clock->Seconds(); }

DateTime Time::UtcNow() { return DateTime::FromUnixMilliseconds(State().clock->UnixMilliseconds()); }

int32_t Time::ZoneOffsetSeconds() { return State().clock->ZoneOffsetSeconds(); }

int32_t LocalZone::OffsetSecondsAt(DateTime utc) {
    // The system's offset can differ from date to date, so it is looked up for the given instant;
    // another clock has just one offset to give.
    const bool isSystem = dynamic_cast<const SystemClock*>(State().clock.Get());
    return isSystem ? SystemZoneOffsetAt(utc.UnixSeconds()) : Time::ZoneOffsetSeconds();
}

void Time::SetClock(Ref<Clock> clock) {
    // Starts from the new clock's own reading, or the next frame would count the difference
    // between two unrelated clocks as time passed.
    State().lastReading = clock->Seconds();
    State().clock = std::move(clock);
}

void Time::BeginFrame() {
    Times& times = State();
    const double reading = times.clock->Seconds();
    const double passed = reading - std::exchange(times.lastReading, reading);
    // The cap comes before the scale and spares unscaled time: a 2-second stall at scale 2 adds
    // 2/3 to game time and 2 to unscaled time.
    const double scaled = std::min(passed, kLongestFrame) * static_cast<double>(times.scale);
    times.unscaled += passed;
    times.scaled += scaled;
    times.unscaledDelta = static_cast<float>(passed);
    times.delta = static_cast<float>(scaled);
    ++times.frameCount;
}

bool Time::NextFixedStep() {
    Times& times = State();
    // With no steps taken and 0.05 of scaled time, the steps at 0.02 and 0.04 run, 0.06 is
    // refused, and the remaining 0.01 counts towards a later frame.
    times.inFixedStep = times.FixedTime(times.fixedSteps + 1) <= times.scaled + kRoundingSlack;
    times.fixedSteps += times.inFixedStep;
    return times.inFixedStep;
}
