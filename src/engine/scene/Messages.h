#pragma once

#include <span>
#include <string_view>
#include <utility>

#include "base/List.h"
#include "base/reflect/Any.h"
#include "engine/scene/Component.h"

// Components, messages and delayed calls by name. A private method is found only when it is marked `REFLECTED`.

/// Throws when `className` names no component that can be made.
Ref<Component> AddComponentByName(const Ref<SceneObject>& object, std::string_view className);
/// The object's first component that is a `className`, or derives from it.
Ref<Component> GetComponentByName(const Ref<SceneObject>& object, std::string_view className);

/// Whom a message reaches besides the object that it is sent to.
enum class Audience { Object, Descendants, Ancestors };

/// Calls `method` on each component that has it, on active objects only, and logs what any of them throws. A method
/// that returns a `Routine` has it started. Gives whether anyone heard.
bool Deliver(const Ref<SceneObject>& object, Audience audience, std::string_view method,
             std::span<const Any> arguments = {});

/// `Tell(button, "OnPress", true)`: a message to the components of one object.
template <class... A>
bool Tell(const Ref<SceneObject>& object, std::string_view method, A&&... arguments) {
    const std::array<Any, sizeof...(A)> values{Any::Of(std::forward<A>(arguments))...};
    return Deliver(object, Audience::Object, method, values);
}

/// Calls one component's method, starting the `Routine` that it may return. False when it has no such method.
bool CallComponent(Component& component, std::string_view method, std::span<const Any> arguments = {});

/// Calls `method` after `delay` seconds, and then every `interval` seconds if that is above zero.
void CallLater(Component& component, std::string_view method, float delay, float interval = 0);
void CancelCall(Component& component, std::string_view method);
bool IsCallPending(const Component& component, std::string_view method);
