/*
 * Lends out copies of a template and takes them back for reuse. Get draws from the free pool,
 * which calls MakeItem for new copies, and files the item in the list of used ones; Release moves
 * it back. ReleaseAll repeats Release until that list is empty.
 */
#include "core/ItemObjectPool.h"

#include "engine/scene/Instantiate.h"
#include "widgets/WidgetSprite.h"

namespace {

constexpr float kFadedOut = 0.01f;

}  // namespace

Ref<Component> ItemObjectPoolBase::MakeItem() const {
    // The copy lasts only as long as something holds it.
    const Ref<SceneObject> copy = CopyAsPrototype(_mTemp);
    const Ref<Component> item = ItemOf(*copy);
    // Without the component there is no item, and the copy goes when this function returns.
    if (item) item->GetTransform()->SetParent(_mParent, Keep::Local);
    return item;
}

Ref<Component> ItemObjectPoolBase::Get(bool changeAlpha) {
    // One destroyed while it was free comes back empty, as it is.
    const Ref<Component> item = _mPool.TakeNewest();
    if (!item) return nullptr;
    item->GetTransform()->SetLocalPosition({});
    item->GetTransform()->SetLocalScale(Vector3(1));
    item->GetTransform()->SetParent(_mParent, Keep::Local);
    if (changeAlpha)
        for (const Ref<WidgetSprite>& sprite : item->Owner()->GetComponentsInChildren<WidgetSprite>())
            sprite->SetAlpha(1);
    return _mUsingPool.Add(item);
}

void ItemObjectPoolBase::Release(Ref<Component> t, bool changeAlpha) {
    // This comes before the early return, because ReleaseAll would never end if an item stayed in
    // the list.
    _mUsingPool.Remove(t);
    // An item released twice must not be kept twice, or two calls of Get could hand out the same
    // one.
    if (!t || _mPool.Contains(t)) return;
    if (changeAlpha) {
        for (const Ref<WidgetSprite>& sprite : t->Owner()->GetComponentsInChildren<WidgetSprite>()) {
            sprite->SetAlpha(kFadedOut);
            sprite->SetFillAmount(kFadedOut);
        }
    } else {
        t->Owner()->SetActive(false);
    }
    // A free item becomes a sibling of the parent, so that it no longer counts among the parent's
    // children, even when it was only faded and is still active.
    t->GetTransform()->SetParent(_mParent->Parent());
    _mPool.Keep(t);
}

void ItemObjectPoolBase::ReleaseAll() {
    while (!_mUsingPool.IsEmpty()) Release(_mUsingPool.First());
}
