/*
 * Lists the bag equipment that the family warehouse accepts, lets the player pick pieces and sends
 * the picked ids as a gift. RefreshItems fills mItems and builds the cells in the same order, so
 * the index in a cell's name serves both mItems and mCells. Clicks toggle ids in mPicked, and the
 * score is summed again from mItems and mPicked after each toggle.
 */
#include "social/family/warehouse/FamilyDonate.h"

#include "base/Numbers.h"
#include "items/Item.h"
#include "items/ItemManager.h"
#include "items/ItemRoom.h"
#include "items/PlayerItem.h"
#include "items/cells/windows/UIPropItem.h"
#include "items/cells/windows/UIPropItemMgr.h"
#include "items/tables/ItemTemplates.h"
#include "social/family/warehouse/FamilyWareHouseMgr.h"
#include "ui/UIBase.h"
#include "ui/UIManager.h"
#include "widgets/WidgetSprite.h"
#include "widgets/layout/ScrollView.h"
#include "widgets/layout/WidgetGrid.h"
#include "widgets/text/WidgetLabel.h"

namespace {

constexpr std::string_view kBagCell = "bagItem";
constexpr std::string_view kPickedMark = "check_mark";
// Both ends are included. The filter compares enum values, so the order of PropQuality decides
// what lies between them.
constexpr PropQuality kLowestQuality = PropQuality::Orange3;
constexpr PropQuality kHighestQuality = PropQuality::Red3;

/// Quality down, then detail type up, level down and particular up.
bool DonatedFirst(const Ref<Item>& x, const Ref<Item>& y) {
    const BASICPROP_BASEDATA& a = *x->info;
    const BASICPROP_BASEDATA& b = *y->info;
    if (a.mPropQuality != b.mPropQuality) return a.mPropQuality > b.mPropQuality;
    if (a.nDetailType != b.nDetailType) return a.nDetailType < b.nDetailType;
    if (a.nLevel != b.nLevel) return a.nLevel > b.nLevel;
    // Two items equal in all four keys compare false both ways, as a sort predicate must.
    return a.nParticular < b.nParticular;
}

}  // namespace

void FamilyDonate::OnActivate() {
    // Cleared before ShowScore, so the panel opens with a score of 0 even while mItems still holds
    // the previous list.
    mPicked.Clear();
    ShowScore();
    RefreshItems();
}

void FamilyDonate::ShowScore() {
    int32_t score = 0;
    for (const Ref<Item>& item : mItems)
        if (mPicked.Contains(item->id)) score += FamilyWareHouseMgr::Instance().GetItemScore(item);
    ScoreLabel->SetText(Format("獲得裝備積分:{0}<fjifen>", score));
}

List<Ref<Item>> FamilyDonate::GetFilterItems() const {
    List<Ref<Item>> items;
    const Ref<ItemRoom> bag = PlayerItem::GetRoom(ITEM_ROOM::MAINBAG);
    if (!bag) return items;
    const ItemManager& manager = ItemManager::Instance();
    for (int32_t x = 0; x < bag->width(); ++x)
        for (int32_t y = 0; y < bag->height(); ++y) {
            // Id 0 marks an empty bag cell, which is passed over without a lookup.
            const uint32_t id = bag->GetCell(x, y);
            const Ref<Item> item = id == 0 ? nullptr : manager.GetItemByID(id);
            if (!item || item->bind || item->HasAddedRune() || !item->IsEquip()) continue;
            const PropQuality quality = item->info->mPropQuality;
            if (quality < kLowestQuality || quality > kHighestQuality) continue;
            if (FamilyWareHouseMgr::Instance().CanDonate(item)) items.Add(item);
        }
    return items;
}

void FamilyDonate::ReleaseCells() {
    for (const Ref<UIPropItem>& cell : mCells) UIPropItemMgr::Instance().Release(baseUI, cell);
    // Emptied at once, so that no cell is released twice and the next fill starts again at index
    // 0.
    mCells.Clear();
}

void FamilyDonate::RefreshItems() {
    mItems = GetFilterItems();
    if (mItems.Count() >= 2) mItems.Sort(DonatedFirst);
    ReleaseCells();
    ItemGrid->ShowChildren(false);
    for (int32_t at = 0; at < mItems.Count(); ++at) {
        const Ref<UIPropItem> cell = UIPropItemMgr::Instance().GetPropItem(
            baseUI, ItemGrid->GetTransform(), Vector3(0), Format("{0}_{1}", kBagCell, at), "UI", false);
        // Stopping, rather than skipping one item, keeps mCells[i] the cell of mItems[i]; a gap
        // would make later clicks mark the wrong cell.
        if (!cell) break;
        cell->Init(mItems[at], 0, static_cast<uint32_t>(ePropShowItem::ShowNum));
        cell->FastSetClickEvent(this, "OnClickEvent", BatchView->Owner());
        if (cell->CenterSpr) cell->CenterSpr->Owner()->SetActive(false);
        mCells.Add(cell);
    }
    ItemGrid->Arrange();
    BatchView->ResetPosition();
    NoItemObj->SetActive(mItems.IsEmpty());
}

void FamilyDonate::OnClickEvent(const Ref<SceneObject>& object) {
    const std::string_view name = object->Name();
    const std::string_view action = name.substr(0, name.find('_'));
    if (action == "donateBtn") return OnDonateClick();
    if (action == "closeBtn") return Close();
    if (action != kBagCell) return;
    // For "bagItem_12" the action is "bagItem", 7 characters long, so the text from position 8 is
    // "12", the index into mItems.
    const std::optional<int32_t> at = TryParse<int32_t>(name.substr(action.size() + 1));
    if (!at || !mItems.HasIndex(*at)) return;
    const uint32_t id = mItems[*at]->id;
    // Remove tells whether the id was there, so one click picks a piece and the next one drops it.
    if (!mPicked.Remove(id)) mPicked.Add(id);
    if (const Ref<UIPropItem>& cell = mCells[*at]; cell->CenterSpr) {
        cell->CenterSpr->SetSpriteName(std::string(kPickedMark));
        cell->CenterSpr->Owner()->SetActive(mPicked.Contains(id));
    }
    OnItemSel();
}

void FamilyDonate::OnItemSel() { ShowScore(); }

void FamilyDonate::Close() { Owner()->SetActive(false); }

void FamilyDonate::OnDonateClick() {
    if (mPicked.IsEmpty()) return UIManager::PushScreenTip("你還沒有選擇裝備用於捐獻");
    // The picks stay as they are after sending; OnActivate clears them when the panel is next
    // shown.
    FamilyWareHouseMgr::Instance().SendWareHouseDonateRequest(mPicked);
}

Ref<SceneObject> FamilyDonate::GetBatchViewGO() const { return BatchView->Owner()->Parent(); }
