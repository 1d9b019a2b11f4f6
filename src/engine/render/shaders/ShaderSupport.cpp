/*
 * Asks for a program for each pass and each set of variants, and gives up at the first whose name
 * is 0.
 */
#include "engine/render/shaders/ShaderSupport.h"

#include "engine/render/Graphics.h"
#include "engine/render/gpu/Programs.h"

bool IsShaderSupported(const Shader& shader) {
    if (!Graphics::IsAttached()) return false;
    // Two switches give the sets 0 to 3.
    const uint32_t variantSets = 1u << shader.Switches().size();
    for (int32_t pass = 0; pass < shader.PassCount(); ++pass)
        for (uint32_t variants = 0; variants < variantSets; ++variants)
            if (gpu::Programs::Of(shader, pass, false, variants).name == 0) return false;
    return true;
}
