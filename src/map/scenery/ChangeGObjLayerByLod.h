#pragma once

#include "core/defines/TagsLayers.h"
#include "engine/render/RenderHooks.h"

/// Has objects reflected in the water only while its own object is in view.
class ChangeGObjLayerByLod final : public ViewWatcher {
public:
    List<Ref<SceneObject>> RenderObjs;

private:
    void OnEnterView() override { MoveTo(TagsLayers::SceneWaterReflection); }
    void OnLeaveView() override { MoveTo(TagsLayers::Scene); }

    void MoveTo(int32_t layer) const {
        for (const Ref<SceneObject>& object : RenderObjs)
            if (object) object->SetLayerRecursively(layer);
    }
};
