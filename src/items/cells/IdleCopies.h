#pragma once

#include <functional>
#include <string_view>

#include "base/Math.h"
#include "base/Queue.h"
#include "engine/scene/Routine.h"
#include "engine/scene/SceneObject.h"

/// The hidden copies of one template that wait under their pool's object, the oldest first.
class IdleCopies {
public:
    using Make = std::function<Ref<SceneObject>()>;

    int32_t Count() const { return mIdle.Count(); }
    /// Stores `count` new ones, a few to a frame.
    Routine Fill(Ref<SceneObject> pool, int32_t count, Make make);
    /// Hides it, and moves it under the pool on the main UI layer.
    void Store(const Ref<SceneObject>& copy, const Ref<SceneObject>& pool);
    /// Shows the oldest, or else a new one, unscaled at that place.
    Ref<SceneObject> Lend(const Make& make, const Ref<Transform>& parent, Vector3 place, const std::string& name,
                          std::string_view layer);

private:
    Queue<Ref<SceneObject>> mIdle;
};
