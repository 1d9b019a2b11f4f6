#pragma once

#include "engine/render/gpu/Device.h"
#include "engine/render/shaders/Shader.h"

namespace gpu {

/// One pass of a shader, linked for plain meshes or for skinned ones.
struct Program {
    /// A uniform that takes its value from a property.
    struct Uniform {
        Symbol name;
        GLint location = -1;
        GLenum type = 0;
        GLint count = 1;
        GLint textureUnit = 0;
        /// The value of a single number or vector that the program was last given, which it keeps between draws.
        mutable std::optional<Vector4> given;
    };

    /// 0 when the shader does not compile.
    GLuint name = 0;
    GLint objectToWorld = -1;
    GLint weightMask = -1;
    /// Of a skinned program: the row of the palettes that each instance reads, four to a vector.
    GLint instanceRows = -1;
    /// The bones per vertex that `weightMask` was last given, which the program keeps between draws; -1 before the
    /// first.
    mutable int32_t weightsGiven = -1;
    GLint lightDirection = -1;
    GLint lightColor = -1;
    /// What `lightDirection` and `lightColor` were last given.
    mutable std::optional<std::pair<Vector4, Vector4>> lightGiven;
    std::vector<Uniform> uniforms;
};

/// A shader on the device. Each program is compiled when it is first needed. Skinned programs read the bones of each
/// instance from its row of the device's palettes.
class Programs final : public Mirror {
public:
    /// Plain, then skinned.
    static constexpr int32_t kMeshKinds = 2;
    /// Hard, then soft.
    static constexpr int32_t kShadowKinds = 2;

    explicit Programs(const Shader& shader)
        : mPrograms(static_cast<size_t>(shader.PassCount() * kMeshKinds * kShadowKinds) << shader.Switches().size()) {}
    ~Programs() override;

    /// A compile error is logged once. Bit i of `variants` stands for the source's variant i. `softShadows` counts
    /// only for a shader that `SoftensShadows`.
    static const Program& Of(const Shader& shader, int32_t pass, bool skinned, uint32_t variants = 0,
                             bool softShadows = false);

private:
    std::vector<std::optional<Program>> mPrograms;
};

}  // namespace gpu
