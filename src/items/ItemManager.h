#pragma once

#include <string_view>

#include "base/Log.h"
#include "core/Singleton.h"
#include "items/ItemDefine.h"
#include "items/ItemIndex.h"

class Item;

class Item;

/// The registry of item instances, and the rules that go by an item's kind.
class REFLECTED ItemManager final : public Singleton<ItemManager> {
public:
    /// `NUM` for a kind that is not worn in the equipment room.
    static KE_EQUIP_POSITION GetEquipPos(ITEM_EQUIP_DETAILTYPE type);

    /// From a colour name of the tables; `Normal` for any other text.
    static PropQuality GetPropQuality(std::string_view nameColor);
    static RoundBoxQuality GetRoundBoxQuality(std::string_view nameColor);
    /// `content` in the colour of that quality.
    static std::string GetColorStr(const std::string& content, PropQuality, bool /*useLightColor*/) {
        Unbuilt("ItemManager::GetColorStr");
        return content;
    }

    static std::string GetColorStr(PropQuality, bool /*useLightColor*/) {
        Unbuilt("ItemManager::GetColorStr");
        return "";
    }
    int32_t GetItemNumInBag(ItemIndex) const {
        Unbuilt("ItemManager::GetItemNumInBag");
        return 0;
    }
    Ref<Item> GetItemByIndex(ItemIndex, ITEM_ROOM) const {
        Unbuilt("ItemManager::GetItemByIndex");
        return nullptr;
    }
    void Clear() { Unbuilt("ItemManager::Clear"); }
    Ref<Item> GetItemByID(uint32_t) const {
        Unbuilt("ItemManager::GetItemByID");
        return nullptr;
    }
};
