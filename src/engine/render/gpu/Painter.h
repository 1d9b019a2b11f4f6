#pragma once

#include "engine/render/Renderer.h"
#include "engine/render/gpu/Programs.h"

namespace gpu {

/// The View block of the shader prelude.
struct ViewUniforms {
    Matrix4 worldToClip;
    Matrix4 clipToWorld;
    Matrix4 worldToShadow;
    Vector4 eye;
    Vector4 fogColor;
    Vector4 fogRange;
    Vector4 ambientSky;
    Vector4 ambientGround;
};

/// The light on one object.
struct Lighting {
    Vector3 towardsLight = kUp;
    float shadowStrength = 0;
    Vector3 color;

    bool operator==(const Lighting&) const = default;
};

/// The properties that something is drawn with; all but the shader may be null.
struct Finish {
    const Shader* shader = nullptr;
    /// The first that has a property gives its value.
    std::array<const PropertyBlock*, 4> values{};
    Texture* mainTexture = nullptr;

    /// A missing material or shader gives the stand-in.
    static Finish Of(const Ref<Material>& material);

    bool operator==(const Finish&) const = default;
};

/// A run of draws into one rectangle of a framebuffer, which repeats no state that is already set.
/// Only one exists at a time, and nothing that it has drawn with may change while it does.
class Painter {
public:
    Painter(GLuint framebuffer, PixelRect area, const ViewUniforms& view = {}, bool isMirrored = false);
    Painter(const Painter&) = delete;
    ~Painter();

    /// Depth and stencil, and the colour when one is given.
    void Clear(std::optional<Color> color);
    void Draw(const Renderer::Geometry& geometry, size_t subMesh, const Finish& finish, const Lighting& lighting = {},
              int32_t pass = Graphics::kAllPasses);
    /// Draws a triangle whose x and y, taken as they stand, cover the rectangle.
    void Cover(const Finish& finish, const Lighting& lighting = {}, int32_t pass = Graphics::kAllPasses);

private:
    const Program& ProgramOf(const Shader& shader, int32_t pass, int32_t bones);
    const MeshBuffers& Bind(const Mesh& mesh);
    void Use(const Program& program, const Finish& finish, const Lighting& lighting);
    void Place(const Program& program, const Renderer::Geometry& geometry, bool skinned);
    void SetState(const PassState& state);

    bool mIsMirrored;
    std::optional<PassState> mState;
    const Program* mProgram = nullptr;
    Finish mFinish;
    Lighting mLighting;
    GLenum mFrontFace = 0;
    // A run mostly draws with one shader, and a crowd with one mesh: what was found for the last draw.
    struct {
        const Shader* shader = nullptr;
        int32_t pass = 0;
        int32_t bones = 0;
        const Program* program = nullptr;
    } mFound;
    struct {
        const Mesh* mesh = nullptr;
        uint32_t version = 0;
        const MeshBuffers* buffers = nullptr;
    } mBound;
};

}  // namespace gpu
