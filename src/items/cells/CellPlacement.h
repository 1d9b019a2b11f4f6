#pragma once

#include <string_view>

#include "base/Math.h"
#include "engine/scene/SceneObject.h"

/// How the pools of item cells keep what waits, and show what they lend.
namespace CellPlacement {

/// The pools make these a frame while they fill.
constexpr int32_t kMadePerFrame = 5;

/// Under the pool's object, on the main UI layer.
void Store(const Ref<SceneObject>& copy, const Ref<SceneObject>& pool);
/// Shows it, unscaled, at that place, on that layer or else the main one.
void Show(const Ref<SceneObject>& copy, const Ref<Transform>& parent, Vector3 place, const std::string& name,
          std::string_view layer);

}  // namespace CellPlacement
