#pragma once

#include <optional>

#include "base/Dictionary.h"
#include "core/Singleton.h"
#include "core/values/CostData.h"
#include "data/TableHandler.h"

/// The groups of items that, once all are in the main bag, are offered for use at once. The offer itself is the
/// scripts'.
class REFLECTED QuicklyUseItemMgr final : public Singleton<QuicklyUseItemMgr> {
public:
    /// One row: its first material is the item that the offer uses.
    struct REFLECTED QuicklyUseItem {
        List<CommonMaterialData> commonMaterialDatas;
        uint8_t waitAutoUseTime = 0;  // handed on as it stands
    };

    /// Adds to the groups read before.
    NOT_REFLECTED void LoadQuickUseItemData(std::string_view name, ByteView data);
    /// Four numbers, and optionally an amount; fewer than four give the empty index.
    static ItemIndex ParseItemIndex(const List<std::string>& parts);

    /// Whether a complete group with this item is in the main bag; then the bag item that the offer uses (0 when there
    /// is none) and the group's wait.
    bool CanDisplayOnUI(const ItemIndex& index, uint32_t& itemId, int32_t& waitAutoUseTime) const;
    /// The same, answering the index of the group's first material.
    bool CanDisplayOnUI(const ItemIndex& index, ItemIndex& itemIndex) const;
    /// The materials of the first group with this item.
    std::optional<List<CommonMaterialData>> GetFirstMaterials(const ItemIndex& index) const;

private:
    const QuicklyUseItem* FirstCompleteGroup(const ItemIndex& index) const;

    Dictionary<ItemIndex, List<QuicklyUseItem>> mGroups;  // under each of a group's materials
};
