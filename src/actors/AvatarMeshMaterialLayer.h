#pragma once

#include "base/Log.h"
#include "base/Marks.h"
#include "base/Ref.h"

class Shader;

/// A shader with which an avatar can draw all its renderers, over their own materials or in place of them.
class REFLECTED AvatarMeshMaterialLayer final : public Object {
public:
    /// The index of the renderers' own materials.
    static constexpr int32_t baseLayer = 0;

    int32_t index;
    Ref<Shader> shader;
    /// Drawn as well as the base material, and not in its place.
    bool additive;
    /// Whether its materials take "_MaskTex", and the main texture, from the renderers' own.
    bool baseColor;
    bool baseTexture;
    bool isActive = false;

    AvatarMeshMaterialLayer(int32_t index, const Ref<Shader>& shader, bool additive, bool baseColor, bool baseTexture)
        : index(index), shader(shader), additive(additive), baseColor(baseColor), baseTexture(baseTexture) {
        if (!shader) Log::Error("No shader on layer {0}", index);
    }

    bool GetActive() const { return isActive; }
};
