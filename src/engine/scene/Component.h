#pragma once

#include <array>

#include "base/Delegate.h"
#include "base/List.h"
#include "engine/scene/Routine.h"
#include "engine/scene/SceneObject.h"

/// A piece of behaviour or data on a scene object. An error in one of its hooks is logged, and the frame goes on.
class Component : public EngineObject {
public:
    /// Components of one size lie together, which keeps the walk over them in each frame within the cache.
    NOT_REFLECTED static void* operator new(size_t size);
    NOT_REFLECTED static void operator delete(void* memory, size_t size);

    /// Empty only in the constructor: do set-up in `OnCreate`.
    Ref<SceneObject> Owner() const { return mOwner; }
    const Ref<Transform>& GetTransform() const { return Owner()->GetTransform(); }

    const std::string& Name() const final { return Owner()->Name(); }
    void SetName(std::string name) final { Owner()->SetName(std::move(name)); }

    bool Enabled() const { return mEnabled; }
    void SetEnabled(bool enabled);
    /// Enabled, on an object that is active in the hierarchy.
    bool IsActiveAndEnabled() const { return mEnabled && mOwner && mOwner->ActiveInHierarchy(); }

    template <class T>
    Ref<T> GetComponent() const {
        return Owner()->GetComponent<T>();
    }

    /// Runs the first step at once. The routine ends when the object is hidden or the component destroyed, but not
    /// when the component is merely disabled. On a hidden object it logs a warning and starts nothing.
    NOT_REFLECTED Ref<RunningRoutine> StartRoutine(Routine routine);
    /// Does nothing for one that has ended.
    NOT_REFLECTED void StopRoutine(const Ref<RunningRoutine>& routine);
    void StopRoutines();

    /// Timed calls go by scaled time, also while the object is hidden, and end with the component.
    void CallAfter(float seconds, Callback<> call);
    void CallRepeating(float firstAfter, float period, Callback<> call);
    bool IsCallPending(const Callback<>& call) const;
    void CancelCall(const Callback<>& call);
    void CancelCalls();

protected:
    /// Once, when the object is first active in the hierarchy; a template's fields are set by then.
    virtual void OnCreate() {}
    /// Each time that it becomes active and enabled.
    virtual void OnActivate() {}
    /// Once, before its first step.
    virtual void OnStart() {}
    virtual void OnDeactivate() {}
    /// Only if `OnCreate` ran. The object and its relatives can still be read.
    virtual void OnDispose() {}

    virtual void OnPause(bool /*paused*/) {}
    virtual void OnQuit() {}
    virtual void OnLowMemory() {}

    /// The object, or one of its ancestors, was given another parent.
    virtual void OnParentChanged() {}

private:
    friend class FrameLoop;
    friend class RunningRoutine;
    friend class SceneObject;
    friend class StepList;
    friend class Transform;
    friend struct Schedule;

    enum Step : uint8_t { kFixedStep, kFrame, kLateFrame, kStepCount };

    // These defaults strike the component off the step's list, so that an idle component costs nothing.
    virtual void OnFixedStep() { IgnoreStep(kFixedStep); }
    virtual void OnFrame() { IgnoreStep(kFrame); }
    virtual void OnLateFrame() { IgnoreStep(kLateFrame); }

    void IgnoreStep(Step step);
    /// Runs the hooks that bring the component in line with its flags.
    void Refresh();
    void Start();
    void Dispose();
    void TearDown() final;
    void RunHook(void (Component::*hook)(), std::string_view name);
    void ReportHookError(std::string_view hook, const std::exception& error) const;

    SceneObject* mOwner = nullptr;
    List<Ref<RunningRoutine>> mRoutines;
    std::array<int32_t, kStepCount> mStepSlots{-1, -1, -1};
    std::array<bool, kStepCount> mIgnoresStep{};
    bool mEnabled = true;
    bool mCreated = false;
    bool mActivated = false;
    bool mStarted = false;
    bool mDisposed = false;
};
