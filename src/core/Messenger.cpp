#include "core/Messenger.h"

Ref<MessengerInternal::Table::Listeners>& MessengerInternal::Table::OnListenerAdding(Symbol eventType,
                                                                                     const std::type_info& signature) {
    Ref<Listeners>& listeners = mEvents.GetOrAdd(eventType);
    if (listeners && listeners->signature != signature) {
        throw ListenerException(
            Format("Attempting to add listener with inconsistent signature for event type {0}. Current listeners have "
                   "type {1} and listener being added has type {2}",
                   eventType, ReadableName(listeners->signature), ReadableName(signature)));
    }
    return listeners;
}

Ref<MessengerInternal::Table::Listeners> MessengerInternal::Table::OnListenerRemoving(Symbol eventType,
                                                                                      const std::type_info& signature) {
    if (!Has(eventType)) {
        throw ListenerException(Format(
            "Attempting to remove listener for type {0} but Messenger doesn't know about this event type.", eventType));
    }
    const Ref<Listeners> listeners = mEvents[eventType];
    if (!listeners) {
        throw ListenerException(
            Format("Attempting to remove listener with for event type {0} but current listener is null.", eventType));
    }
    if (listeners->signature != signature) {
        throw ListenerException(
            Format("Attempting to remove listener with inconsistent signature for event type {0}. Current listeners "
                   "have type {1} and listener being removed has type {2}",
                   eventType, ReadableName(listeners->signature), ReadableName(signature)));
    }
    return listeners;
}

void MessengerInternal::Table::OnListenerRemoved(Symbol eventType) { mEvents.Remove(eventType); }

void MessengerInternal::OnBroadcasting(Symbol eventType, MessengerMode mode) {
    if (mode == MessengerMode::REQUIRE_LISTENER && !eventTable().Has(eventType) && !luaEventTable().Has(eventType))
        throw BroadcastException(Format("Broadcasting message {0} but no listener found.", eventType));
}

MessengerInternal::BroadcastException MessengerInternal::CreateBroadcastSignatureException(Symbol eventType) {
    return BroadcastException(
        Format("Broadcasting message {0} but listeners have a different signature than the broadcaster.", eventType));
}

void Subscriptions::RemoveAll() {
    for (const Callback<>& remove : std::exchange(mRemovals, {})) remove();
}
