#pragma once

#include <type_traits>

#include "base/List.h"
#include "base/Ref.h"
#include "engine/scene/Transform.h"

/// What a copy goes under: a scene object, its transform, or nothing for a root of the active scene.
struct NewParent {
    NewParent() = default;
    NewParent(std::nullptr_t) {}
    NewParent(Ref<SceneObject> parent) : object(std::move(parent)) {}
    NewParent(const Ref<Transform>& parent) : object(parent ? parent->Owner() : nullptr) {}

    Ref<SceneObject> object;
};

/// A copy of `original`, a template or a live object, with its descendants and their reflected fields. References to
/// anything inside the original lead to the same thing inside the copy. It keeps the original's name and local
/// placement. Where the copy is active, `OnCreate` and `OnActivate` have run when this returns.
Ref<SceneObject> Instantiate(const Ref<SceneObject>& original, const NewParent& parent = {});

/// The same copy, in no scene: its hooks wait until it is given a parent or a scene.
Ref<SceneObject> CopyAsPrototype(const Ref<SceneObject>& original);

/// Copies the object that carries `original`, and gives the copy's counterpart of it.
Ref<Component> InstantiateComponent(const Ref<Component>& original, const NewParent& parent = {});

template <class T>
    requires std::is_base_of_v<Component, T>
Ref<T> Instantiate(const Ref<T>& original, const NewParent& parent = {}) {
    return InstantiateComponent(original, parent).template As<T>();
}

/// Copies the children of what `LoadSceneTemplate` gave into the active scene, and gives the copies.
List<Ref<SceneObject>> InstantiateScene(const Ref<SceneObject>& sceneTemplate);
