#pragma once

#include <coroutine>
#include <exception>
#include <memory>
#include <vector>

#include "base/Delegate.h"

class Component;
class RunningRoutine;

/// What a routine waits for. Make one with the functions below.
struct Wait {
    enum class Kind { NextFrame, EndOfFrame, FixedStep, Seconds, RealSeconds, Condition };

    Kind kind = Kind::NextFrame;
    double seconds = 0;
    Delegate<bool()> condition;
};

inline Wait NextFrame() { return {}; }
inline Wait EndOfFrame() { return {Wait::Kind::EndOfFrame}; }
inline Wait FixedStep() { return {Wait::Kind::FixedStep}; }
inline Wait Seconds(float seconds) { return {Wait::Kind::Seconds, static_cast<double>(seconds)}; }
inline Wait RealSeconds(float seconds) { return {Wait::Kind::RealSeconds, static_cast<double>(seconds)}; }
/// Asked at once, and then every frame.
inline Wait Until(Delegate<bool()> condition) { return {Wait::Kind::Condition, 0, std::move(condition)}; }

/// Work spread over frames. It can `co_await` a `Wait`, another `Routine` or a started one, and does nothing until a
/// component starts it or someone steps it. Take its parameters by value, and never make one from a capturing lambda:
/// it outlives the call.
class [[nodiscard]] Routine {
public:
    struct promise_type;

    Routine() = default;
    Routine(Routine&& other) noexcept : mFrame(std::exchange(other.mFrame, nullptr)) {}
    Routine& operator=(Routine other) noexcept { return std::swap(mFrame, other.mFrame), *this; }
    ~Routine() {
        if (mFrame) mFrame.destroy();
    }

    explicit operator bool() const { return static_cast<bool>(mFrame); }

    /// Runs to the next `co_await`, whatever the last one asked for; false once it has ended. Passes on its error.
    bool Step();

    /// The routine that the last step awaited, if it awaited one.
    Routine TakeAwaited();

private:
    friend class RunningRoutine;

    std::coroutine_handle<promise_type> mFrame;
};

struct Routine::promise_type {
    Wait wait;
    Routine awaited;
    std::exception_ptr error;

    Routine get_return_object() {
        Routine routine;
        routine.mFrame = std::coroutine_handle<promise_type>::from_promise(*this);
        return routine;
    }
    std::suspend_always initial_suspend() { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }

    std::suspend_always await_transform(Wait what) { return wait = std::move(what), std::suspend_always(); }
    std::suspend_always await_transform(Routine inner) { return awaited = std::move(inner), std::suspend_always(); }
    std::suspend_always await_transform(const Ref<RunningRoutine>& started);
};

/// A routine that a component has started. It counts as destroyed once it has ended or been stopped, so a reference
/// to it tests true exactly while it runs.
class RunningRoutine final : public Object {
public:
    RunningRoutine(Component& owner, Routine routine);

    /// It may be called from inside the routine, which then ends at its next `co_await`.
    void Stop();

private:
    friend class Component;
    friend class FrameLoop;

    enum class Moment { FixedStep, Frame, EndOfFrame };

    void Begin();
    static void ResumeDue(Moment moment);
    bool IsDue(Moment moment) const;
    void Advance();
    void StepUntilWaiting();

    Ref<Component> mOwner;
    std::vector<Routine> mStack;  // the innermost is last
    Wait mWait;
    int32_t mWaitingSinceFrame = 0;
    bool mStepping = false;
};
