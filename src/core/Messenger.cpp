/*
 * Implements the parts of the listener tables that do not depend on a handler's type, while the
 * templates in the header do the typed work. A table is an open-addressed hash table with linear
 * probing: a name sits at its home slot or in the unbroken run of filled slots after it. Lookup
 * stops at the first empty slot, so insertion, removal and growth must all keep those runs
 * unbroken. The capacity is a power of two, and at least half the slots stay empty, which is what
 * ends each probe.
 */
#include "core/Messenger.h"

#include <bit>

namespace {

// Must be a power of two, since probes wrap with capacity - 1 as a bit mask; doubling keeps it
// one.
constexpr size_t kFirstCapacity = 16;

}  // namespace

Ref<MessengerInternal::Table::Listeners> MessengerInternal::Table::OnListenerAdding(Symbol eventType,
                                                                                    const std::type_info& signature,
                                                                                    Ref<Listeners> (*make)()) {
    if (const Entry* entry = Lookup(eventType)) {
        // One name holds one handler type, because the header casts the listeners to that type
        // unchecked once this has passed.
        if (*entry->signature != signature) {
            throw ListenerException(Format(
                "Attempting to add listener with inconsistent signature for event type {0}. Current listeners have "
                "type {1} and listener being added has type {2}",
                eventType, ReadableName(*entry->signature), ReadableName(signature)));
        }
        return entry->listeners;
    }
    // At most half full, so that a name that nobody listens to is soon found missing.
    if (2 * (mCount + 1) > mEntries.size()) Grow();
    // Worked out only after any growth, which changes the shift and the mask. Of 16 slots the
    // eighth name still fits, as 2 * 8 = 16; the ninth makes them 32.
    size_t at = Home(eventType);
    while (mEntries[at].listeners.Identity()) at = (at + 1) & mMask;
    mEntries[at] = {eventType, &signature, make()};
    ++mCount;
    return mEntries[at].listeners;
}

Ref<MessengerInternal::Table::Listeners> MessengerInternal::Table::OnListenerRemoving(Symbol eventType,
                                                                                      const std::type_info& signature) {
    const Entry* entry = Lookup(eventType);
    if (!entry) {
        throw ListenerException(Format(
            "Attempting to remove listener for type {0} but Messenger doesn't know about this event type.", eventType));
    }
    if (!entry->listeners) {
        throw ListenerException(
            Format("Attempting to remove listener with for event type {0} but current listener is null.", eventType));
    }
    if (*entry->signature != signature) {
        throw ListenerException(
            Format("Attempting to remove listener with inconsistent signature for event type {0}. Current listeners "
                   "have type {1} and listener being removed has type {2}",
                   eventType, ReadableName(*entry->signature), ReadableName(signature)));
    }
    // The caller's reference keeps the listeners alive while it takes the handler out, even if
    // that empties the entry.
    return entry->listeners;
}

void MessengerInternal::Table::OnListenerRemoved(Symbol eventType) {
    // Looked up again by name, since growth and removal move entries and a pointer to one does not
    // stay valid.
    Entry* entry = Lookup(eventType);
    if (!entry) return;
    // The listeners go last, since their destructors may come back here.
    const Ref<Listeners> removed = std::move(entry->listeners);
    --mCount;
    // Moves back each later entry of the run that would no longer be found past the gap.
    size_t gap = static_cast<size_t>(entry - mEntries.data());
    for (size_t at = (gap + 1) & mMask; mEntries[at].listeners.Identity(); at = (at + 1) & mMask) {
        const size_t home = Home(mEntries[at].name);
        // An entry stays when its home lies after the gap, counted around the end of the table.
        // With the gap at 5 and an entry at 7, home 6 gives 1 < 2 and it stays; home 5 gives 2 <
        // 2, so it moves to 5 and the gap becomes 7.
        if (((at - home) & mMask) < ((at - gap) & mMask)) continue;
        mEntries[gap] = std::move(mEntries[at]);
        gap = at;
    }
    // Clears the last slot vacated, which ends the run here.
    mEntries[gap] = Entry();
}

bool MessengerInternal::Table::IsSameText(const Symbol& one, const Symbol& other) { return one.Text() == other.Text(); }

void MessengerInternal::Table::CheckBroadcastSignature(const Entry& entry, const std::type_info& signature) {
    // Find compares only the addresses of the type records, and one type can have several in a
    // program of several modules, so the types themselves decide here.
    if (*entry.signature != signature) throw CreateBroadcastSignatureException(entry.name);
}

void MessengerInternal::Table::Grow() {
    const size_t capacity = std::max(kFirstCapacity, 2 * mEntries.size());
    std::vector<Entry> old = std::exchange(mEntries, std::vector<Entry>(capacity));
    mMask = capacity - 1;
    // Leaves as many top bits of the hash as the mask has: for 16 slots the mask is 15 and the
    // shift 60, so homes run from 0 to 15.
    mShift = std::countl_zero(mMask);
    for (Entry& entry : old) {
        if (!entry.listeners.Identity()) continue;
        // The names are known to be distinct, so each takes the first empty slot from its new home
        // without a comparison.
        size_t at = Home(entry.name);
        while (mEntries[at].listeners.Identity()) at = (at + 1) & mMask;
        mEntries[at] = std::move(entry);
    }
}

void MessengerInternal::OnBroadcasting(Symbol eventType, MessengerMode mode) {
    // A listener in either table is enough. Its signature is not looked at here; that is left to
    // Find.
    if (mode == MessengerMode::REQUIRE_LISTENER && !eventTable().Has(eventType) && !luaEventTable().Has(eventType))
        throw BroadcastException(Format("Broadcasting message {0} but no listener found.", eventType));
}

MessengerInternal::BroadcastException MessengerInternal::CreateBroadcastSignatureException(Symbol eventType) {
    return BroadcastException(
        Format("Broadcasting message {0} but listeners have a different signature than the broadcaster.", eventType));
}

void Subscriptions::RemoveAll() {
    // The list is emptied before the removals run, so a repeated or nested call finds nothing to
    // remove twice, which could throw for an event that has no listeners left.
    for (const Callback<>& remove : std::exchange(mRemovals, {})) remove();
}
