/*
 * Keeps a component's hooks in line with its flags. Refresh compares what the component should be
 * with what it was last told, and runs OnCreate, OnActivate or OnDeactivate for the difference;
 * Start and Dispose add the hooks that run once. Routines belong to the component, while timed
 * calls and frame steps are entries in the shared Schedule. Flags are set before the hook they
 * stand for, since a hook may call back into these methods.
 */
#include "engine/scene/Component.h"

#include <memory_resource>

#include "base/Immortal.h"
#include "base/Log.h"
#include "engine/scene/Schedule.h"
#include "engine/scene/Time.h"

namespace {

std::pmr::memory_resource& ComponentMemory() {
#if __has_feature(address_sanitizer)
    return *std::pmr::new_delete_resource();  // a pool would hide what the sanitizer looks for
#else
    return Immortal<std::pmr::synchronized_pool_resource, Component>();
#endif
}

}  // namespace

void* Component::operator new(size_t size) { return ComponentMemory().allocate(size); }

// A memory resource must be given back the same size that it was asked for, hence the sized form.
void Component::operator delete(void* memory, size_t size) { ComponentMemory().deallocate(memory, size); }

void Component::SetEnabled(bool enabled) {
    // Without an owner only the flag is kept, and a later Refresh reads it.
    if (std::exchange(mEnabled, enabled) != enabled && mOwner) Refresh();
}

Ref<RunningRoutine> Component::StartRoutine(Routine routine) {
    if (mDisposed || !Owner()->ActiveInHierarchy()) {
        Log::Warning("{0} cannot start a routine while \"{1}\" is hidden", ReadableName(typeid(*this)), Name());
        return nullptr;
    }
    // Listed before its first step runs, so that a StopRoutines within that step reaches it too.
    const Ref<RunningRoutine> running = mRoutines.Add(New<RunningRoutine>(*this, std::move(routine)));
    running->Begin();
    return running;
}

void Component::StopRoutine(const Ref<RunningRoutine>& routine) {
    if (routine) routine->Stop();
}

void Component::StopRoutines() {
    // The list is taken out first, so that a change to mRoutines while a routine stops cannot
    // disturb the walk.
    for (const Ref<RunningRoutine>& routine : std::exchange(mRoutines, {})) StopRoutine(routine);
}

void Component::CallAfter(float seconds, Callback<> call) { CallRepeating(seconds, 0, std::move(call)); }

void Component::CallRepeating(float firstAfter, float period, Callback<> call) {
    const double due = Time::PreciseNow() + static_cast<double>(firstAfter);
    Schedule::Instance().timedCalls.Add({this, std::move(call), due, static_cast<double>(period)});
}

bool Component::IsCallPending(const Callback<>& call) const {
    return Schedule::Instance().timedCalls.Any(
        [&](const auto& timed) { return timed.owner == this && timed.call == call; });
}

void Component::CancelCall(const Callback<>& call) {
    // Only the owner is cleared; the entry stays, so the list does not shift under a walk over it.
    for (Schedule::TimedCall& timed : Schedule::Instance().timedCalls)
        if (timed.owner == this && timed.call == call) timed.owner = nullptr;
}

void Component::CancelCalls() {
    for (Schedule::TimedCall& timed : Schedule::Instance().timedCalls)
        if (timed.owner == this) timed.owner = nullptr;
}

void Component::IgnoreStep(Step step) {
    mIgnoresStep[step] = true;
    Schedule::Instance().steps[step].Remove(*this);
}

void Component::Refresh() {
    // Each hook may hide, disable or destroy the component, so the flags are read again after it.
    const auto isShown = [this] { return !mDisposed && mOwner && mOwner->ActiveInHierarchy(); };
    if (isShown() && !std::exchange(mCreated, true)) RunHook(&Component::OnCreate, "OnCreate");
    if (!isShown()) StopRoutines();

    // If OnCreate disables the component, mEnabled is false here and OnActivate does not run.
    const bool active = isShown() && mEnabled;
    if (std::exchange(mActivated, active) == active) return;
    Schedule& schedule = Schedule::Instance();
    if (active) {
        // Before OnStart has been due, the component waits in awaitingStart and gets no steps; on
        // later activations it joins them directly.
        if (mStarted)
            for (StepList& step : schedule.steps) step.Add(*this);
        else
            schedule.awaitingStart.Add(this);
        RunHook(&Component::OnActivate, "OnActivate");
    } else {
        for (StepList& step : schedule.steps) step.Remove(*this);
        RunHook(&Component::OnDeactivate, "OnDeactivate");
    }
}

void Component::Start() {
    // One that was deactivated while waiting stays unstarted and queues again when reactivated. If
    // it is then queued twice, the second call does nothing.
    if (!mActivated || std::exchange(mStarted, true)) return;
    // Added before the hook, so that if OnStart disables the component, its removal from the steps
    // is what lasts.
    for (StepList& step : Schedule::Instance().steps) step.Add(*this);
    RunHook(&Component::OnStart, "OnStart");
}

void Component::Dispose() {
    if (std::exchange(mDisposed, true)) return;
    // With mDisposed set the component counts as hidden, so this stops its routines and runs
    // OnDeactivate if it was active, ahead of OnDispose.
    Refresh();
    if (mCreated) RunHook(&Component::OnDispose, "OnDispose");
}

void Component::TearDown() {
    // A transform cannot go without its object.
    if (mOwner && mOwner->IsOwnTransform(*this)) return DestroyNow(Owner());
    Dispose();
    if (mOwner) {
        // Let go only after the hooks, which may still read the owner.
        SceneObject& owner = *std::exchange(mOwner, nullptr);
        owner.mComponents.Remove(this);
        owner.mHearing = nullptr;
    }
}

void Component::RunHook(void (Component::*hook)(), std::string_view name) {
    try {
        (this->*hook)();
    } catch (const std::exception& error) {
        // The flags stay as set, so an OnCreate that threw is not tried again.
        ReportHookError(name, error);
    }
}

void Component::ReportHookError(std::string_view hook, const std::exception& error) const {
    Log::Error("{0}::{1} on \"{2}\": {3}", ReadableName(typeid(*this)), hook, mOwner ? mOwner->Path() : "",
               error.what());
}
