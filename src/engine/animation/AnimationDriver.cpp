#include "engine/animation/AnimationDriver.h"

#include "base/Immortal.h"
#include "base/Log.h"
#include "engine/animation/AnimationClip.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/Messages.h"
#include "engine/scene/Prefetch.h"
#include "engine/scene/Time.h"

namespace {

List<Ref<AnimationDriver>>& ActiveDrivers() { return Immortal<List<Ref<AnimationDriver>>>(); }

}  // namespace

void AnimationDriver::OnActivate() {
    [[maybe_unused]] static const bool kIsScheduled = (FrameLoop::AddSystem(FramePhase::Animation, &AdvanceAll), true);
    ActiveDrivers().Add(this);
    mAdvances = true;
}

void AnimationDriver::OnDeactivate() {
    mAdvances = false;
    ActiveDrivers().Remove(this);
}

void AnimationDriver::AdvanceAll() {
    // How many turns ahead each depth of a driver is foreseen; the object itself comes first.
    constexpr int32_t kObjectLead = 8;
    constexpr std::array<int32_t, 4> kLeads{6, 4, 2, 1};
    const List<Ref<AnimationDriver>>& drivers = ActiveDrivers();
    // The walk keeps the drivers that it began with, and so does this view of them.
    const std::span<const Ref<AnimationDriver>> walked = drivers.Span();
    const auto ahead = [&](size_t turn, int32_t lead) -> const Ref<AnimationDriver>* {
        return turn + lead < walked.size() ? &walked[turn + lead] : nullptr;
    };
    size_t turn = 0;
    for (const Ref<AnimationDriver>& driver : drivers) {
        // Only the address, since the object is not yet at hand.
        if (const Ref<AnimationDriver>* next = ahead(turn, kObjectLead))
            Prefetch(next->Identity(), sizeof(AnimationDriver));
        for (size_t depth = 0; depth < kLeads.size(); ++depth)
            if (const Ref<AnimationDriver>* next = ahead(turn, kLeads[depth]); next && *next)
                (*next)->Foresee(static_cast<int32_t>(depth));
        ++turn;
        if (driver && driver->mAdvances) Guarded("Animation", [&] { driver->Advance(Time::Delta()); });
    }
}

void AnimationDriver::Announce(const List<AnimationEvent>& events) {
    if (events.IsEmpty()) return;
    const Ref<SceneObject> owner = Owner();
    for (const AnimationEvent& event : events) {
        if (!owner) return;
        if (event.integer)
            Tell(owner, event.method, *event.integer);
        else if (event.number)
            Tell(owner, event.method, *event.number);
        else if (event.text)
            Tell(owner, event.method, *event.text);
        else
            Tell(owner, event.method);
    }
}
