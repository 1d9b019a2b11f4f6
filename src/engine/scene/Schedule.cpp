/*
 * Runs the steps of the frame loop over lists of components, and also the timed calls. A component
 * keeps its slot in each list, so leaving is quick: the slot is emptied, and the gaps are closed
 * at the start of the next run. Components that can tell what they will read are also listed as
 * foreseers, and a run asks them to do so some turns ahead.
 */
#include "engine/scene/Schedule.h"

#include <algorithm>

#include "base/Immortal.h"
#include "base/Log.h"
#include "engine/platform/SystemInfo.h"
#include "engine/scene/Time.h"

void StepList::Add(Component& component) {
    if (component.mIgnoresStep[mStep] || component.mStepSlots[mStep] >= 0) return;
    const size_t slot = mComponents.size();
    component.mStepSlots[mStep] = static_cast<int32_t>(slot);
    mComponents.push_back(&component);
    const auto* foresight = dynamic_cast<const StepForesight*>(&component);
    if (!foresight) return;
    const size_t footprint = mStep == Component::kFrame       ? foresight->FrameFootprint()
                             : mStep == Component::kLateFrame ? foresight->LateFrameFootprint()
                                                              : 0;
    if (footprint == 0) return;
    // New slots come at the end, so this list stays sorted by slot, as the binary search in Remove
    // needs.
    mForeseers.push_back({&component, foresight, slot, footprint});
    mForeseenBytes += footprint;
}

void StepList::Remove(Component& component) {
    const int32_t slot = std::exchange(component.mStepSlots[mStep], -1);
    if (slot < 0) return;
    // Emptied rather than erased, so that a run in progress and the slots of the others stay
    // right.
    mComponents[slot] = nullptr;
    mHasGaps = true;
    const auto foreseer = std::ranges::lower_bound(mForeseers, static_cast<size_t>(slot), {}, &Foreseer::slot);
    if (foreseer != mForeseers.end() && foreseer->slot == static_cast<size_t>(slot)) {
        foreseer->component = nullptr;
        mForeseenBytes -= foreseer->footprint;
    }
}

void StepList::CloseGaps() {
    std::erase(mComponents, nullptr);
    int32_t slot = 0;
    for (Component* component : mComponents) component->mStepSlots[mStep] = slot++;
    std::erase_if(mForeseers, [](const Foreseer& foreseer) { return !foreseer.component; });
    // Reads the new slots, so it must follow the renumbering above.
    for (Foreseer& foreseer : mForeseers) foreseer.slot = static_cast<size_t>(foreseer.component->mStepSlots[mStep]);
    mHasGaps = false;
}

size_t StepList::CachedBytes() {
    constexpr size_t kUntold = size_t{2} << 20;
    static const size_t cached = [] {
        const size_t told = SystemInfo::LastCacheBytes();
        return told > 0 ? told : kUntold;
    }();
    return cached;
}

size_t StepList::ForeseeAhead(Horizon& horizon, size_t slot, size_t count) const {
    const size_t last = std::min(slot + StepForesight::kDepths, count - 1);
    while (horizon.farthest < mForeseers.size() && mForeseers[horizon.farthest].slot <= last) ++horizon.farthest;
    while (horizon.nearest < horizon.farthest && mForeseers[horizon.nearest].slot <= slot) ++horizon.nearest;
    for (size_t ahead = horizon.nearest; ahead < horizon.farthest; ++ahead) {
        const Foreseer& foreseer = mForeseers[ahead];
        if (!foreseer.component) continue;
        // Deeper with each turn nearer its own.
        const auto depth = static_cast<int32_t>(StepForesight::kDepths - (foreseer.slot - slot));
        if (mStep == Component::kFrame)
            foreseer.foresight->ForeseeFrame(depth);
        else if (mStep == Component::kLateFrame)
            foreseer.foresight->ForeseeLateFrame(depth);
    }
    if (horizon.nearest < horizon.farthest) return slot + 1;
    if (horizon.farthest == mForeseers.size()) return kNever;
    // If kDepths were 4, a next foreseer at slot 20 would be due at turn 16. The max keeps the
    // subtraction from wrapping below zero and the result beyond the current slot.
    return std::max(mForeseers[horizon.farthest].slot, slot + 1 + StepForesight::kDepths) - StepForesight::kDepths;
}

Schedule& Schedule::Instance() { return Immortal<Schedule>(); }

Schedule::Schedule()
    : steps{StepList(Component::kFixedStep), StepList(Component::kFrame), StepList(Component::kLateFrame)} {}

void Schedule::RunTimedCalls() {
    const double now = Time::PreciseNow() + 1e-6;
    // The count is taken once, so calls added by a call wait for the next pass.
    for (int32_t index = 0, count = timedCalls.Count(); index < count; ++index) {
        TimedCall& timed = timedCalls[index];
        if (!timed.owner || timed.due > now) continue;
        // A late call does not make up every round it missed: due at 1.0 with a period of 0.5, it
        // is next due at 1.5 if now is 1.2, but at 3.0 if now is 3.0.
        timed.due = std::max(timed.due + timed.period, now);
        if (timed.period <= 0) timed.owner = nullptr;
        Guarded("A timed call", timed.call);
    }
    timedCalls.RemoveAll([](const TimedCall& timed) { return !timed.owner; });
}
