#include "engine/animation/AnimationDriver.h"

#include "base/Immortal.h"
#include "base/Log.h"
#include "engine/animation/AnimationClip.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/Messages.h"
#include "engine/scene/Time.h"

namespace {

List<Ref<AnimationDriver>>& ActiveDrivers() { return Immortal<List<Ref<AnimationDriver>>>(); }

}  // namespace

void AnimationDriver::OnActivate() {
    [[maybe_unused]] static const bool kIsScheduled = (FrameLoop::AddSystem(FramePhase::Animation, &AdvanceAll), true);
    ActiveDrivers().Add(this);
}

void AnimationDriver::OnDeactivate() { ActiveDrivers().Remove(this); }

void AnimationDriver::AdvanceAll() {
    for (const Ref<AnimationDriver>& driver : ActiveDrivers())
        if (driver && driver->IsActiveAndEnabled()) Guarded("Animation", [&] { driver->Advance(Time::Delta()); });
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
