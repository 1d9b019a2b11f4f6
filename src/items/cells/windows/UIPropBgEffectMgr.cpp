/*
 * Lends backgrounds from a pool and records in `mUseItems` which cell holds which, so that
 * `ReleaseAll` can take back all that a cell borrowed. The cell's `bgEffectObj` names only the
 * latest one.
 */
#include "items/cells/windows/UIPropBgEffectMgr.h"

#include "core/defines/ClientHooks.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Transform.h"
#include "items/cells/CellPlacement.h"
#include "items/cells/windows/UIPropItem.h"
#include "widgets/SpriteAnimation.h"
#include "widgets/WidgetSprite.h"

void UIPropBgEffectMgr::OnStart() { StartRoutine(mPools.Fill(mInitCount, CellPlacement::kMadePerFrame)); }

Ref<SceneObject> UIPropBgEffectMgr::MakeBackground() const {
    const Ref<SceneObject> background = Instantiate(mTemp, Owner());
    CellPlacement::Store(background, Owner());
    return background;
}

Ref<SceneObject> UIPropBgEffectMgr::GetBgEffectItem(const Ref<UIPropItem>& request, const Ref<Transform>& parent,
                                                    Vector3 locPos, const std::string& Name, std::string_view slayer) {
    if (!request || !parent) return nullptr;
    const Ref<SceneObject> background = mPools.Take();
    CellPlacement::Show(background, parent, locPos, Name, slayer);
    // Must follow `Show`, which resets the rotation to zero.
    background->GetTransform()->SetLocalRotation(GetTransform()->LocalRotation());
    // A cell that asks again without releasing gets a further background, and the list keeps both.
    mUseItems.GetOrAdd(request).Add(background);
    request->bgEffectObj = background;
    background->GetComponent<WidgetSprite>()->SetEnabled(true);
    background->GetComponent<SpriteAnimation>()->SetEnabled(true);
    return background;
}

void UIPropBgEffectMgr::ReleaseAll(const Ref<UIPropItem>& request) {
    if (!Hooks().hasLoginEnded() || !request) return;
    const Ref<SceneObject> held = std::exchange(request->bgEffectObj, nullptr);
    // Copied before `Remove` drops the record. With a record, its backgrounds go back to the pool;
    // without one, whatever the cell held is destroyed.
    const List<Ref<SceneObject>> lent = mUseItems.GetOr(request);
    if (!mUseItems.Remove(request) && held) DestroyNow(held);
    for (const Ref<SceneObject>& background : lent)
        if (background) Enqueue(background);
}

void UIPropBgEffectMgr::Enqueue(const Ref<SceneObject>& item) {
    // Placed under this object only when the pool accepts it.
    if (mPools.Give(item)) CellPlacement::Store(item, Owner());
}
