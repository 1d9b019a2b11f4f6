#pragma once

#include "base/List.h"
#include "base/Log.h"
#include "base/Numbers.h"
#include "core/Singleton.h"
#include "data/TableHandler.h"
#include "items/CostData.h"

enum class ePlayerActorEquipPart : int32_t;

/// The item templates and their tables.
class ItemSetting final : public Singleton<ItemSetting> {
public:
    void LoadResNameToId(std::string_view, ByteView) { Unbuilt("ItemSetting::LoadResNameToId"); }
    void OnLoadConfig(std::string_view, ByteView) { Unbuilt("ItemSetting::OnLoadConfig"); }
    static CommonMaterialData ParseCommonItemData(const List<std::string>& /*numbers*/) {
        Unbuilt("ItemSetting::ParseCommonItemData");
        return {};
    }
    /// From genre, detail, particular, level and count, each cut to an integer.
    static CommonMaterialData ParseCommonMaterialData(const List<std::string>& numbers) {
        const auto at = [&](int32_t index) { return ToInt(Parse<double>(numbers[index])); };
        return {at(0), at(1), at(2), at(3), at(4)};
    }

    std::string ResId2Name(int32_t, int32_t, ePlayerActorEquipPart) {
        Unbuilt("ItemSetting::ResId2Name");
        return "";
    }
};
