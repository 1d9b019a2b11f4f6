#pragma once

#include <string>

#include "base/Delegate.h"
#include "base/List.h"
#include "base/Marks.h"
#include "base/reflect/Any.h"
#include "engine/scene/EngineObject.h"

/// What to call when something happens, such as a click or the end of a tween. A template gives a receiver and a
/// method's name; code gives a `callback`. In a copy of a template, both lead to the copy's own objects.
struct REFLECTED Handler {
    /// A component, or a scene object standing for its first component that has the method.
    Ref<EngineObject> receiver;
    std::string method;
    List<Any> arguments;
    Delegate<void()> callback;
    /// Leaves its list when `RunAll` has run it.
    bool once = false;

    Handler() = default;
    Handler(Ref<EngineObject> target, std::string methodName, List<Any> values = {});
    Handler(Delegate<void()> action, bool onlyOnce = false);

    /// Whether there is still anything to call.
    bool IsAlive() const;
    /// Throws when a live receiver lacks the method.
    void Run() const;
    /// Two handlers are equal when they call the same method of the same object.
    bool operator==(const Handler& other) const;

    /// Runs each handler, logging those that throw. They may change the list.
    NOT_REFLECTED static void RunAll(List<Handler>& handlers);
};
