#pragma once

#include "core/ScenePool.h"
#include "engine/scene/Transform.h"

/// What an `ItemObjectPool` does whatever its item type; scripts get their pools in this form.
class REFLECTED ItemObjectPoolBase : public Object {
public:
    /// Shows an item under the parent, without making it active. With `changeAlpha` its sprites become opaque.
    /// Empty when the template lacks the component, or the item was destroyed while it was free.
    Ref<Component> Get(bool changeAlpha = false);
    /// Hides the item, or with `changeAlpha` fades its sprites out instead, and keeps it if there is room.
    void Release(Ref<Component> t, bool changeAlpha = false);
    void ReleaseAll();

protected:
    /// A `max` below 1 keeps every free item.
    ItemObjectPoolBase(Ref<SceneObject> temp, Ref<Transform> parent, int32_t max)
        : _mTemp(std::move(temp)), _mParent(std::move(parent)), _mPool([this] { return MakeItem(); }, max) {}

private:
    virtual Ref<Component> ItemOf(const SceneObject& copy) const = 0;
    Ref<Component> MakeItem() const;

    Ref<SceneObject> _mTemp;
    Ref<Transform> _mParent;
    /// The last released is the first reused.
    ScenePool<Component> _mPool;
    List<Ref<Component>> _mUsingPool;
};

/// The items of a list or a grid, copied from one template and reused.
template <class T>
class ItemObjectPool final : public ItemObjectPoolBase {
public:
    ItemObjectPool(Ref<SceneObject> temp, Ref<Transform> parent, int32_t max = 0)
        : ItemObjectPoolBase(std::move(temp), std::move(parent), max) {}

    Ref<T> Get(bool changeAlpha = false) { return ItemObjectPoolBase::Get(changeAlpha).template As<T>(); }

private:
    Ref<Component> ItemOf(const SceneObject& copy) const override { return copy.GetComponent<T>(); }
};
