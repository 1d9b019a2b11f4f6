#pragma once

#include "engine/render/gpu/Device.h"
#include "engine/render/shaders/Shader.h"

namespace gpu {

/// One pass of a shader, linked for plain or for skinned meshes.
struct Program {
    /// A uniform that takes its value from a property.
    struct Uniform {
        Symbol name;
        GLint location = -1;
        GLenum type = 0;
        GLint count = 1;
        GLint textureUnit = 0;
    };

    /// 0 when the shader does not compile.
    GLuint name = 0;
    GLint objectToWorld = -1;
    GLint bones = -1;
    GLint weightMask = -1;
    GLint lightDirection = -1;
    GLint lightColor = -1;
    std::vector<Uniform> uniforms;
};

/// A shader on the device. Each program is compiled when it is first needed.
class Programs final : public Mirror {
public:
    explicit Programs(const Shader& shader) : mPrograms(shader.PassCount() * 2) {}
    ~Programs() override;

    /// A compile error is logged once.
    static const Program& Of(const Shader& shader, int32_t pass, bool skinned);

private:
    std::vector<std::optional<Program>> mPrograms;
};

}  // namespace gpu
