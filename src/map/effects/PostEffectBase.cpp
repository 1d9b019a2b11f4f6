/*
 * Makes a material only from a shader that exists and is supported.
 */
#include "map/effects/PostEffectBase.h"

#include "engine/render/shaders/ShaderSupport.h"

Ref<Material> PostEffectBase::GenerateMaterial(const Ref<Shader>& shader) {
    return shader && IsShaderSupported(*shader) ? New<Material>(shader) : nullptr;
}
