#pragma once

#include "base/Math.h"
#include "engine/scene/Component.h"

class AssetHolder;

/// Loads one effect under its object, to be drawn among the widgets of a window.
class UIEffectLoader : public Component {
public:
    std::string AbName;
    std::string ResName;
    /// Of the particles.
    float Scale = 1;
    Vector3 EffectPos;
    /// Showing it again then loads nothing by itself.
    bool IsReleaseOnDisable = false;
    /// Counted from the sorting order of the panel.
    int32_t Order = 0;
    /// A negative one keeps the template's.
    int32_t Layer = -1;

    /// Replaces the effect. Before the component is created it does nothing, since creation loads.
    void LoadEffect();
    void ReleaseEffect();

protected:
    void Configure(const std::string& effectAbName, const std::string& effectResName, float scale, Vector3 pos,
                   bool releaseOnDisable, int32_t order, int32_t layer);

    Ref<AssetHolder> mEffectHolder;
    Ref<SceneObject> effectObj;

private:
    /// Gives the new `effectObj` its place among the widgets.
    virtual void FitIntoPanel() = 0;

    void OnCreate() override;
    void OnDeactivate() override;
    void OnDispose() override { ReleaseEffect(); }
    void OnEffectLoaded(const Ref<AssetHolder>& holder);

    bool mIsInit = false;
};

/// Gives all the effect's renderers one order, unless `Order` is 0.
class AutoLoadUIEffect final : public UIEffectLoader {
public:
    bool IsAddClipOnLoad = false;

    void InitEffect(const std::string& effectAbName, const std::string& effectResName, float scale, Vector3 pos,
                    bool releaseOnDisable, int32_t order, int32_t layer, bool addClipOnLoad);
    void ActiveEffect(bool show);
    /// Empty unless an effect is loading or loaded.
    const Ref<AssetHolder>& EffectHolder() const { return mEffectHolder; }

private:
    void FitIntoPanel() override;
};

/// Raises the orders of the effect's renderers together, so that they keep their own sequence.
class LoadEffectByUIOrder final : public UIEffectLoader {
public:
    void InitEffect(const std::string& effectAbName, const std::string& effectResName, float scale, Vector3 pos,
                    bool releaseOnDisable, int32_t order, int32_t layer);

private:
    void FitIntoPanel() override;
};
