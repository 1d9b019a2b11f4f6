/*
 * Calls a stored callback, a method found by name on a receiver, or both, the callback first.
 * RunAll copies the list, drops the single-use entries from the original and then runs the copy,
 * so the handlers can change the original as they run.
 */
#include "engine/scene/Handler.h"

#include "base/Log.h"
#include "base/reflect/ByName.h"
#include "engine/scene/Messages.h"

Handler::Handler(Ref<EngineObject> target, std::string methodName, List<Any> values)
    : receiver(std::move(target)), method(std::move(methodName)), arguments(std::move(values)) {}

Handler::Handler(Delegate<void()> action, bool onlyOnce) : callback(std::move(action)), once(onlyOnce) {}

bool Handler::IsAlive() const { return callback || (receiver && !method.empty()); }

void Handler::Run() const {
    // The call may change or free this record.
    const Handler held = *this;
    held.callback();
    if (!held.receiver || held.method.empty()) return;

    const Ref<SceneObject> object = held.receiver.As<SceneObject>();
    // A receiver that is not a scene object is taken for a component and is the only candidate.
    const List<Ref<Component>> candidates = object ? object->Components() : List{held.receiver.Cast<Component>()};
    for (const Ref<Component>& component : candidates) {
        if (CallComponent(*component, held.method, held.arguments.Span())) return;
    }
    throw ArgumentError(Format("{0} \"{1}\" has no reflected method {2}", ClassNameOf(*held.receiver),
                               held.receiver->Name(), held.method));
}

bool Handler::operator==(const Handler& other) const {
    // Arguments and once are not compared, so handlers that differ in those alone are equal.
    return receiver == other.receiver && method == other.method && callback == other.callback;
}

void Handler::RunAll(List<Handler>& handlers) {
    // The list is settled first: a handler may add itself again, or free the list's owner.
    const List<Handler> due = handlers;
    handlers.RemoveAll([](const Handler& handler) { return handler.once; });
    for (const Handler& handler : due) {
        Guarded(handler.method.empty() ? "Handler" : handler.method, [&] { handler.Run(); });
    }
}
