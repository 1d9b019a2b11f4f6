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
    void LoadResNameToId(std::string_view config, ByteView data);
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

    /// The name of a part's model, as "MaleBody001", or empty; and the way back, or -1.
    std::string ResId2Name(int32_t id, int32_t sex, ePlayerActorEquipPart nPart) const;
    int32_t ResName2Id(std::string_view name) const;

private:
    /// The ids from `firstId` up to the next range; without a pattern they have no names.
    struct ResNameRange {
        std::string pattern;
        int32_t firstId = 0;
    };

    Dictionary<int32_t, List<ResNameRange>> mResNameId;  // by resource type, the highest first
    Dictionary<std::string, int32_t> mResName2Id;
};
