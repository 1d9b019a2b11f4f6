// The window manager's notices that show an item.

#include "data/StringsMgr.h"
#include "items/Item.h"
#include "items/ItemManager.h"
#include "ui/UIManager.h"

// Builds a sample from the index, since the player may own none, to show its tips and its coloured
// name. An index that yields no item shows nothing.
void UIManager::ShowSearchItemTip(ItemIndex item) {
    const Ref<Item> sample = Item::CreateItem(item);
    if (!sample) return;
    ShowTips(sample);
    const std::string name = ItemManager::GetColorStr(sample->info->szName, sample->info->mPropQuality, false);
    PushScreenTip(StringsMgr::Get("item_noEnough", name));
}
