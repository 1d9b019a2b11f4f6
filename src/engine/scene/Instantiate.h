#pragma once

#include <type_traits>

#include "base/List.h"
#include "base/Ref.h"
#include "engine/scene/SceneObject.h"

/// A copy of `original`, a template or a live object, with its descendants and their reflected fields. References to
/// anything inside the original lead to the same thing inside the copy. It keeps the original's name and local
/// placement. Where the copy is active, `OnCreate` and `OnActivate` have run when this returns.
Ref<SceneObject> Instantiate(const Ref<SceneObject>& original, const Ref<Transform>& parent = {});

/// Copies the object that carries `original`, and gives the copy's counterpart of it.
Ref<Component> InstantiateComponent(const Ref<Component>& original, const Ref<Transform>& parent = {});

template <class T>
    requires std::is_base_of_v<Component, T>
Ref<T> Instantiate(const Ref<T>& original, const Ref<Transform>& parent = {}) {
    const Ref<Component> copy = InstantiateComponent(original, parent);
    return static_cast<T*>(copy.Get());
}

/// Copies the children of what `LoadSceneTemplate` gave into the active scene, and gives the copies.
List<Ref<SceneObject>> InstantiateScene(const Ref<SceneObject>& sceneTemplate);
