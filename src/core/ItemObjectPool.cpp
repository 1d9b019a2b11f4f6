#include "core/ItemObjectPool.h"

#include "engine/scene/Instantiate.h"
#include "widgets/WidgetSprite.h"

namespace {

constexpr float kFadedOut = 0.01f;

}  // namespace

Ref<Component> ItemObjectPoolBase::Get(bool changeAlpha) {
    const Ref<SceneObject> copy = _mPool.IsEmpty() ? CopyAsPrototype(_mTemp) : nullptr;
    const Ref<Component> item = copy ? ItemOf(*copy) : _mPool.TakeLast();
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
    _mUsingPool.Remove(t);
    if (!t || _mPool.Contains(t)) return;
    if (changeAlpha) {
        for (const Ref<WidgetSprite>& sprite : t->Owner()->GetComponentsInChildren<WidgetSprite>()) {
            sprite->SetAlpha(kFadedOut);
            sprite->SetFillAmount(kFadedOut);
        }
    } else {
        t->Owner()->SetActive(false);
    }
    t->GetTransform()->SetParent(_mParent->Parent());
    if (_mMax < 1 || _mPool.Count() < _mMax)
        _mPool.Add(t);
    else
        DestroyLater(t->Owner());
}

void ItemObjectPoolBase::ReleaseAll() {
    while (!_mUsingPool.IsEmpty()) Release(_mUsingPool.First());
}
