/*
 * Shows a long list with few row objects by creating rows near the visible range and recycling
 * those that leave it. Each late frame turns the scroll offset into a first index; when that
 * changes, the missing rows are made and the new range is announced. Each row's `ScrollerViewItem`
 * hears this and hands itself back if it lies outside. Returned rows wait in `despawnStack` until
 * `Spawn` takes them again.
 */
#include "ui/controls/ScrollViewExtension.h"

#include "base/Numbers.h"
#include "base/Text.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Transform.h"
#include "widgets/Panel.h"
#include "widgets/layout/ScrollView.h"
#include "widgets/layout/WidgetGrid.h"

bool ScrollViewExtension::IsHorizontal() const {
    return mScrollView && mScrollView->movement == ScrollMovement::Horizontal;
}

void ScrollViewExtension::Init(bool rRestPosition) {
    MakeRows(0, scrollData.showCount);
    if (rRestPosition) mScrollView->ResetPosition();
    SetEnabled(true);
}

void ScrollViewExtension::Init(int32_t dataCount, bool rRestPosition) {
    Release();
    if (dataCount <= 0) return;
    itemMax = dataCount;
    Init(rRestPosition);
}

void ScrollViewExtension::Init(int32_t dataCount, int32_t startIndex) {
    // A start beyond the data falls back to a list that begins at the top, and a count of zero
    // just empties it.
    if (dataCount < 1 || startIndex >= dataCount) return Init(dataCount, true);
    itemMax = dataCount;
    Release();
    MakeRows(startIndex, scrollData.showCount);
    mStartIndex = startIndex;
    MoveToItemPos();
    SetEnabled(true);
}

void ScrollViewExtension::Release() {
    for (const auto& [index, row] : mUseItemDic) InactiveItem(index, row);
    SetEnabled(false);
    // Makes the next followed frame count as a change, even at the same index.
    lastIndex = -1;
}

void ScrollViewExtension::MoveToItemPos() {
    // Without a panel `mStartIndex` is kept, so the call from `OnStart` can still do the move.
    // Once used it is reset, so the move happens once.
    if (mStartIndex <= 0 || !mScrollView || !mScrollView->GetPanel()) return;
    mScrollView->MoveBy(-GetTransform()->LocalPosition());
    mScrollView->MoveBy(-GetCurItemPos(std::exchange(mStartIndex, 0)));
}

void ScrollViewExtension::MakeRows(int32_t first, int32_t count) {
    // The rows are placed by their indexes, so the grid must not arrange them.
    grid->SetEnabled(false);
    for (int32_t index = first; index < std::min(first + count, itemMax); ++index) UpdateItem(index);
}

void ScrollViewExtension::OnLateFrame() {
    const Ref<Panel> panel = mScrollView ? mScrollView->GetPanel() : nullptr;
    if (!panel || !grid) return;
    // With a pitch of 100, a vertical view scrolled three rows has its centre at y = -300, which
    // gives 3. A horizontal one has x = 300, which gives -3, and `direction` turns that into 3.
    const int32_t first = GetCurIdx(Vector3(-panel->LocalRect().Center(), 0)) * direction();
    if (first < 0 || first == lastIndex || first >= itemMax) return;

    lastIndex = first;
    // One spare row is made on either side. For a first index of 3 and a `showCount` of 5, rows 2
    // to 8 are made, and the same 2 and 8 are announced as the range to keep.
    MakeRows(first - 1, scrollData.showCount + 2);
    onScrollView(first - 1, first + scrollData.showCount, this);
}

void ScrollViewExtension::UpdateItem(int32_t index) {
    if (index < 0) return;
    if (const Ref<SceneObject> shown = mUseItemDic.GetOr(index)) return shown->SetActive(true);

    const Ref<SceneObject> row = Spawn(grid->GetTransform(), GetCurItemPos(index));
    row->SetName(Format("Item_{0}", index));
    // Woken only after it is placed, because `ScrollerViewItem::OnActivate` works out its index
    // from the position.
    row->SetActive(true);
    mUseItemDic.Set(index, row);
    onUpdateItem(row, index, this);
}

void ScrollViewExtension::InactiveItem(int32_t index, const Ref<SceneObject>& item) {
    const Ref<SceneObject> row = item;  // `item` may be the entry that is about to go
    mUseItemDic.Remove(index);
    if (!row) return;
    row->SetActive(false);
    Despawn(row);
}

Ref<SceneObject> ScrollViewExtension::Spawn() {
    // Pooled rows may have been destroyed elsewhere in the meantime.
    despawnStack.RemoveAll([](const Ref<SceneObject>& row) { return !row; });
    if (!despawnStack.IsEmpty()) return despawnStack.TakeLast();
    // It must not wake before it has its place.
    const Ref<SceneObject> row = CopyAsPrototype(itemTemp);
    row->SetActive(false);
    row->SetParent(Owner(), Keep::Local);
    return row;
}

Ref<SceneObject> ScrollViewExtension::Spawn(const Ref<Transform>& parent) {
    const Ref<SceneObject> row = Spawn();
    row->GetTransform()->SetParent(parent, Keep::Local);
    row->GetTransform()->SetLocalScale(itemTemp->GetTransform()->LocalScale());
    return row;
}

Ref<SceneObject> ScrollViewExtension::Spawn(const Ref<Transform>& parent, Vector3 locPos) {
    const Ref<SceneObject> row = Spawn(parent);
    row->GetTransform()->SetLocalPosition(locPos);
    return row;
}

void ScrollViewExtension::Despawn(const Ref<SceneObject>& item) {
    // Beyond `maxInactiveCount` hidden rows, a returned one is destroyed instead of kept.
    if (item && despawnStack.Count() < scrollData.maxInactiveCount)
        despawnStack.Add(item);
    else
        DestroyLater(item);
}

void ScrollViewExtension::OnClickItem(const Ref<SceneObject>& obj) {
    const List<std::string> parts = Text::Split(obj->Name(), '_');
    if (!parts.HasIndex(1)) return;
    // "Item_12" reports 12; a name without a number after the underscore is ignored.
    if (const std::optional<int32_t> index = TryParse<int32_t>(parts[1])) onClickItem(*index, this);
}

int32_t ScrollViewExtension::GetCurIdx(Vector3 offset) const {
    return RoundToInt(IsHorizontal() ? offset.x / grid->cellWidth : offset.y / grid->cellHeight);
}

Vector3 ScrollViewExtension::GetCurItemPos(int32_t idx) const {
    const auto steps = static_cast<float>(idx);
    return IsHorizontal() ? Vector3(grid->cellWidth * steps, 0, 0) : Vector3(0, -grid->cellHeight * steps, 0);
}

void ScrollerViewItem::OnCreate() {
    if (!mScrollView) mScrollView = Owner()->GetComponentInParent<ScrollViewExtension>();
}

void ScrollerViewItem::OnActivate() {
    if (!mScrollView) return;
    // Inverts `GetCurItemPos`: a vertical row at y = -300 with a pitch of 100 gives -3, and so
    // index 3.
    index = -mScrollView->GetCurIdx(GetTransform()->LocalPosition()) * mScrollView->direction();
    mScrollView->onScrollView += {this, &ScrollerViewItem::OnScrollView};
}

void ScrollerViewItem::OnDeactivate() {
    // A pooled row must not react to ranges with the index of its last use.
    if (mScrollView) mScrollView->onScrollView -= {this, &ScrollerViewItem::OnScrollView};
}

void ScrollerViewItem::OnScrollView(int32_t startIdx, int32_t endIdx, const Ref<ScrollViewExtension>& caller) {
    // Both ends belong to the range, so a row at `endIdx` stays.
    if (index < startIdx || index > endIdx) caller->InactiveItem(index, Owner());
}
