/*
 * Turns table rows into groups of materials and answers, for any one material, which of its groups
 * can be offered. The loader files a full copy of a group under each material it lists, so a
 * lookup needs only one key, and groups under a key keep their load order. Both `CanDisplayOnUI`
 * forms take the first group that passes `IsComplete`, while `GetFirstMaterials` takes the first
 * one loaded, whatever is held.
 */
#include "items/bags/QuicklyUseItemMgr.h"

#include "base/Numbers.h"
#include "base/Text.h"
#include "data/TabFileEx.h"
#include "items/Item.h"
#include "items/ItemManager.h"

namespace {

constexpr size_t kIndexParts = 4;
constexpr size_t kPartsWithAmount = 5;

int32_t NumberOr0(std::string_view text) { return TryParse<int32_t>(text).value_or(0); }

CommonMaterialData ParseMaterial(std::string_view entry) {
    const List<std::string> parts = Text::Split(entry, ',');
    // "1,2,3,4" means amount 1 and "1,2,3,4,7" amount 7; any other number of parts leaves 0.
    int32_t amount = 0;
    if (parts.Count() == kPartsWithAmount)
        amount = Parse<int32_t>(parts[kIndexParts]);
    else if (parts.Count() == kIndexParts)
        amount = 1;
    return {QuicklyUseItemMgr::ParseItemIndex(parts), amount};
}

bool IsComplete(const QuicklyUseItemMgr::QuicklyUseItem& group) {
    return std::ranges::all_of(group.commonMaterialDatas, &ItemManager::HasEnoughNum);
}

}  // namespace

void QuicklyUseItemMgr::LoadQuickUseItemData(std::string_view name, ByteView data) {
    TableFile file{std::string(name)};
    const List<List<std::string>>& lines = file.AnalyzeString(AsText(data));
    // Starts at 1, so the first line never becomes a group.
    for (int32_t line = 1; line < lines.Count(); ++line) {
        const List<std::string>& cells = lines[line];
        QuicklyUseItem group;
        for (const std::string& entry : Text::Split(cells[0], ';', Text::Empty::Skip))
            group.commonMaterialDatas.Add(ParseMaterial(entry));
        if (group.commonMaterialDatas.IsEmpty()) continue;
        group.waitAutoUseTime = Parse<uint8_t>(cells.Count() > 1 ? cells[1] : std::string());
        // The row "1,2,3,4;5,6,7,8" is filed twice, and under both keys its first material stays
        // 1,2,3,4.
        for (const CommonMaterialData& material : group.commonMaterialDatas)
            mGroups.GetOrAdd(material.itemIndex).Add(group);
    }
}

ItemIndex QuicklyUseItemMgr::ParseItemIndex(const List<std::string>& parts) {
    if (parts.Count() < static_cast<int32_t>(kIndexParts)) return {};
    // A part that is not a number counts as 0, so "1,x,3,4" gives 1,0,3,4.
    return {NumberOr0(parts[0]), NumberOr0(parts[1]), NumberOr0(parts[2]), NumberOr0(parts[3])};
}

// The result points into `mGroups`, so use it before anything is loaded again.
const QuicklyUseItemMgr::QuicklyUseItem* QuicklyUseItemMgr::FirstCompleteGroup(const ItemIndex& index) const {
    const List<QuicklyUseItem>* groups = mGroups.Find(index);
    if (!groups) return nullptr;
    for (const QuicklyUseItem& group : *groups)
        if (IsComplete(group)) return &group;
    return nullptr;
}

bool QuicklyUseItemMgr::CanDisplayOnUI(const ItemIndex& index, uint32_t& itemId, int32_t& waitAutoUseTime) const {
    const QuicklyUseItem* group = FirstCompleteGroup(index);
    // Cleared before the early return, so a refusal never leaves the caller's old values.
    itemId = 0;
    waitAutoUseTime = 0;
    if (!group) return false;
    // Groups are filed only under their own materials, so a found one has a first material.
    const ItemIndex& first = group->commonMaterialDatas[0].itemIndex;
    if (const Ref<Item> item = ItemManager::Instance().GetItemByIndex(first, ITEM_ROOM::MAINBAG)) itemId = item->id;
    waitAutoUseTime = group->waitAutoUseTime;
    return true;
}

bool QuicklyUseItemMgr::CanDisplayOnUI(const ItemIndex& index, ItemIndex& itemIndex) const {
    const QuicklyUseItem* group = FirstCompleteGroup(index);
    itemIndex = group ? group->commonMaterialDatas[0].itemIndex : ItemIndex();
    return group != nullptr;
}

std::optional<List<CommonMaterialData>> QuicklyUseItemMgr::GetFirstMaterials(const ItemIndex& index) const {
    const List<QuicklyUseItem>* groups = mGroups.Find(index);
    if (!groups) return std::nullopt;
    return (*groups)[0].commonMaterialDatas;
}
