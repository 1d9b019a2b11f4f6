#pragma once

#include "engine/render/Renderer.h"
#include "engine/render/gpu/Programs.h"

class StampDigest;

namespace gpu {

class SceneryKeep;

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

    /// A missing material or shader gives the stand-in. Inline, so that a finish can be made where it is kept.
    static Finish Of(const Ref<Material>& material) {
        if (material && material->shader) {
            return {material->shader.Get(), {nullptr, nullptr, nullptr, &material->Values()}};
        }
        return {StandInShader()};
    }

    bool operator==(const Finish&) const = default;

private:
    static const Shader* StandInShader();
};

/// A run of draws into one rectangle of a framebuffer, which repeats no state that is already set.
/// Only one exists at a time, and nothing that it has drawn with may change while it does.
class Painter {
public:
    Painter(GLuint framebuffer, PixelRect area, const ViewUniforms& view = {}, bool isMirrored = false);
    Painter(const Painter&) = delete;
    ~Painter();

    /// The most that one draw takes.
    static constexpr size_t kMostInstances = 256;

    /// Whether it turns its front side round, which its first bone tells of a skinned mesh.
    static bool Flips(const Renderer::Geometry& geometry);
    /// Whether the two can be drawn by one draw: skinned figures of one mesh, with as many bones, weighed alike and
    /// facing alike, which the caller tells from `Flips` of each.
    static bool CanShareDraw(const Renderer::Geometry& one, const Renderer::Geometry& other, bool faceAlike);

    /// Depth and stencil, and the colour when one is given. Depth and stencil that only later draws into the same
    /// framebuffer can see are cleared when a draw first needs them, so a camera that draws nothing, or nothing that
    /// tests against them, costs no clear.
    void Clear(std::optional<Color> color);
    /// In place of a clear: colour, depth and stencil as `keep` holds them.
    void Clear(const SceneryKeep& keep);
    /// Copies the area's colour, depth and stencil into `keep`; false when it cannot hold them.
    bool CopyTo(SceneryKeep& keep);
    void Draw(const Renderer::Geometry& geometry, size_t subMesh, const Finish& finish, const Lighting& lighting = {},
              int32_t pass = Graphics::kAllPasses);
    /// Draws them, in their order, as `Draw` draws each, with one draw for each pass: at most `kMostInstances`, all of
    /// which can share a draw with the first.
    void Draw(std::span<const Renderer::Geometry* const> crowd, size_t subMesh, const Finish& finish,
              const Lighting& lighting = {}, int32_t pass = Graphics::kAllPasses);
    /// Adds to `digest` every value that a draw of a plain mesh with `finish` gives its programs: what it reads of its
    /// blocks, its shader's defaults and the globals, and each texture that it samples. False, with nothing added of
    /// the textures after it, where it samples a render texture, whose version does not follow what is drawn into it,
    /// or where the program that it draws with reads the clock.
    static bool AddInputs(StampDigest& digest, const Finish& finish);
    /// Draws a triangle whose x and y, taken as they stand, cover the rectangle.
    void Cover(const Finish& finish, const Lighting& lighting = {}, int32_t pass = Graphics::kAllPasses);

private:
    const Program& ProgramOf(const Shader& shader, int32_t pass, bool skinned, uint32_t variants);
    const MeshBuffers& Bind(const Mesh& mesh);
    void Use(const Program& program, const Finish& finish, const Lighting& lighting);
    /// The palettes of the crowd's bones into the device's palette texture, a row for each, and into `mInstanceRows`
    /// the row of each.
    void UploadPalettes(std::span<const Renderer::Geometry* const> crowd);
    /// When the crowd's palettes lie close together in one block of poses, as their renderers keep them: the first
    /// row of those that take them in, and their number, with the row of each into `mInstanceRows`.
    std::optional<std::pair<const glm::mat3x4*, size_t>> RowsWhereTheyLie(
        std::span<const Renderer::Geometry* const> crowd);
    void Place(const Program& program, const Renderer::Geometry& first, size_t instances, bool skinned);
    void SetState(const PassState& state);
    /// Pays an owed clear where a draw in the state would see it; else leaves the depth test out, which would pass
    /// everywhere.
    void SettleDepth(const PassState& state);

    GLuint mFramebuffer;
    PixelRect mArea;
    bool mIsMirrored;
    /// Of the quality in force as it began, for the shaders that soften shadows.
    bool mSoftShadows;
    bool mIsDepthTested = true;
    std::optional<PassState> mState;
    const Program* mProgram = nullptr;
    Finish mFinish;
    Lighting mLighting;
    GLenum mFrontFace = 0;
    bool mArePalettesBound = false;
    /// Of each instance of the last skinned draw: its row of the palette texture.
    std::array<GLint, kMostInstances> mInstanceRows{};
    // A run mostly draws with one shader, and a crowd with one mesh: what was found for the last draw.
    struct {
        const Shader* shader = nullptr;
        int32_t pass = 0;
        bool skinned = false;
        uint32_t variants = 0;
        const Program* program = nullptr;
    } mFound;
    struct {
        const Mesh* mesh = nullptr;
        uint32_t version = 0;
        const MeshBuffers* buffers = nullptr;
    } mBound;
};

}  // namespace gpu
