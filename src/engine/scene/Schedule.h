#pragma once

#include <algorithm>
#include <vector>

#include "base/Symbol.h"
#include "engine/scene/Component.h"
#include "engine/scene/Prefetch.h"
#include "engine/scene/StepForesight.h"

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
        const size_t count = mComponents.size();
        // While what the step reads stays in the caches, asking for any of it again would only cost.
        if (mForeseenBytes <= CachedBytes()) {
            for (size_t slot = 0; slot < count; ++slot) Take<Hook>(mComponents[slot], hookName);
            return;
        }
        Horizon horizon;
        // The next turn that has anything to foresee; most have nothing.
        size_t due = 0;
        for (size_t slot = 0; slot < count; ++slot) {
            // Components lie far apart, so each is asked for a few turns before it is needed.
            if (slot + kLead < count) Prefetch(mComponents[slot + kLead], kForeseenBytes);
            if (slot >= due) [[unlikely]]
                due = ForeseeAhead(horizon, slot, count);
            Take<Hook>(mComponents[slot], hookName);
        }
    }

private:
    /// A component that takes on `StepForesight`, and its place in the list; emptied when it leaves.
    struct Foreseer {
        const Component* component;
        const StepForesight* foresight;
        size_t slot;
        size_t footprint;
    };

    template <void (Component::*Hook)()>
    static void Take(Component* component, std::string_view hookName) {
        if (!component) return;
        try {
            (component->*Hook)();
        } catch (const std::exception& error) {
            component->ReportHookError(hookName, error);
        }
    }

    /// How many turns ahead a component itself is asked for: before the depths of what one that foresees asks for.
    static constexpr size_t kLead = StepForesight::kDepths + 1;
    /// What a hook reads first of most components: an actor's step reads this far.
    static constexpr size_t kForeseenBytes = 320;

    /// The foreseers from `nearest` up to `farthest` are those whose turns come within the next few.
    struct Horizon {
        size_t nearest = 0;
        size_t farthest = 0;
    };
    static constexpr size_t kNever = SIZE_MAX;
    /// About what the caches keep of one step from one frame to the next: the processor's largest cache, or a
    /// share of one where the system does not tell. Below that, asking ahead only adds its own work: with a cache of
    /// 32 MiB, a crowd of 2,000 actors (steps reading about 9 MB) and one of 4,000 both took their frames about a tenth
    /// faster without it.
    static size_t CachedBytes();

    /// Asks for the foreseers' components some turns ahead, and then for what they point to, nearer and nearer to
    /// their turns. Gives the next turn that has any to foresee.
    size_t ForeseeAhead(Horizon& horizon, size_t slot, size_t count) const;
    void CloseGaps();

    Component::Step mStep;
    std::vector<Component*> mComponents;
    /// Most components read little beyond themselves, and so the few that foresee are listed apart, in step order.
    std::vector<Foreseer> mForeseers;
    /// What the steps of the foreseers that are still listed read together.
    size_t mForeseenBytes = 0;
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
