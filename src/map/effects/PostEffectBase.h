#pragma once

#include "engine/render/RenderHooks.h"
#include "engine/render/shaders/Material.h"

/// The base of an effect that draws its camera's picture through one shader.
class PostEffectBase : public ImageEffect {
public:
    Ref<Shader> shader;

    /// Made on first use; empty without a shader that this device can run.
    Ref<Material> _Material() {
        if (!_material) _material = GenerateMaterial(shader);
        return _material;
    }

    static Ref<Material> GenerateMaterial(const Ref<Shader>& shader);

private:
    Ref<Material> _material;
};
