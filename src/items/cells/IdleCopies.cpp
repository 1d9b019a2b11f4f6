/*
 * Keeps a queue of hidden copies: `Fill` and `Store` add at its back, and `Lend` takes from its
 * front. A lent copy is no longer tracked here, so the borrower has to hand it to `Store` for it
 * to be lent again.
 */
#include "items/cells/IdleCopies.h"

#include "engine/scene/Layers.h"
#include "engine/scene/Transform.h"

namespace {

constexpr int32_t mInitCountPerframe = 5;
constexpr int32_t kMainLayer = Layers::Find("UI");

}  // namespace

Routine IdleCopies::Fill(Ref<SceneObject> pool, int32_t count, Make make) {
    for (int32_t number = 1; number <= count; ++number) {
        // Waits before every fifth copy: a count of 12 is made as 4, 5 and 3 over three frames.
        if (number % mInitCountPerframe == 0) co_await NextFrame();
        Store(make(), pool);
    }
}

void IdleCopies::Store(const Ref<SceneObject>& copy, const Ref<SceneObject>& pool) {
    copy->SetActive(false);
    copy->SetParent(pool, Keep::Local);
    copy->SetLayerRecursively(kMainLayer);
    mIdle.Enqueue(copy);
}

Ref<SceneObject> IdleCopies::Lend(const Make& make, const Ref<Transform>& parent, Vector3 place,
                                  const std::string& name, std::string_view layer) {
    // Queue entries that have become empty are dropped on the way to a usable one.
    Ref<SceneObject> copy;
    while (!copy && !mIdle.IsEmpty()) copy = mIdle.Dequeue();
    if (!copy) copy = make();
    copy->SetName(name);
    const int32_t named = Layers::Find(layer);
    copy->SetLayerRecursively(named >= 0 ? named : kMainLayer);
    copy->SetParent(parent->Owner(), Keep::Local);
    copy->GetTransform()->SetLocalPosition(place);
    copy->GetTransform()->SetLocalScale(Vector3(1));
    copy->GetTransform()->SetLocalRotation(FromEuler(Vector3(0)));
    copy->SetActive(true);
    return copy;
}
