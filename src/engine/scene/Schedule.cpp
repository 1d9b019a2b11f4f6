#include "engine/scene/Schedule.h"

#include "base/Immortal.h"
#include "base/Log.h"
#include "engine/scene/Time.h"

void StepList::Add(Component& component) {
    if (component.mIgnoresStep[mStep] || component.mStepSlots[mStep] >= 0) return;
    component.mStepSlots[mStep] = static_cast<int32_t>(mComponents.size());
    mComponents.push_back(&component);
}

void StepList::Remove(Component& component) {
    const int32_t slot = std::exchange(component.mStepSlots[mStep], -1);
    if (slot < 0) return;
    mComponents[slot] = nullptr;
    mHasGaps = true;
}

void StepList::CloseGaps() {
    std::erase(mComponents, nullptr);
    int32_t slot = 0;
    for (Component* component : mComponents) component->mStepSlots[mStep] = slot++;
    mHasGaps = false;
}

Schedule& Schedule::Instance() { return Immortal<Schedule>(); }

Schedule::Schedule()
    : steps{StepList(Component::kFixedStep), StepList(Component::kFrame), StepList(Component::kLateFrame)} {}

void Schedule::RunTimedCalls() {
    const double now = Time::PreciseNow() + 1e-6;
    for (int32_t index = 0, count = timedCalls.Count(); index < count; ++index) {
        TimedCall& timed = timedCalls[index];
        if (!timed.owner || timed.due > now) continue;
        timed.due = std::max(timed.due + timed.period, now);
        if (timed.period <= 0) timed.owner = nullptr;
        Guarded("A timed call", timed.call);
    }
    timedCalls.RemoveAll([](const TimedCall& timed) { return !timed.owner; });
}
