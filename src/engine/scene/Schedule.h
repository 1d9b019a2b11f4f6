#pragma once

#include <vector>

#include "base/Symbol.h"
#include "engine/scene/Component.h"
#include "engine/scene/Prefetch.h"

/// The components that take one of the steps, in the order in which they became active.
class StepList {
public:
    explicit StepList(Component::Step step) : mStep(step) {}

    void Add(Component& component);
    void Remove(Component& component);

    /// Components added meanwhile wait for the next run.
    template <void (Component::*Hook)()>
    void Run(std::string_view hookName) {
        if (mHasGaps) CloseGaps();
        for (size_t slot = 0, count = mComponents.size(); slot < count; ++slot) {
            // Components lie far apart, so each is asked for a few turns before it is needed.
            if (slot + kLead < count) Prefetch(mComponents[slot + kLead], kForeseenBytes);
            Component* component = mComponents[slot];
            if (!component) continue;
            try {
                (component->*Hook)();
            } catch (const std::exception& error) {
                component->ReportHookError(hookName, error);
            }
        }
    }

private:
    static constexpr size_t kLead = 4;
    /// What a hook reads first of most components: an actor's step reads this far.
    static constexpr size_t kForeseenBytes = 320;

    void CloseGaps();

    Component::Step mStep;
    std::vector<Component*> mComponents;
    bool mHasGaps = false;
};

/// What components have asked of the frame loop. For the scene folder only.
struct Schedule {
    struct TimedCall {
        Ref<Component> owner;  // emptied to cancel
        Callback<> call;
        double due = 0;
        double period = 0;
        Symbol method;  // of a call by name
    };

    static Schedule& Instance();

    Schedule();
    void RunTimedCalls();

    std::vector<StepList> steps;
    List<Ref<Component>> awaitingStart;
    List<TimedCall> timedCalls;
};
