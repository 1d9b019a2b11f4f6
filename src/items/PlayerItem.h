#pragma once

#include "base/List.h"
#include "base/Log.h"
#include "base/Ref.h"
#include "items/ItemDefine.h"

class ItemRoom;

/// The local player's items.
class PlayerItem {
public:
    /// Counts the cool-downs down.
    static void FixedUpdate() { Unbuilt("PlayerItem::FixedUpdate"); }

    /// Asks the server for these drops, if there are any.
    static void PickUpObjs(const List<int32_t>& ids);

    static bool ApplyWardrobeItemRes(int32_t /*part*/, int32_t /*resId*/) {
        Unbuilt("PlayerItem::ApplyWardrobeItemRes");
        return false;
    }
    static bool RemoveWardrobeItemRes(int32_t /*part*/) {
        Unbuilt("PlayerItem::RemoveWardrobeItemRes");
        return false;
    }

    static ItemPos GetItemPos(uint32_t /*id*/) {
        Unbuilt("PlayerItem::GetItemPos");
        return {};
    }
    static Ref<ItemRoom> GetRoom(ITEM_ROOM) {
        Unbuilt("PlayerItem::GetRoom");
        return nullptr;
    }
};
