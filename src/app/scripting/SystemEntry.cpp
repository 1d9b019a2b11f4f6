#include "lua/SystemEntry.h"

#include "core/MessengerKeyDefine.h"
#include "items/ItemEvents.h"
#include "world/WorldEvents.h"

void LuaScriptMgr::LuaCommonMessenger::RegisterEvent() {
    using namespace MessengerKeyDefine;
    Forward<Ref<Item>>(Key_AddItem, &ILuaSystemEntry::OnAddItem);
    Forward<ITEM_ROOM, Ref<Item>>(Key_RemoveItem, &ILuaSystemEntry::OnRemoveItem);
    Forward<Ref<Item>>(Key_SyncItemCount, &ILuaSystemEntry::OnSyncItemCount);
    Forward<ItemPos, ItemPos>(Key_SwitchItem, &ILuaSystemEntry::OnSwitchItem);
    Forward<>(Key_PlayerLoginEnd, &ILuaSystemEntry::OnLoginEnd);
    Forward<std::string, eLevelLoadState>(Key_LevelLoadState, &ILuaSystemEntry::OnLevelLoad);
    Forward<>(Key_PlayerLevelUp, &ILuaSystemEntry::OnLevelUp);
    Forward<bool>(Key_SetPlayerLoginEndState, &ILuaSystemEntry::SetIsLoginEnd);
}
