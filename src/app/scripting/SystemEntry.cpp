/*
 * Turns bus events into method calls on the scripts' entry object. Each line of
 * ForwardToScriptEntry pairs an event key with a method, and the caller's `subscriptions` keeps
 * the resulting handlers.
 */
#include "app/scripting/SystemEntry.h"

#include "core/MessengerKeyDefine.h"
#include "items/ItemEvents.h"
#include "lua/SystemEntry.h"
#include "world/WorldEvents.h"

namespace {

// `Args` is written out at each call because it must equal the types with which the event is
// raised. The handler copies the Ref and dereferences it unchecked, so `entry` must not be null.
template <class... Args>
void Forward(Subscriptions& subscriptions, const Ref<ILuaSystemEntry>& entry, Symbol eventType, auto operation) {
    subscriptions.Add<Args...>(
        eventType, [entry, operation](const Args&... arguments) { std::invoke(operation, *entry, arguments...); });
}

}  // namespace

void ForwardToScriptEntry(Subscriptions& subscriptions, const Ref<ILuaSystemEntry>& entry) {
    using namespace MessengerKeyDefine;
    using Entry = ILuaSystemEntry;
    Forward<Ref<Item>>(subscriptions, entry, Key_AddItem, &Entry::OnAddItem);
    Forward<ITEM_ROOM, Ref<Item>>(subscriptions, entry, Key_RemoveItem, &Entry::OnRemoveItem);
    Forward<Ref<Item>>(subscriptions, entry, Key_SyncItemCount, &Entry::OnSyncItemCount);
    Forward<ItemPos, ItemPos>(subscriptions, entry, Key_SwitchItem, &Entry::OnSwitchItem);
    Forward<>(subscriptions, entry, Key_PlayerLoginEnd, &Entry::OnLoginEnd);
    Forward<std::string, eLevelLoadState>(subscriptions, entry, Key_LevelLoadState, &Entry::OnLevelLoad);
    Forward<>(subscriptions, entry, Key_PlayerLevelUp, &Entry::OnLevelUp);
    Forward<bool>(subscriptions, entry, Key_SetPlayerLoginEndState, &Entry::SetIsLoginEnd);
}
