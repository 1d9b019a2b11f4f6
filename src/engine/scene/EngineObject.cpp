#include "engine/scene/EngineObject.h"

#include <atomic>

#include "base/Immortal.h"
#include "base/List.h"
#include "base/reflect/Registry.h"
#include "engine/scene/Time.h"

namespace {

struct Sentence {
    Ref<EngineObject> object;
    double due;
};

struct Graveyard {
    List<Sentence> sentenced;
    /// Kept whole until the frame ends, so that a method which destroys its own object can finish.
    List<Ref<EngineObject>> destroyed;
};

std::atomic<int32_t> gLastInstanceId = 0;

}  // namespace

EngineObject::EngineObject() : mInstanceId(++gLastInstanceId) {}

void EngineObject::FinishDestruction() {
    MarkDestroyed();
    Immortal<Graveyard>().destroyed.Add(this);
}

void DestroyNow(const Ref<EngineObject>& object) {
    if (!object || object->mDying) return;
    const Ref<EngineObject> held = object;
    EngineObject& victim = *held;
    victim.mDying = true;
    victim.TearDown();
    if (!victim.IsDestroyed()) victim.FinishDestruction();
}

void DestroyLater(const Ref<EngineObject>& object, float seconds) {
    if (object) Immortal<Graveyard>().sentenced.Add({object, Time::PreciseNow() + static_cast<double>(seconds)});
}

void detail::CollectDestroyed() {
    Graveyard& graveyard = Immortal<Graveyard>();
    // By index, since a last hook may sentence more.
    for (int32_t index = 0; index < graveyard.sentenced.Count(); ++index)
        if (graveyard.sentenced[index].due <= Time::PreciseNow()) DestroyNow(graveyard.sentenced[index].object);
    graveyard.sentenced.RemoveAll([](const Sentence& sentence) { return !sentence.object; });

    while (!graveyard.destroyed.IsEmpty()) {
        // Emptying its references breaks the cycles that it is part of.
        const Ref<Object> remains = graveyard.destroyed.TakeLast();
        const Reflect::ClassInfo& type = *Reflect::ClassOf(*remains.Identity());
        type.ReleaseFields(type.FromObject(*remains.Identity()));
    }
}
