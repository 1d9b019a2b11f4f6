#pragma once

#include "base/List.h"
#include "base/Log.h"
#include "core/Singleton.h"
#include "data/TableHandler.h"
#include "items/CostData.h"

/// The item templates and their tables.
class ItemSetting final : public Singleton<ItemSetting> {
public:
    void LoadResNameToId(std::string_view, ByteView) { Unbuilt("ItemSetting::LoadResNameToId"); }
    void OnLoadConfig(std::string_view, ByteView) { Unbuilt("ItemSetting::OnLoadConfig"); }
    static CommonMaterialData ParseCommonItemData(const List<std::string>& /*numbers*/) {
        Unbuilt("ItemSetting::ParseCommonItemData");
        return {};
    }
};
