#include "engine/render/shaders/ShaderSupport.h"

#include "engine/render/Graphics.h"
#include "engine/render/gpu/Programs.h"

bool IsShaderSupported(const Shader& shader) {
    if (!Graphics::IsAttached()) return false;
    for (int32_t pass = 0; pass < shader.PassCount(); ++pass)
        if (gpu::Programs::Of(shader, pass, false).name == 0) return false;
    return true;
}
