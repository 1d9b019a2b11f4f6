/*
 * Runs coroutines on behalf of components. A Routine resumes one coroutine frame; a RunningRoutine
 * keeps a stack of them, where an awaited inner routine goes on top and the outer one continues
 * when it finishes. Unfinished ones sit in one shared list, and ResumeDue advances those whose
 * wait is over at the given moment of the frame.
 */
#include "engine/scene/Routine.h"

#include "base/Immortal.h"
#include "base/Log.h"
#include "engine/scene/Component.h"
#include "engine/scene/Time.h"

namespace {

// Lets a wait end on time when rounding leaves the clock just short of the due time.
constexpr double kRoundingSlack = 1e-6;

List<Ref<RunningRoutine>>& Waiting() { return Immortal<List<Ref<RunningRoutine>>>(); }

}  // namespace

bool Routine::Step() {
    if (!mFrame || mFrame.done()) return false;
    promise_type& promise = mFrame.promise();
    promise.wait = {};
    promise.awaited = {};
    mFrame.resume();
    if (promise.error) std::rethrow_exception(std::exchange(promise.error, nullptr));
    return !mFrame.done();
}

Routine Routine::TakeAwaited() { return mFrame ? std::move(mFrame.promise().awaited) : Routine(); }

std::suspend_always Routine::promise_type::await_transform(const Ref<RunningRoutine>& started) {
    // The Ref turns empty once Stop marks its routine destroyed, so this wait ends when that
    // routine finishes or is stopped.
    return await_transform(Until([started] { return !started; }));
}

RunningRoutine::RunningRoutine(Component& owner, Routine routine) : mOwner(&owner) {
    mStack.push_back(std::move(routine));
}

void RunningRoutine::Stop() {
    // Leaving the owner's list may drop the last other reference to this object.
    const Ref<RunningRoutine> held = this;
    MarkDestroyed();
    if (mOwner) mOwner->mRoutines.Remove(held);
    // A coroutine's frame must not be destroyed while it runs, so the stack is left alone here;
    // Advance calls Stop again once the step is over.
    if (mStepping) return;
    mWait = {};
    while (!mStack.empty()) mStack.pop_back();
    mOwner = nullptr;
}

void RunningRoutine::Begin() {
    Advance();
    if (!IsDestroyed()) Waiting().Add(this);
}

void RunningRoutine::ResumeDue(Moment moment) {
    List<Ref<RunningRoutine>>& waiting = Waiting();
    // The count is fixed beforehand, so routines begun during the pass are not visited until a
    // later one.
    for (int32_t index = 0, count = waiting.Count(); index < count; ++index) {
        RunningRoutine* routine = waiting[index].Get();
        if (routine && routine->IsDue(moment)) routine->Advance();
    }
    waiting.RemoveAll([](const Ref<RunningRoutine>& routine) { return !routine; });
}

bool RunningRoutine::IsDue(Moment moment) const {
    if (mWait.kind == Wait::Kind::FixedStep) return moment == Moment::FixedStep;
    if (mWait.kind == Wait::Kind::EndOfFrame) return moment == Moment::EndOfFrame;
    // Keeps a routine that began to wait earlier in this frame, in a fixed step for instance, from
    // resuming before the next.
    if (moment != Moment::Frame || mWaitingSinceFrame == Time::FrameCount()) return false;
    if (mWait.kind == Wait::Kind::Seconds) return Time::PreciseNow() + kRoundingSlack >= mWait.seconds;
    if (mWait.kind == Wait::Kind::RealSeconds) return Time::PreciseReal() + kRoundingSlack >= mWait.seconds;
    return true;
}

void RunningRoutine::Advance() {
    mStepping = true;
    try {
        StepUntilWaiting();
    } catch (const std::exception& error) {
        const Object& owner = *mOwner.Identity();
        Log::Error("A routine of {0}: {1}", ReadableName(typeid(owner)), error.what());
        MarkDestroyed();
    }
    mStepping = false;
    if (IsDestroyed() || mStack.empty()) Stop();
}

void RunningRoutine::StepUntilWaiting() {
    while (!IsDestroyed() && !mStack.empty()) {
        if (mWait.kind == Wait::Kind::Condition && (!mWait.condition() || IsDestroyed())) return;
        mWait = {};
        if (!mStack.back().Step()) {
            mStack.pop_back();
        } else if (Routine inner = mStack.back().TakeAwaited()) {
            mStack.push_back(std::move(inner));
        } else {
            mWait = std::move(mStack.back().mFrame.promise().wait);
            mWaitingSinceFrame = Time::FrameCount();
            // Turns a duration into a due time: 2 seconds asked for at 10.0 become 12.0, which
            // IsDue compares with the same clock.
            mWait.seconds += mWait.kind == Wait::Kind::RealSeconds ? Time::PreciseReal() : Time::PreciseNow();
            // A condition is tested at once by the loop, so one that already holds costs no frame.
            if (mWait.kind != Wait::Kind::Condition) return;
        }
    }
}
