/*
 * Lends pooled item cells to windows and keeps a list per window of what is out. GetPropItem takes
 * a cell and enters it under its window; Release returns one, and the close message returns the
 * rest through ReleaseAll. Both ways back lead through Enqueue, which resets the cell before the
 * pool gets it.
 */
#include "items/cells/windows/UIPropItemMgr.h"

#include "core/MessengerKeyDefine.h"
#include "engine/scene/Instantiate.h"
#include "items/cells/CellPlacement.h"
#include "items/cells/windows/UIPropItem.h"
#include "ui/UIBase.h"

void UIPropItemMgr::OnCreate() {
    SoleComponent::OnCreate();
    mSubscriptions.Add<Ref<UIBase>>(MessengerKeyDefine::Key_CloseUI, {this, &UIPropItemMgr::ReleaseAll});
}

void UIPropItemMgr::OnStart() { StartRoutine(mPools.Fill(mInitCount, CellPlacement::kMadePerFrame)); }

void UIPropItemMgr::OnFixedStep() {
    if (mFixedUpdateItems.IsEmpty()) return;
    for (const Ref<UIPropItem>& cell : mFixedUpdateItems.Items())
        if (cell) cell->OnFixedUpdate();
}

void UIPropItemMgr::OnDispose() {
    mSubscriptions.RemoveAll();
    mAllItem.Clear();
    mUseItems.Clear();
    mFixedUpdateItems.Clear();
}

Ref<SceneObject> UIPropItemMgr::MakeCell() {
    const Ref<UIPropItem> cell = Instantiate(mTemp, Owner());
    // Remembered so that Release can tell the pool's cells from foreign ones.
    mAllItem.Add(cell);
    CellPlacement::Store(cell->Owner(), Owner());
    return cell->Owner();
}

Ref<UIPropItem> UIPropItemMgr::GetPropItem(const Ref<UIBase>& request, const Ref<Transform>& parent, Vector3 locPos,
                                           const std::string& Name, std::string_view slayer, bool update) {
    if (!request || !parent) return nullptr;
    const Ref<SceneObject> copy = mPools.Take();
    CellPlacement::Show(copy, parent, locPos, Name, slayer);
    const auto cell = copy->GetComponent<UIPropItem>();
    // A window's first cell reuses an emptied list if one is waiting; otherwise GetOrAdd makes a
    // new one.
    if (!mUseItems.ContainsKey(request) && !mPropItemIdListQueue.IsEmpty())
        mUseItems.Add(request, mPropItemIdListQueue.Dequeue());
    mUseItems.GetOrAdd(request).Add(cell);
    if (update) AddFixedUpdate(cell);
    return cell;
}

void UIPropItemMgr::Enqueue(const Ref<UIPropItem>& item) {
    RemoveFixedUpdate(item);
    if (!item) return void(mAllItem.Remove(item));
    item->Release();
    // The cell is already reset and out of the stepped set here. If the pool does not take it
    // back, it is dropped from mAllItem as well.
    if (mPools.Give(item->Owner())) return CellPlacement::Store(item->Owner(), Owner());
    mAllItem.Remove(item);
}

void UIPropItemMgr::Release(const Ref<UIBase>& request, const Ref<UIPropItem>& item) {
    if (!request || !item) return;
    List<Ref<UIPropItem>>* lent = mUseItems.Find(request);
    // Remove succeeds just once per loan, so a second return cannot put the same cell into the
    // pool twice.
    if (lent && lent->Remove(item)) return Enqueue(item);
    // A cell of the pool that this window has given back already may be another's by now.
    if (!lent || !mAllItem.Contains(item)) item->Owner()->SetActive(false);
}

void UIPropItemMgr::ReleaseAll(const Ref<UIBase>& request) {
    // The close message also comes for windows that have borrowed nothing.
    if (!mUseItems.ContainsKey(request)) return;
    // The list is taken out of the dictionary before its cells go back, so they no longer count as
    // lent while they are being reset.
    List<Ref<UIPropItem>> cells = std::move(mUseItems[request]);
    mUseItems.Remove(request);
    for (const Ref<UIPropItem>& cell : cells) Enqueue(cell);
    cells.Clear();
    mPropItemIdListQueue.Enqueue(std::move(cells));
}
