/*
 * Runs two separate displays off Messenger events. For drops, an added object requests a model,
 * the load callback finds the entry by its holder, and removal sends the drop to its picker or
 * releases the holder. For gained items, OnAddItem takes a widget from the idle queue and lists
 * it, and DoFly moves it each frame until its time is up, then gives it back.
 */
#include "world/objects/PickupManager.h"

#include <filesystem>

#include "actors/GameActor.h"
#include "assets/InstancePool.h"
#include "base/Log.h"
#include "core/MessengerKeyDefine.h"
#include "core/defines/ClientHooks.h"
#include "engine/animation/Animator.h"
#include "engine/render/Camera.h"
#include "engine/scene/Instantiate.h"
#include "items/Item.h"
#include "items/ItemEvents.h"
#include "items/ItemManager.h"
#include "ui/UIManager.h"
#include "ui/controls/UIGeneralItem.h"
#include "ui/icons/DynamicAtlasMgr.h"
#include "widgets/WidgetSprite.h"
#include "widgets/text/WidgetLabel.h"
#include "world/WorldEvents.h"
#include "world/npc/Npc.h"
#include "world/objects/DropItem.h"
#include "world/objects/ObjManager.h"
#include "world/player/Player.h"

namespace {

// An icon waits at full scale, drops to this size as it sets off, and grows back to 1 on the way.
constexpr float kFlightStartScale = 0.1f;

Vector3 OnPlaneOf(const Transform& space, Vector3 world) { return {Vector2(space.InverseTransformPoint(world)), 0}; }

}  // namespace

void PickupManager::OnCreate() {
    SoleComponent::OnCreate();
    mSubscriptions.Add<int32_t>(MessengerKeyDefine::Key_AddObj, {this, &PickupManager::OnAddObj});
    mSubscriptions.Add<int32_t, Ref<Transform>>(MessengerKeyDefine::Key_RemoveObj, {this, &PickupManager::OnRemoveObj});
    mSubscriptions.Add<std::string, eLevelLoadState>(MessengerKeyDefine::Key_LevelLoadState,
                                                     {this, &PickupManager::OnLevelLoad});
    mSubscriptions.Add<Ref<Item>>(MessengerKeyDefine::Key_AddItem, {this, &PickupManager::OnAddItem});
    mSubscriptions.Add<Ref<Item>>(MessengerKeyDefine::Key_SyncItemCount, {this, &PickupManager::OnAddItem});
}

void PickupManager::OnAddObj(int32_t objId) {
    const Ref<Obj> obj = ObjManager::Instance().GetObj(objId);
    if (!obj || obj->mData.DropFile.empty()) return;
    if (mDropItemInfos.ContainsKey(objId)) return Log::Error("Already has obj id {0} ", objId);

    const std::string& bundle = obj->mData.DropFile;
    // The asset is named after the file, without folders and last extension: "drops/coin.ab" gives
    // "coin".
    const std::string asset = std::filesystem::path(bundle).stem();
    mDropItemInfos.Add(objId,
                       {InstancePool::Instance().Request(bundle, asset, {this, &PickupManager::OnDropItemLoad})});
}

void PickupManager::OnDropItemLoad(const Ref<InstanceHolder>& holder) {
    // The callback brings just the holder, so the entry is searched for; if it has been removed
    // meanwhile, nothing matches and the load is ignored.
    for (auto& [objId, drop] : mDropItemInfos) {
        if (drop.holder != holder) continue;
        drop.dropItem = holder->RequestObj->GetComponent<DropItem>();
        // A model without a DropItem cannot fly or be picked, so its entry goes. Returning at once
        // matters, as the removal changes the dictionary that this loop walks.
        if (!drop.dropItem) return DoPickItemAndRemove(objId, nullptr);
        holder->RequestObj->SetActive(true);
        return drop.dropItem->Init(ObjManager::Instance().GetObj(objId), holder, drop.target);
    }
}

void PickupManager::DoPickItemAndRemove(int32_t objId, const Ref<Transform>& picker) {
    // A copy, because Remove destroys the entry while its references are still needed below.
    const DropItemInfo drop = mDropItemInfos.GetOr(objId);
    if (!mDropItemInfos.Remove(objId)) return;
    // Without a DropItem, as when the model has not loaded yet, nothing can fly, so the holder is
    // released here.
    if (drop.dropItem)
        drop.dropItem->FlyToActor(picker);
    else
        drop.holder->Release();
}

void PickupManager::OnLevelLoad(const std::string& /*sceneName*/, eLevelLoadState state) {
    if (state == eLevelLoadState::StartLoad) ClearAll();
}

void PickupManager::ClearAll() {
    for (const int32_t objId : mDropItemInfos.Keys()) DoPickItemAndRemove(objId, nullptr);
}

bool PickupManager::CanPick(int32_t objId) const {
    const DropItemInfo* drop = mDropItemInfos.Find(objId);
    return drop && drop->dropItem && drop->dropItem->IsOnGround();
}

void PickupManager::OnAddItem(const Ref<Item>& item) {
    // The ways are compared by number, so the order of KE_ADD_ITEM_WAY decides which gains are
    // shown. Items that come before login has ended get no icon.
    if (!Hooks().hasLoginEnded() || item->byWay < KE_ADD_ITEM_WAY::emKADDITEM_MAIL) return;
    const Ref<UIGeneralItem> widget = mFlyItemIdleQueue.Take();
    const Ref<Animator> animator = widget->GetComponent<Animator>();
    // MoveIcon takes an enabled animator to mean that the trigger has been set, so a reused widget
    // must start with it off.
    animator->SetEnabled(false);
    widget->Owner()->SetActive(true);
    const FlyItemInfo icon = mFlyItemList.Add({widget, animator, 0, PlayerPoint(), TargetPoint()});

    DynamicAtlasMgr::Instance().SetUISprite(widget->Icon, item->info->szIconImage);
    widget->Icon->GetTransform()->SetLocalScale(Vector3(1));
    widget->Icon->GetTransform()->SetLocalPosition(FlyItemOffset);
    widget->Description->SetText(ItemManager::GetColorStr(item->info->szName, item->info->mPropQuality, false));
    widget->Description->GetTransform()->SetLocalScale(Vector3(1));
    widget->GetTransform()->SetLocalScale(Vector3(1));
    widget->GetTransform()->SetLocalPosition(icon.StartPos);
}

Ref<UIGeneralItem> PickupManager::MakeFlyItem() {
    const Ref<UIGeneralItem> copy = Instantiate(FlyItem, Owner());
    copy->SetName("flyItem");
    return copy;
}

Vector3 PickupManager::PlayerPoint() {
    if (!mSceneCamera) mSceneCamera = Camera::Main();
    const Ref<Npc> main = Player::me()->npc;
    if (!mSceneCamera || !main || !main->actor) return {};
    const Vector3 onScreen = mSceneCamera->WorldToScreenPoint(main->GetPosition());
    return OnPlaneOf(*GetTransform(), UIManager::Instance().UICamera->ScreenToWorldPoint(onScreen));
}

Vector3 PickupManager::TargetPoint() {
    if (!mFlyToTarget) mFlyToTarget = UIManager::Instance().FindObjByPath(FlyTargetPath);
    return mFlyToTarget ? OnPlaneOf(*GetTransform(), mFlyToTarget->Position()) : Vector3();
}

void PickupManager::DoFly() {
    for (int32_t index = 0; index < mFlyItemList.Count();) {
        FlyItemInfo& icon = mFlyItemList[index];
        // With the default times an icon waits for 0.5 s, flies until 1.0 s, and is taken off
        // after 1.5 s.
        const bool hasSetOff = icon.ElapsedTime > WaitBlendTime;
        if (hasSetOff) MoveIcon(icon);
        if (!hasSetOff || icon.ElapsedTime <= FlyEndTime) {
            icon.ElapsedTime += Time::Delta();
            ++index;
            continue;
        }
        // The next icon slides into this index, so it is not advanced here.
        const Ref<UIGeneralItem> widget = mFlyItemList.TakeAt(index).FlyItem;
        mFlyItemIdleQueue.Give(widget);
        DynamicAtlasMgr::Instance().DelUISprite(widget->Icon, widget->Icon->SpriteName());
    }
}

void PickupManager::MoveIcon(const FlyItemInfo& icon) const {
    // With the default times, 0.75 s gives (0.75 - 0.5) / 0.5 = 0.5: halfway there, at a scale of
    // 0.55.
    const float progress = (icon.ElapsedTime - WaitBlendTime) / BlendTime;
    icon.FlyItem->GetTransform()->SetLocalPosition(Lerp(icon.StartPos, icon.FlyToPos, progress));
    icon.FlyItem->GetTransform()->SetLocalScale(Vector3(Lerp(kFlightStartScale, 1.0f, progress)));
    // The trigger is set once, on the first frame past the flight; the enabled animator then keeps
    // later frames from setting it again.
    if (progress <= 1 || icon.FlyAnimator->Enabled()) return;
    icon.FlyAnimator->SetEnabled(true);
    icon.FlyAnimator->SetTrigger("DropFly");
}
