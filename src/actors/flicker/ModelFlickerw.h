#pragma once

#include "actors/flicker/ModelFlickerwMgr.h"

/// Blinks its object's first child by itself, without fading, from `Init` until it is disabled.
class ModelFlickerw final : public Component {
public:
    /// How many calls of `FadeCounter` hide the child.
    int32_t FadeMaxCount = 0;

    /// With a time that is still to come, it starts hidden.
    void Init(const ModelFlickerwData& row, float shownAt);
    Ref<SceneObject> GetChild() const;
    void CacheOrgData();
    void FadeInModel();
    void FadeOutModel();
    void FadeCounter();
    /// Makes a material blend; `OrgMatData` can undo it.
    static void SetMaterialFade(const Ref<Material>& material);

private:
    void OnFixedStep() override;
    void OnDeactivate() override { bInit = false; }

    ModelFlickerwData data;
    float lastShowTime = 0;
    bool bInit = false;
    /// Whether the child should be shown, and whether it is.
    bool bStatus = true;
    bool bShowStatus = true;
    List<Ref<IOrgData>> lstOrgData;
    int32_t FadeCount = 0;
};
