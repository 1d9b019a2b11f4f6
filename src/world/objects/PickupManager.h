#pragma once

#include "assets/SoleComponent.h"
#include "base/Math.h"
#include "core/Messenger.h"
#include "core/ScenePool.h"

class Animator;
class Camera;
class DropItem;
class InstanceHolder;
class Item;
class Transform;
class UIGeneralItem;
enum class eLevelLoadState : int32_t;

/// Gives dropped objects their models, and flies an icon across the screen for each item that the player gains.
/// It sits on an object of the interface.
class PickupManager final : public SoleComponent<PickupManager> {
public:
    /// Where icons fly to: an open window's name, and a path within it.
    std::string FlyTargetPath;
    /// Copied for each icon. Its animator has the trigger "DropFly".
    Ref<UIGeneralItem> FlyItem;
    Vector3 FlyItemOffset{-84, 0, 0};
    /// In seconds: an icon's whole life, its flight, and its wait before that.
    float FlyEndTime = 1.5f;
    float BlendTime = 0.5f;
    float WaitBlendTime = 0.5f;

    /// Whether the object's drop lies on the ground.
    bool CanPick(int32_t objId) const;
    /// Lets every drop vanish.
    void ClearAll();

private:
    struct DropItemInfo {
        Ref<InstanceHolder> holder;
        Ref<DropItem> dropItem;  // once loaded
        Ref<Transform> target;   // what it is thrown from
    };

    struct FlyItemInfo {
        Ref<UIGeneralItem> FlyItem;
        Ref<Animator> FlyAnimator;
        float ElapsedTime = 0;
        Vector3 StartPos, FlyToPos;
    };

    void OnCreate() override;
    void OnFrame() override { DoFly(); }
    void OnDispose() override { mSubscriptions.RemoveAll(); }

    void OnAddObj(int32_t objId);
    void OnDropItemLoad(const Ref<InstanceHolder>& holder);
    void OnRemoveObj(int32_t objId, const Ref<Transform>& picker) { DoPickItemAndRemove(objId, picker); }
    void DoPickItemAndRemove(int32_t objId, const Ref<Transform>& picker);
    void OnLevelLoad(const std::string& sceneName, eLevelLoadState state);

    void OnAddItem(const Ref<Item>& item);
    Ref<UIGeneralItem> MakeFlyItem();
    /// These two are in this object's own space.
    Vector3 PlayerPoint();
    Vector3 TargetPoint();
    void DoFly();
    void MoveIcon(const FlyItemInfo& icon) const;

    Ref<Camera> mSceneCamera;
    Ref<Transform> mFlyToTarget;
    Dictionary<int32_t, DropItemInfo> mDropItemInfos;
    ScenePool<UIGeneralItem> mFlyItemIdleQueue{[this] { return MakeFlyItem(); }};
    List<FlyItemInfo> mFlyItemList;  // the oldest first
    Subscriptions mSubscriptions;
};
