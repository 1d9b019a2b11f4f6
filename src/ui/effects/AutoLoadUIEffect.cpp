/*
 * Loads an effect asset, places an instance of it under this object and lets the subclass fit it
 * among the widgets. InitEffect stores the settings and calls LoadEffect, which waits for creation
 * if that has not happened yet. The asset arrives through OnEffectLoaded, so effectObj stays empty
 * between the request and that call. Holder and instance are released together: before a new load,
 * on disposal and, if so set, on deactivation.
 */
#include "ui/effects/AutoLoadUIEffect.h"

#include "assets/AssetLoadTool.h"
#include "engine/scene/Transform.h"
#include "ui/UIBase.h"
#include "ui/UIHelper.h"
#include "ui/effects/ClipParticleOnUIPanel.h"
#include "ui/effects/ResetUIParticleSize.h"
#include "ui/layout/SetSortOrder.h"

void UIEffectLoader::Configure(const std::string& effectAbName, const std::string& effectResName, float scale,
                               Vector3 pos, bool releaseOnDisable, int32_t order, int32_t layer) {
    AbName = effectAbName;
    ResName = effectResName;
    Scale = scale;
    EffectPos = pos;
    IsReleaseOnDisable = releaseOnDisable;
    Order = order;
    Layer = layer;
}

void UIEffectLoader::OnCreate() {
    // Must be set before the call, which otherwise returns at once.
    mIsInit = true;
    LoadEffect();
}

void UIEffectLoader::OnDeactivate() {
    if (IsReleaseOnDisable) ReleaseEffect();
}

void UIEffectLoader::LoadEffect() {
    // The names may still be empty at creation; InitEffect then starts the load later.
    if (!mIsInit || AbName.empty() || ResName.empty()) return;
    ReleaseEffect();
    mEffectHolder = AssetLoadTool::Instance().LoadAsset(AbName, ResName, {this, &UIEffectLoader::OnEffectLoaded});
}

void UIEffectLoader::ReleaseEffect() {
    AssetHolder::Release(mEffectHolder);
    // Emptying effectObj lets ActiveEffect see that there is no instance. On a first load it is
    // empty already.
    DestroyNow(std::exchange(effectObj, nullptr));
}

void UIEffectLoader::OnEffectLoaded(const Ref<AssetHolder>& holder) {
    effectObj = UIBase::Instantiate(holder->Asset.As<SceneObject>(), GetTransform(), holder->AssetName);
    effectObj->GetTransform()->SetLocalPosition(EffectPos);
    // This multiplies the present sizes, so it must run once for each instance; a reload makes a
    // new one.
    ResetUIParticleSize::resetUIParticleSize(effectObj->GetTransform(), Scale);
    if (Layer >= 0) effectObj->SetLayerRecursively(Layer);
    // Comes last, since the overrides work on effectObj and need it in place.
    FitIntoPanel();
}

void AutoLoadUIEffect::InitEffect(const std::string& effectAbName, const std::string& effectResName, float scale,
                                  Vector3 pos, bool releaseOnDisable, int32_t order, int32_t layer,
                                  bool addClipOnLoad) {
    Configure(effectAbName, effectResName, scale, pos, releaseOnDisable, order, layer);
    IsAddClipOnLoad = addClipOnLoad;
    LoadEffect();
}

void AutoLoadUIEffect::ActiveEffect(bool show) {
    // Acts only on an instance that has arrived; a call during loading is not remembered.
    if (effectObj) effectObj->SetActive(show);
}

void AutoLoadUIEffect::FitIntoPanel() {
    if (Order != 0) {
        // The effect may bring its own sorter, which is then set up instead of adding a second.
        const Ref<SetSortOrder> sorter = effectObj->GetOrAddComponent<SetSortOrder>();
        sorter->autoFindPanel = true;
        sorter->offset = Order;
    }
    if (IsAddClipOnLoad) effectObj->AddComponent<ClipParticleOnUIPanel>();
}

void LoadEffectByUIOrder::InitEffect(const std::string& effectAbName, const std::string& effectResName, float scale,
                                     Vector3 pos, bool releaseOnDisable, int32_t order, int32_t layer) {
    Configure(effectAbName, effectResName, scale, pos, releaseOnDisable, order, layer);
    LoadEffect();
}

// Order is handed on even when it is 0, unlike in AutoLoadUIEffect.
void LoadEffectByUIOrder::FitIntoPanel() { UIHelper::AutoSetEffectByOrder(effectObj, Order); }
