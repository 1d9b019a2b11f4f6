/*
 * Finds components and their methods by name, and delivers messages and timed calls to them.
 * Deliver gathers the hearers and passes each through CallComponent, which the timed calls use
 * too, so a Routine that a method returns is started either way. Pending calls live in the
 * Schedule's shared list, where the owner and the method's name identify them.
 */
#include "engine/scene/Messages.h"

#include "base/Log.h"
#include "base/reflect/ByName.h"
#include "engine/scene/Schedule.h"

namespace {

List<Ref<Component>> Hearers(SceneObject& object, Audience audience) {
    if (audience == Audience::Descendants) return object.GetComponentsInChildren<Component>();
    List<Ref<Component>> hearers = object.Components();
    // Nearest first: for an object under B under A, its own components come first, then B's, then
    // A's.
    if (audience == Audience::Ancestors && object.Parent()) hearers.AddRange(Hearers(*object.Parent(), audience));
    return hearers;
}

}  // namespace

Ref<Component> AddComponentByName(const Ref<SceneObject>& object, std::string_view className) {
    const Ref<Component> component = CreateByName<Component>(className);
    if (!component) throw ArgumentError(Format("\"{0}\" is not a component that can be made", className));
    object->Attach(component);
    return component;
}

Ref<Component> GetComponentByName(const Ref<SceneObject>& object, std::string_view className) {
    for (const Ref<Component>& component : object->Components().Span()) {
        if (IsOfClass(*component, className)) return component;
    }
    return nullptr;
}

bool Deliver(const Ref<SceneObject>& object, Audience audience, std::string_view method,
             std::span<const Any> arguments) {
    bool heard = false;
    if (!object) return heard;
    // Most messages to one object, an animation's events among them, find no hearer, and then the walk needs no
    // snapshot of its components, nor a look at any of them: it would call none.
    if (audience == Audience::Object && !object->AnyComponentHasMethod(method)) return heard;
    for (const Ref<Component>& component : Hearers(*object, audience)) {
        // Checked for each in turn, since an earlier hearer may have destroyed or deactivated a
        // later one.
        if (!component || !component->Owner()->ActiveInHierarchy() || !HasMethod(*component, method)) continue;
        heard = true;
        Guarded(method, [&] { CallComponent(*component, method, arguments); });
    }
    return heard;
}

bool CallComponent(Component& component, std::string_view method, std::span<const Any> arguments) {
    const std::optional<Any> result = CallByName(component, method, arguments);
    if (Routine* routine = result ? result->Find<Routine>() : nullptr) component.StartRoutine(std::move(*routine));
    return result.has_value();
}

void CallLater(Component& component, std::string_view method, float delay, float interval) {
    if (!HasMethod(component, method)) {
        throw ArgumentError(Format("{0} has no reflected method {1}", ClassNameOf(component), method));
    }
    const Symbol name(method);
    component.CallRepeating(delay, interval, [&component, name] { CallComponent(component, name); });
    // CallRepeating has just added its record at the end of the list; the name is written there so
    // that CancelCall and IsCallPending can find it.
    Schedule::Instance().timedCalls.Last().method = name;
}

void CancelCall(Component& component, std::string_view method) {
    for (Schedule::TimedCall& timed : Schedule::Instance().timedCalls) {
        // The record stays in the list without an owner, so it no longer matches here or in
        // IsCallPending. The loop goes on, since several calls of one name may be pending.
        if (timed.owner == &component && timed.method.Text() == method) timed.owner = nullptr;
    }
}

bool IsCallPending(const Component& component, std::string_view method) {
    return Schedule::Instance().timedCalls.Any(
        [&](const Schedule::TimedCall& timed) { return timed.owner == &component && timed.method.Text() == method; });
}
