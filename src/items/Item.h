#pragma once

#include <string>

#include "base/Bytes.h"
#include "base/Log.h"
#include "base/Ref.h"
#include "items/ItemDefine.h"
#include "items/ItemIndex.h"
#include "proto/ItemEnums.h"

/// What all items of one template share.
struct ItemInfo : Object {
    std::string szName;
    PropQuality mPropQuality = PropQuality::Normal;

    std::string szIconImage;
};

/// One item, or one stack.
class Item : public Object {
public:
    uint32_t id = 0;
    Ref<ItemInfo> info;

    /// Empty when there is no such template.
    static Ref<Item> CreateItem(ItemIndex /*index*/) {
        Unbuilt("Item::CreateItem");
        return nullptr;
    }

    KE_ADD_ITEM_WAY byWay = KE_ADD_ITEM_WAY::emKADDITEM_NONE;

    Bytes GetData() const {
        Unbuilt("Item::GetData");
        return {};
    }
};
