#include "engine/render/gpu/Painter.h"

#include <glm/gtc/type_ptr.hpp>

#include <cstring>

#include "base/Immortal.h"
#include "base/Numbers.h"
#include "engine/render/PaletteRows.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/StampDigest.h"
#include "engine/render/StandIn.h"
#include "engine/render/gpu/Images.h"
#include "engine/render/gpu/MeshBuffers.h"

namespace gpu {
namespace {

/// How many rows beyond the instances' own a draw may hand the driver.
constexpr size_t kLooseRows = 16;
/// Instances' rows, as the prelude takes them: in vectors, as many as a draw takes.
constexpr size_t kRowsPerVector = 4;
static_assert(Painter::kMostInstances == 64 * kRowsPerVector);

/// In the order of `PassState::Test`.
constexpr GLenum kTests[] = {GL_ALWAYS, GL_LEQUAL, GL_GREATER, GL_EQUAL, GL_NOTEQUAL};

/// Source and destination factors for colour, then for alpha, in the order of `PassState::Blend`.
/// Alpha builds up as coverage, so that a picture drawn on a clear background can be laid over another.
constexpr GLenum kBlendFactors[][4] = {
    {GL_ONE, GL_ZERO, GL_ONE, GL_ZERO},
    {GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA},
    {GL_ONE, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA},
    {GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE},
    {GL_DST_COLOR, GL_ZERO, GL_ZERO, GL_ONE},
};

void Switch(GLenum capability, bool on) { on ? glEnable(capability) : glDisable(capability); }

/// Framebuffers whose depth and stencil have been cleared in name only, each with the area that was to be cleared.
std::vector<std::pair<GLuint, PixelRect>>& OwedClears() {
    return Immortal<std::vector<std::pair<GLuint, PixelRect>>, Painter>();
}

std::optional<PixelRect> OwedClearOf(GLuint framebuffer) {
    for (const auto& [owing, area] : OwedClears())
        if (owing == framebuffer) return area;
    return std::nullopt;
}

void SetOwedClear(GLuint framebuffer, std::optional<PixelRect> area) {
    std::erase_if(OwedClears(), [&](const auto& owed) { return owed.first == framebuffer; });
    if (area) OwedClears().emplace_back(framebuffer, *area);
}

/// Whether nothing but a later draw into it can see the bound framebuffer's depth and stencil: a texture that holds
/// depth is read by others. The window's own are never read, and are not asked for as an attachment's.
bool IsDepthSeenOnlyByDraws(GLuint framebuffer) {
    if (framebuffer == kWindowFramebuffer) return true;
    GLint kind = GL_NONE;
    glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_FRAMEBUFFER_ATTACHMENT_OBJECT_TYPE,
                                          &kind);
    return kind == GL_RENDERBUFFER;
}

/// Whether a draw in this state comes out the same on freshly cleared depth and stencil as with no test at all: it
/// writes neither, and a test of less or equal passes everywhere against the farthest depth.
bool PassesOnClearedDepth(const PassState& state) {
    return !state.depthWrite && !state.stencilWrite && state.stencilTest == PassState::Test::Always &&
           (state.depthTest == PassState::Test::Always || state.depthTest == PassState::Test::LessEqual);
}

void ClearDepthAndStencil(PixelRect area, PixelRect scissor) {
    glDepthMask(GL_TRUE);
    glScissor(area.x, area.y, area.width, area.height);
    glClear(GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    glScissor(scissor.x, scissor.y, scissor.width, scissor.height);
}

void AllowAllWrites() {
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDepthMask(GL_TRUE);
}

/// Runs a copy between framebuffers with every write allowed and no scissor, and then binds `framebuffer` again.
template <class Copy>
void CopyBetween(GLuint framebuffer, const Copy& copy) {
    AllowAllWrites();
    glDisable(GL_SCISSOR_TEST);
    copy();
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glEnable(GL_SCISSOR_TEST);
}

const PropertyBlock::Value* FindValue(const Finish& finish, Symbol name) {
    for (const PropertyBlock* block : finish.values)
        if (const PropertyBlock::Value* value = block ? block->Find(name) : nullptr) return value;
    const PropertyBlock::Value* declared = finish.shader->Defaults().Find(name);
    return declared ? declared : Shader::Globals().Find(name);
}

Ref<Texture> ChooseTexture(const Finish& finish, Symbol name, const Ref<Texture>& given) {
    if (finish.mainTexture && name == "_MainTex") return finish.mainTexture;
    if (given) return given;
    if (const Object* destroyed = given.Identity()) {
        return StandIn::ForTexture(static_cast<const Texture*>(destroyed)->Name());
    }
    const Ref<Texture> declared = finish.shader->Defaults().GetTexture(name);
    return declared ? declared : Texture::BuiltIn("white");
}

/// Whether a property that chooses a variant has another value than the one that leaves the variant out.
bool IsChosen(const Finish& finish, const Shader::Switch::Choice& choice) {
    const PropertyBlock::Value* value = FindValue(finish, choice.property);
    if (!choice.plainTexture) return value && value->vector != choice.plain;
    const Ref<Texture> given = value ? value->texture : nullptr;
    return ChooseTexture(finish, choice.property, given) != choice.plainTexture;
}

/// Those of the shader's variants that one of their properties chooses.
uint32_t VariantsOf(const Finish& finish) {
    uint32_t variants = 0;
    const std::span<const Shader::Switch> switches = finish.shader->Switches();
    for (size_t index = 0; index < switches.size(); ++index) {
        const auto isChosen = [&](const Shader::Switch::Choice& choice) { return IsChosen(finish, choice); };
        if (std::ranges::any_of(switches[index].choices, isChosen)) variants |= 1u << index;
    }
    return variants;
}

void SetVectors(const Program::Uniform& uniform, const PropertyBlock::Value& value) {
    if (uniform.count == 1) return glUniform4fv(uniform.location, 1, glm::value_ptr(value.vector));
    // The program is shared, so elements that are not given must not keep another material's values.
    std::vector<Vector4> padded = value.array;
    padded.resize(uniform.count);
    glUniform4fv(uniform.location, uniform.count, glm::value_ptr(padded[0]));
}

void SetUniform(const Program::Uniform& uniform, const Finish& finish) {
    const PropertyBlock::Value* found = FindValue(finish, uniform.name);
    const PropertyBlock::Value& value = found ? *found : Immortal<PropertyBlock::Value>();
    const float* numbers = glm::value_ptr(value.vector);
    const bool isSingle = uniform.count == 1 && uniform.type != GL_FLOAT_MAT4 && uniform.type != GL_SAMPLER_2D;
    if (isSingle && std::exchange(uniform.given, value.vector) == value.vector) return;
    switch (uniform.type) {
        case GL_FLOAT: return glUniform1fv(uniform.location, 1, numbers);
        case GL_FLOAT_VEC2: return glUniform2fv(uniform.location, 1, numbers);
        case GL_FLOAT_VEC3: return glUniform3fv(uniform.location, 1, numbers);
        case GL_FLOAT_VEC4: return SetVectors(uniform, value);
        case GL_INT:
        case GL_BOOL: return glUniform1i(uniform.location, ToInt(value.vector.x));
        case GL_FLOAT_MAT4: return glUniformMatrix4fv(uniform.location, 1, GL_FALSE, glm::value_ptr(value.ToMatrix()));
        case GL_SAMPLER_2D:
            return TextureImage::Bind(*ChooseTexture(finish, uniform.name, value.texture), uniform.textureUnit);
        default: return;
    }
}

const Mesh& CoveringTriangle() {
    Ref<Mesh>& mesh = Immortal<Ref<Mesh>, Painter>();
    if (!mesh) {
        mesh = New<Mesh>(MeshData{.positions = {{-1, -1, 0}, {-1, 3, 0}, {3, -1, 0}},
                                  .uvs = {{0, 0}, {0, 2}, {2, 0}},
                                  .subMeshes = {{0, 1, 2}}});
    }
    return *mesh;
}

}  // namespace

const Shader* Finish::StandInShader() { return StandIn::ForShader().Get(); }

Painter::Painter(GLuint framebuffer, PixelRect area, const ViewUniforms& view, bool isMirrored)
    : mFramebuffer(framebuffer),
      mArea(area),
      mIsMirrored(isMirrored),
      mSoftShadows(RenderQuality::Current().softShadows) {
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glViewport(area.x, area.y, area.width, area.height);
    glScissor(area.x, area.y, area.width, area.height);
    glEnable(GL_SCISSOR_TEST);
    glEnable(GL_DEPTH_TEST);
    glBindBufferBase(GL_UNIFORM_BUFFER, kViewBlockBinding, Device::Instance().viewBuffer);
    glBufferData(GL_UNIFORM_BUFFER, sizeof(view), &view, GL_STREAM_DRAW);
}

Painter::~Painter() {
    glDisable(GL_SCISSOR_TEST);
    AllowAllWrites();
}

void Painter::Clear(std::optional<Color> color) {
    AllowAllWrites();
    mState.reset();
    // An owed clear of another area is paid first, since this one covers only its own.
    if (const std::optional<PixelRect> owed = OwedClearOf(mFramebuffer); owed && *owed != mArea) {
        ClearDepthAndStencil(*owed, mArea);
    }
    if (!color && IsDepthSeenOnlyByDraws(mFramebuffer)) return SetOwedClear(mFramebuffer, mArea);
    SetOwedClear(mFramebuffer, std::nullopt);
    if (color) glClearColor(color->r, color->g, color->b, color->a);
    glClear(GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT | (color ? GL_COLOR_BUFFER_BIT : 0));
}

void Painter::Clear(const SceneryKeep& keep) {
    mState.reset();
    if (const std::optional<PixelRect> owed = OwedClearOf(mFramebuffer); owed && *owed != mArea) {
        ClearDepthAndStencil(*owed, mArea);
    }
    SetOwedClear(mFramebuffer, std::nullopt);
    CopyBetween(mFramebuffer, [&] { keep.Give(mFramebuffer, mArea); });
}

bool Painter::CopyTo(SceneryKeep& keep) {
    mState.reset();
    // What was drawn nothing into holds cleared depths in the keep too.
    if (const std::optional<PixelRect> owed = OwedClearOf(mFramebuffer)) ClearDepthAndStencil(*owed, mArea);
    SetOwedClear(mFramebuffer, std::nullopt);
    bool isTaken = false;
    CopyBetween(mFramebuffer, [&] { isTaken = keep.Take(mFramebuffer, mArea); });
    return isTaken;
}

bool Painter::AddInputs(StampDigest& digest, const Finish& finish) {
    const uint32_t variants = VariantsOf(finish);
    if (finish.shader->ReadsTime(variants)) return false;
    digest.AddIdentity(finish.shader);
    digest.Add(variants);
    for (int32_t pass = 0; pass < finish.shader->PassCount(); ++pass) {
        const Program& program =
            Programs::Of(*finish.shader, pass, false, variants, RenderQuality::Current().softShadows);
        for (const Program::Uniform& uniform : program.uniforms) {
            const PropertyBlock::Value* value = FindValue(finish, uniform.name);
            if (uniform.type == GL_SAMPLER_2D) {
                const Ref<Texture> texture = ChooseTexture(finish, uniform.name, value ? value->texture : nullptr);
                if (dynamic_cast<const RenderTexture*>(texture.Get())) return false;
                digest.Add(texture.Get());
                continue;
            }
            digest.Add(value != nullptr);
            if (!value) continue;
            digest.Add(value->vector);
            digest.AddBytes(std::span(value->array));
        }
    }
    return true;
}

bool Painter::Flips(const Renderer::Geometry& geometry) {
    return glm::determinant(geometry.bones.empty() ? glm::mat3(geometry.toWorld) : glm::mat3(geometry.bones[0])) < 0;
}

bool Painter::CanShareDraw(const Renderer::Geometry& one, const Renderer::Geometry& other, bool faceAlike) {
    return !one.bones.empty() && one.mesh == other.mesh && one.bones.size() == other.bones.size() &&
           one.bonesPerVertex == other.bonesPerVertex && one.texture == other.texture && one.values == other.values &&
           faceAlike;
}

void Painter::Draw(const Renderer::Geometry& geometry, size_t subMesh, const Finish& finish, const Lighting& lighting,
                   int32_t pass) {
    const Renderer::Geometry* const alone = &geometry;
    Draw(std::span(&alone, 1), subMesh, finish, lighting, pass);
}

void Painter::Draw(std::span<const Renderer::Geometry* const> crowd, size_t subMesh, const Finish& finish,
                   const Lighting& lighting, int32_t pass) {
    const Renderer::Geometry& first = *crowd.front();
    const bool skinned = !first.bones.empty();
    const uint32_t variants = VariantsOf(finish);
    bool isUploaded = false;
    for (int32_t index = 0; index < finish.shader->PassCount(); ++index) {
        if (pass != Graphics::kAllPasses && pass != index) continue;
        const Program& program = ProgramOf(*finish.shader, index, skinned, variants);
        if (program.name == 0) {
            const Finish standIn = Finish::Of(nullptr);
            if (finish.shader != standIn.shader) Draw(crowd, subMesh, standIn);
            return;
        }
        Use(program, finish, lighting);
        SettleDepth(finish.shader->Source().passes[index].state);
        SetState(finish.shader->Source().passes[index].state);
        if (skinned && !std::exchange(isUploaded, true)) UploadPalettes(crowd);
        Place(program, first, crowd.size(), skinned);
        Bind(*first.mesh).Draw(subMesh, static_cast<GLsizei>(crowd.size()));
    }
}

void Painter::Cover(const Finish& finish, const Lighting& lighting, int32_t pass) {
    Draw({&CoveringTriangle()}, 0, finish, lighting, pass);
}

const Program& Painter::ProgramOf(const Shader& shader, int32_t pass, bool skinned, uint32_t variants) {
    if (mFound.shader != &shader || mFound.pass != pass || mFound.skinned != skinned || mFound.variants != variants) {
        mFound = {&shader, pass, skinned, variants, &Programs::Of(shader, pass, skinned, variants, mSoftShadows)};
    }
    return *mFound.program;
}

const MeshBuffers& Painter::Bind(const Mesh& mesh) {
    // Nothing else binds a mesh while a painter draws; one that has changed since is brought up to date.
    if (mBound.mesh != &mesh || mBound.version != mesh.Version()) {
        mBound = {&mesh, mesh.Version(), &MeshBuffers::Bind(mesh)};
    }
    return *mBound.buffers;
}

void Painter::Use(const Program& program, const Finish& finish, const Lighting& lighting) {
    const bool isNew = std::exchange(mProgram, &program) != &program;
    if (isNew) glUseProgram(program.name);
    if (std::exchange(mFinish, finish) != finish || isNew) {
        for (const Program::Uniform& uniform : program.uniforms) SetUniform(uniform, finish);
    }
    if (std::exchange(mLighting, lighting) != lighting || isNew) {
        const std::pair light(Vector4(lighting.towardsLight, lighting.shadowStrength), Vector4(lighting.color, 1));
        if (std::exchange(program.lightGiven, light) != light) {
            glUniform4fv(program.lightDirection, 1, glm::value_ptr(light.first));
            glUniform4fv(program.lightColor, 1, glm::value_ptr(light.second));
        }
    }
}

std::optional<std::pair<const glm::mat3x4*, size_t>> Painter::RowsWhereTheyLie(
    std::span<const Renderer::Geometry* const> crowd) {
    const size_t bones = crowd.front()->bones.size();
    const std::optional<PaletteRows::Span> block = PaletteRows::BlockOf(crowd.front()->bones.data(), bones);
    if (!block) return std::nullopt;
    size_t lowest = PaletteRows::kPerBlock;
    size_t highest = 0;
    for (size_t index = 0; index < crowd.size(); ++index) {
        const std::span<const glm::mat3x4> pose = crowd[index]->bones;
        const std::optional<size_t> place = pose.size() == bones ? block->PlaceOf(pose.data()) : std::nullopt;
        if (!place) return std::nullopt;
        lowest = std::min(lowest, *place);
        highest = std::max(highest, *place);
        mInstanceRows[index] = static_cast<GLint>(*place);
    }
    // The rows between them go to the driver too: a few cost less than gathering the rest.
    const size_t rows = highest - lowest + 1;
    if (rows > std::min(kMostInstances, 2 * crowd.size() + kLooseRows)) return std::nullopt;
    for (size_t index = 0; index < crowd.size(); ++index) mInstanceRows[index] -= static_cast<GLint>(lowest);
    return std::pair(block->first + lowest * bones, rows);
}

void Painter::UploadPalettes(std::span<const Renderer::Geometry* const> crowd) {
    const size_t bones = crowd.front()->bones.size();
    const glm::mat3x4* rows = crowd.front()->bones.data();
    size_t height = crowd.size();
    mInstanceRows[0] = 0;
    if (crowd.size() > 1) {
        if (const auto lying = RowsWhereTheyLie(crowd)) {
            std::tie(rows, height) = *lying;
        } else {
            std::vector<glm::mat3x4>& together = Immortal<std::vector<glm::mat3x4>, Painter>();
            together.resize(crowd.size() * bones);
            // Copied as bytes: a copy by element takes one number at a time.
            glm::mat3x4* palette = together.data();
            for (size_t index = 0; index < crowd.size(); ++index) {
                std::memcpy(palette, crowd[index]->bones.data(), crowd[index]->bones.size_bytes());
                palette += bones;
                mInstanceRows[index] = static_cast<GLint>(index);
            }
            rows = together.data();
        }
    }
    // A figure with more bones than the device takes has a stand-in drawn in its place; any other caller gets the
    // bones that fit.
    Device& device = Device::Instance();
    const auto given = static_cast<GLsizei>(bones * kVectorsPerBone);
    const GLsizei kept = std::min(given, device.maxBones * kVectorsPerBone);
    glActiveTexture(GL_TEXTURE0 + kPaletteUnit);
    // Bound once by each painter: while it draws, nothing binds another texture at this unit, since a material's
    // textures take the units above it.
    if (!std::exchange(mArePalettesBound, true)) glBindTexture(GL_TEXTURE_2D, device.palettes);
    device.MakeRoomForPalettes(static_cast<GLsizei>(height));
    if (kept != given) glPixelStorei(GL_UNPACK_ROW_LENGTH, given);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, kept, static_cast<GLsizei>(height), GL_RGBA, GL_FLOAT, rows);
    if (kept != given) glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
}

void Painter::Place(const Program& program, const Renderer::Geometry& first, size_t instances, bool skinned) {
    if (skinned) {
        if (std::exchange(program.weightsGiven, first.bonesPerVertex) != first.bonesPerVertex) {
            glUniform4f(program.weightMask, 1, first.bonesPerVertex > 1, first.bonesPerVertex > 2,
                        first.bonesPerVertex > 3);
        }
        glUniform4iv(program.instanceRows, static_cast<GLsizei>((instances + kRowsPerVector - 1) / kRowsPerVector),
                     mInstanceRows.data());
    } else {
        glUniformMatrix4fv(program.objectToWorld, 1, GL_FALSE, glm::value_ptr(first.toWorld));
    }
    const GLenum front = Flips(first) == mIsMirrored ? GL_CW : GL_CCW;
    if (std::exchange(mFrontFace, front) != front) glFrontFace(front);
}

void Painter::SettleDepth(const PassState& state) {
    std::optional<PixelRect> owed = OwedClearOf(mFramebuffer);
    // Only a draw into just the area that is owed a clear can leave its test out.
    if (owed && (*owed != mArea || !PassesOnClearedDepth(state))) {
        ClearDepthAndStencil(*owed, mArea);
        SetOwedClear(mFramebuffer, std::nullopt);
        mState.reset();
        owed.reset();
    }
    const bool isTested = !owed;
    if (std::exchange(mIsDepthTested, isTested) != isTested) Switch(GL_DEPTH_TEST, isTested);
}

void Painter::SetState(const PassState& state) {
    const std::optional<PassState> was = std::exchange(mState, state);
    if (was == state) return;
    // Only what differs from the last draw's state is set, unless a clear has left that unknown.
    const auto differs = [&](const auto&... fields) { return !was || ((*was.*fields != state.*fields) || ...); };
    if (differs(&PassState::blend)) {
        const auto& factors = kBlendFactors[Underlying(state.blend)];
        Switch(GL_BLEND, state.blend != PassState::Blend::Off);
        glBlendFuncSeparate(factors[0], factors[1], factors[2], factors[3]);
    }
    if (differs(&PassState::cull)) {
        Switch(GL_CULL_FACE, state.cull != PassState::Cull::Off);
        glCullFace(state.cull == PassState::Cull::Front ? GL_FRONT : GL_BACK);
    }
    if (differs(&PassState::depthTest)) glDepthFunc(kTests[Underlying(state.depthTest)]);
    if (differs(&PassState::depthWrite)) glDepthMask(state.depthWrite);
    if (differs(&PassState::colorWrite)) {
        glColorMask(state.colorWrite, state.colorWrite, state.colorWrite, state.colorWrite);
    }
    if (differs(&PassState::depthOffset)) {
        Switch(GL_POLYGON_OFFSET_FILL, state.depthOffset != Vector2(0));
        glPolygonOffset(state.depthOffset.x, state.depthOffset.y);
    }
    if (differs(&PassState::stencilTest, &PassState::stencilValue, &PassState::stencilWrite)) {
        Switch(GL_STENCIL_TEST, state.stencilWrite || state.stencilTest != PassState::Test::Always);
        glStencilFunc(kTests[Underlying(state.stencilTest)], state.stencilValue, 0xFF);
        glStencilOp(GL_KEEP, GL_KEEP, state.stencilWrite ? GL_REPLACE : GL_KEEP);
    }
}

}  // namespace gpu
