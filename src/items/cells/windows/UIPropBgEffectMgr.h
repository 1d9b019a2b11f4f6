#pragma once

#include "assets/SoleComponent.h"
#include "base/Dictionary.h"
#include "base/Math.h"
#include "core/ScenePool.h"

class UIPropItem;

/// Lends item cells the animated backgrounds of the highest qualities.
class UIPropBgEffectMgr final : public SoleComponent<UIPropBgEffectMgr> {
public:
    static constexpr int32_t mMaxCount = 60;  // idle backgrounds

    /// A sprite with a `SpriteAnimation`.
    Ref<SceneObject> mTemp;
    int32_t mInitCount = 0;

    /// Also sets the cell's `bgEffectObj`. Empty without a cell or a parent.
    Ref<SceneObject> GetBgEffectItem(const Ref<UIPropItem>& request, const Ref<Transform>& parent, Vector3 locPos,
                                     const std::string& Name, std::string_view slayer);
    /// Nothing before the login has ended. A background that the cell did not get from here is destroyed.
    void ReleaseAll(const Ref<UIPropItem>& request);
    /// For a cell that is being destroyed, and its backgrounds with it.
    void Forget(const Ref<UIPropItem>& request) { mUseItems.Remove(request); }

private:
    void OnStart() override;
    void OnDispose() override { mUseItems.Clear(); }
    Ref<SceneObject> MakeBackground() const;
    void Enqueue(const Ref<SceneObject>& item);

    ScenePool<SceneObject> mPools{[this] { return MakeBackground(); }, mMaxCount};
    Dictionary<Ref<UIPropItem>, List<Ref<SceneObject>>> mUseItems;
};
