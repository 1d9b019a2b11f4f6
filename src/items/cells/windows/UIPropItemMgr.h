#pragma once

#include "assets/SoleComponent.h"
#include "base/Math.h"
#include "base/Queue.h"
#include "core/Messenger.h"
#include "core/ScenePool.h"

class UIBase;
class UIPropItem;

/// Lends item cells to windows, and takes them back when their window closes.
class UIPropItemMgr final : public SoleComponent<UIPropItemMgr> {
public:
    static constexpr int32_t mMaxCount = 100;  // idle cells

    Ref<UIPropItem> mTemp;
    int32_t mInitCount = 0;

    /// Empty without a window or a parent. With `update`, the cell shows its item's cool-down.
    Ref<UIPropItem> GetPropItem(const Ref<UIBase>& request, const Ref<Transform>& parent, Vector3 locPos,
                                const std::string& Name, std::string_view slayer = "UI", bool update = false);
    /// A cell that was never the pool's is only hidden. Giving one back twice does no harm.
    void Release(const Ref<UIBase>& request, const Ref<UIPropItem>& item);
    void ReleaseAll(const Ref<UIBase>& request);
    int32_t IdleCount() const { return mPools.Count(); }

    void AddFixedUpdate(const Ref<UIPropItem>& propItem) { mFixedUpdateItems.Add(propItem); }
    void RemoveFixedUpdate(const Ref<UIPropItem>& propItem) { mFixedUpdateItems.Remove(propItem); }

private:
    void OnCreate() override;
    void OnStart() override;
    void OnFixedStep() override;
    void OnDispose() override;
    Ref<SceneObject> MakeCell();
    void Enqueue(const Ref<UIPropItem>& item);

    HashSet<Ref<UIPropItem>> mAllItem;
    ScenePool<SceneObject> mPools{[this] { return MakeCell(); }, mMaxCount};
    Dictionary<Ref<UIBase>, List<Ref<UIPropItem>>> mUseItems;
    HashSet<Ref<UIPropItem>> mFixedUpdateItems;
    /// Emptied lists of `mUseItems`, which keep their room.
    Queue<List<Ref<UIPropItem>>> mPropItemIdListQueue;
    Subscriptions mSubscriptions;
};
