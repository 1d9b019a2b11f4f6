#pragma once

#include "engine/render/Texture.h"
#include "engine/scene/Component.h"

/// The light that was baked for a scene, which shaders with a _LightMap show. Mid-grey leaves a surface its colour.
/// The latest created counts.
class LightMaps final : public Component {
public:
    List<Ref<Texture>> textures;

    /// Empty when the scene has no such map.
    static Ref<Texture> At(int32_t index);

private:
    void OnCreate() override;
};
