#include <glm/gtc/type_ptr.hpp>

#include <map>

#include "Figure.h"
#include "engine/Engine.h"
#include "engine/bundle/Bundle.h"
#include "engine/bundle/BundleManifest.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/gpu/Images.h"
#include "engine/render/gpu/MeshBuffers.h"
#include "engine/render/gpu/Programs.h"
#include "engine/render/lighting/Light.h"
#include "engine/render/renderers/SkinnedRenderer.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Time.h"
#include "support/base/TemporaryFolder.h"
#include "support/engine/BuildFolders.h"

namespace {

constexpr int32_t kFiguresAcross = 10;
constexpr float kSpacing = 1.5f;
constexpr double kFrameSeconds = 1.0 / 30;

Ref<SceneObject> LoadFigure() {
    const std::string name = "actorskeleton/npc/bandit";
    const auto open = [](const std::string& bundle) { return Bundle::Open(BuildFolders::Content() / bundle); };
    const auto manifest = open(BundleManifest::kBundleName)->Load<BundleManifest>(BundleManifest::kAssetName);
    for (const std::string& needed : manifest->AllDependencies(name)) open(needed);
    return open(name)->Load<SceneObject>("Bandit");
}

/// Rows of animated figures, the nearest first.
List<Ref<SkinnedRenderer>> GatherCrowd() {
    const Ref<SceneObject> original = LoadFigure();
    List<Ref<SkinnedRenderer>> crowd;
    for (int32_t index = 0; index < kFiguresAcross * kFiguresAcross; ++index) {
        const Ref<SceneObject> figure = Instantiate(original);
        figure->GetTransform()->SetPosition(Vector3(index % kFiguresAcross, 0, index / kFiguresAcross) * kSpacing);
        crowd.Add(figure->GetComponentInChildren<SkinnedRenderer>())->shadowMode = ShadowMode::Off;
    }
    return crowd;
}

/// The camera that looks at the crowd, and the sun that lights it.
std::pair<Ref<Camera>, Ref<Light>> AddCameraAndLight() {
    const Ref<Light> sun = SceneObject::Create("Sun")->AddComponent<Light>();
    sun->GetTransform()->SetEulerAngles({50, 30, 0});
    const Ref<Camera> camera = SceneObject::Create("Camera")->AddComponent<Camera>();
    const Vector3 middle = Vector3(1, 0, 1) * (kSpacing * (kFiguresAcross - 1) / 2);
    camera->GetTransform()->SetPosition(middle + Vector3(0, 8, -12));
    camera->GetTransform()->LookAt(middle);
    return {camera, sun};
}

/// Skins each instance with the rows of its bones, three texels a bone, from its own row of the palettes.
constexpr std::string_view kSkinningVertices = R"(#version 300 es
precision highp float;
precision highp int;
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
layout(location = 5) in uvec4 aBones;
layout(location = 6) in vec4 aWeights;
uniform highp sampler2D uPalettes;
uniform mat4 uWorldToClip;
uniform vec4 uTowardsLight;
uniform vec4 uLightColor;
uniform vec4 uAmbientSky;
uniform vec4 uAmbientGround;
out vec3 vColor;

mat3x4 Bone(uint bone) {
    int first = int(bone) * 3;
    return mat3x4(texelFetch(uPalettes, ivec2(first, gl_InstanceID), 0),
                  texelFetch(uPalettes, ivec2(first + 1, gl_InstanceID), 0),
                  texelFetch(uPalettes, ivec2(first + 2, gl_InstanceID), 0));
}

void main() {
    vec4 weights = aWeights / max(dot(aWeights, vec4(1.0)), 1e-6);
    mat4x3 toWorld = transpose(Bone(aBones.x) * weights.x + Bone(aBones.y) * weights.y + Bone(aBones.z) * weights.z +
                               Bone(aBones.w) * weights.w);
    vec3 normal = normalize(mat3(toWorld) * aNormal);
    vec3 ambient = mix(uAmbientGround.rgb, uAmbientSky.rgb, normal.y * 0.5 + 0.5);
    vColor = aColor.rgb * (ambient + uLightColor.rgb * max(dot(normal, uTowardsLight.xyz), 0.0));
    gl_Position = uWorldToClip * vec4(toWorld * vec4(aPosition, 1.0), 1.0);
}
)";

constexpr std::string_view kSkinningColors = R"(#version 300 es
precision highp float;
in vec3 vColor;
out vec4 oColor;

void main() { oColor = vec4(vColor, 1.0); }
)";

GLuint CompileSkinning() {
    const GLuint program = glCreateProgram();
    for (const auto& [kind, text] :
         {std::pair(GL_VERTEX_SHADER, kSkinningVertices), {GL_FRAGMENT_SHADER, kSkinningColors}}) {
        const GLuint stage = glCreateShader(kind);
        const char* source = text.data();
        const auto length = static_cast<GLint>(text.size());
        glShaderSource(stage, 1, &source, &length);
        glCompileShader(stage);
        glAttachShader(program, stage);
        glDeleteShader(stage);
    }
    glLinkProgram(program);
    GLint linked = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    if (!linked) throw StateError("The batched crowd's shader does not compile");
    return program;
}

// The batched side's arithmetic is its own on purpose, though each result is worked out term for term as the engine
// does: a baseline that called the engine's code would move with what it measures.

/// `toParent * ComposeMatrix(position, rotation, scale)` for an affine `toParent`, as a transform works its world
/// placement out.
Matrix4 PlaceUnder(const Matrix4& toParent, Vector3 position, Quaternion rotation, Vector3 scale) {
    const glm::mat3 axes = glm::mat3_cast(rotation);
    const auto apply = [&](Vector3 local) {
        return toParent[0] * local.x + toParent[1] * local.y + toParent[2] * local.z;
    };
    Matrix4 placed;
    for (int32_t index = 0; index < 3; ++index) {
        placed[index] = apply(axes[index] * scale[index]);
        placed[index].w = 0;
    }
    placed[3] = apply(position) + toParent[3];
    placed[3].w = 1;
    return placed;
}

/// The work of one frame of this crowd as an engine written for it alone would do it, over flat arrays: every bone's
/// world placement from the local placements that the animation left, each figure's bounds, the frustum test, the sort
/// by distance, the skin palettes of the figures in view, and one instanced draw of them all that reads each figure's
/// palette from a texture. It follows a figure's renderer in which bones it reads and in the arithmetic of each
/// result, so that both sides work out the same numbers.
class BatchedCrowd {
public:
    BatchedCrowd(const List<Ref<SkinnedRenderer>>& crowd, const Camera& camera, const Light& sun)
        : mCamera(camera),
          mSun(sun),
          mArea(camera.PixelArea()),
          mTarget(RenderTexture::TakeTemporary(mArea.width, mArea.height, true, RenderQuality::Current().antiAliasing)),
          mSurface(gpu::Surface::Of(*mTarget)),
          mMesh(crowd.First()->mesh),
          mProgram(CompileSkinning()) {
        const MeshData& data = mMesh->Data();
        const std::span<const std::optional<Bounds>> boxes = mMesh->BoneBounds();
        mBoneCount = data.bindPoses.size();
        for (size_t bone = 0; bone < boxes.size(); ++bone)
            if (boxes[bone]) mBoxes.push_back({bone, *boxes[bone]});
        // The rows of the first bone tell whether the figure is mirrored; the others are read only by the vertices
        // that they move.
        for (size_t bone = 0; bone < mBoneCount; ++bone)
            if (bone == 0 || (bone < boxes.size() && boxes[bone]))
                mPosed.push_back({bone, glm::transpose(data.bindPoses[bone])});

        for (const Ref<SkinnedRenderer>& figure : crowd) {
            if (figure->mesh != mMesh || mMesh->SubMeshCount() != 1) throw StateError("The crowd is not of one mesh");
            if (static_cast<size_t>(figure->bones.Count()) != mBoneCount)
                throw StateError("A figure of the crowd lacks bones");
            std::map<const Transform*, int32_t> joints;
            std::vector<int32_t> boneJoints(mBoneCount, -1);
            const auto add = [&](size_t bone) { boneJoints[bone] = AddJoint(figure->bones[bone].Get(), joints); };
            for (const PosedBone& posed : mPosed) add(posed.bone);
            for (const Box& box : mBoxes) add(box.bone);
            mBoneJoints.insert(mBoneJoints.end(), boneJoints.begin(), boneJoints.end());
        }
        mWorld.resize(mJoints.size());
        mPalettes.resize(crowd.Count() * mBoneCount);
        mRows.resize(crowd.Count());

        glGenTextures(1, &mPaletteTexture);
        glActiveTexture(GL_TEXTURE0 + kPaletteUnit);
        glBindTexture(GL_TEXTURE_2D, mPaletteTexture);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA32F, PaletteWidth(), static_cast<GLsizei>(crowd.Count()), 0, GL_RGBA,
                     GL_FLOAT, mPalettes.data());
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glUseProgram(mProgram);
        glUniform1i(glGetUniformLocation(mProgram, "uPalettes"), kPaletteUnit);
        const auto find = [&](const char* name) { return glGetUniformLocation(mProgram, name); };
        mUniforms = {find("uWorldToClip"), find("uTowardsLight"), find("uLightColor"), find("uAmbientSky"),
                     find("uAmbientGround")};
    }
    BatchedCrowd(const BatchedCrowd&) = delete;

    ~BatchedCrowd() {
        glDeleteTextures(1, &mPaletteTexture);
        glDeleteProgram(mProgram);
    }

    /// As the engine's animation step leaves them, untimed as that step is.
    void TakePoses() {
        for (Joint& joint : mJoints) {
            joint.position = joint.source->LocalPosition();
            joint.rotation = joint.source->LocalRotation();
            joint.scale = joint.source->LocalScale();
        }
    }

    void Draw() {
        Place();
        const Matrix4 worldToCamera = mCamera.WorldToCamera();
        const Frustum view(mCamera.Projection() * worldToCamera);
        mInView.clear();
        for (size_t figure = 0; figure < mRows.size(); ++figure) {
            mRows[figure] = -1;
            const Bounds bounds = BoundsOf(figure);
            if (!view.Touches(bounds)) continue;
            const float distance = TransformPoint(worldToCamera, bounds.center).z;
            mInView.push_back({std::isnan(distance) ? 0 : distance, figure});
        }
        std::sort(mInView.begin(), mInView.end());
        for (size_t row = 0; row < mInView.size(); ++row) Pose(mInView[row].second, row);
        Submit(mCamera.Projection() * worldToCamera);
    }

    /// How many figures the last frame drew.
    int32_t Drawn() const { return static_cast<int32_t>(mInView.size()); }

    bool Drew(size_t figure) const { return mRows[figure] >= 0; }
    /// Whether the last frame drew the figure with the rows that the vertices read from `pose`.
    bool DrewIn(size_t figure, std::span<const glm::mat3x4> pose) const {
        if (!Drew(figure) || pose.size() != mBoneCount) return false;
        const glm::mat3x4* rows = &mPalettes[mRows[figure] * mBoneCount];
        return std::ranges::all_of(mPosed,
                                   [&](const PosedBone& posed) { return rows[posed.bone] == pose[posed.bone]; });
    }

private:
    static constexpr GLint kPaletteUnit = 1;

    struct Joint {
        const Transform* source;
        int32_t parent;  // earlier in the list, or -1 for a root
        Vector3 position;
        Quaternion rotation;
        Vector3 scale;
    };
    struct Box {
        size_t bone;
        Bounds box;
    };
    struct PosedBone {
        size_t bone;
        Matrix4 bindPoseRows;
    };

    GLsizei PaletteWidth() const { return static_cast<GLsizei>(mBoneCount * 3); }

    /// After its parent, which is added first.
    int32_t AddJoint(const Transform* transform, std::map<const Transform*, int32_t>& joints) {
        if (!transform) throw StateError("A figure of the crowd lacks bones");
        if (const auto found = joints.find(transform); found != joints.end()) return found->second;
        const Ref<Transform> parent = transform->Parent();
        const int32_t parentJoint = parent ? AddJoint(parent.Get(), joints) : -1;
        mJoints.push_back({transform, parentJoint});
        return joints[transform] = static_cast<int32_t>(mJoints.size() - 1);
    }

    void Place() {
        for (size_t index = 0; index < mJoints.size(); ++index) {
            const Joint& joint = mJoints[index];
            mWorld[index] = joint.parent < 0
                                ? ComposeMatrix(joint.position, joint.rotation, joint.scale)
                                : PlaceUnder(mWorld[joint.parent], joint.position, joint.rotation, joint.scale);
        }
    }

    const Matrix4& BoneToWorld(size_t figure, size_t bone) const {
        return mWorld[mBoneJoints[figure * mBoneCount + bone]];
    }

    Bounds BoundsOf(size_t figure) const {
        Vector4 low(std::numeric_limits<float>::max());
        Vector4 high = -low;
        for (const auto& [bone, box] : mBoxes) {
            const Matrix4& toWorld = BoneToWorld(figure, bone);
            const Vector4 center =
                (toWorld[0] * box.center.x + toWorld[1] * box.center.y) + (toWorld[2] * box.center.z + toWorld[3]);
            const Vector4 spread = glm::abs(toWorld[0] * box.size.x) + glm::abs(toWorld[1] * box.size.y) +
                                   glm::abs(toWorld[2] * box.size.z);
            low = glm::min(low, center - spread * 0.5f);
            high = glm::max(high, center + spread * 0.5f);
        }
        return Bounds::FromCorners(Vector3(low), Vector3(high));
    }

    /// Into the palette of instance `row`: the first three rows of each bone's world placement times its bind pose.
    void Pose(size_t figure, size_t row) {
        mRows[figure] = static_cast<int32_t>(row);
        glm::mat3x4* palette = &mPalettes[row * mBoneCount];
        for (const auto& [bone, by] : mPosed) {
            const Matrix4& toWorld = BoneToWorld(figure, bone);
            for (int32_t line = 0; line < 3; ++line) {
                palette[bone][line] = by[0] * toWorld[0][line] + by[1] * toWorld[1][line] + by[2] * toWorld[2][line] +
                                      by[3] * toWorld[3][line];
            }
        }
    }

    void Submit(const Matrix4& worldToClip) const {
        const RenderSettings& settings = RenderSettings::Current();
        glBindFramebuffer(GL_FRAMEBUFFER, mSurface.ForDrawing());
        glViewport(0, 0, mArea.width, mArea.height);
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
        glEnable(GL_CULL_FACE);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
        glUseProgram(mProgram);
        glUniformMatrix4fv(mUniforms.worldToClip, 1, GL_FALSE, glm::value_ptr(worldToClip));
        glUniform4fv(mUniforms.towardsLight, 1, glm::value_ptr(Vector4(-mSun.GetTransform()->Forward(), 0)));
        glUniform4fv(mUniforms.lightColor, 1, glm::value_ptr(mSun.color.ToVector() * mSun.intensity));
        glUniform4fv(mUniforms.ambientSky, 1, glm::value_ptr(settings.ambientSky.ToVector()));
        glUniform4fv(mUniforms.ambientGround, 1, glm::value_ptr(settings.ambientGround.ToVector()));
        glActiveTexture(GL_TEXTURE0 + kPaletteUnit);
        glBindTexture(GL_TEXTURE_2D, mPaletteTexture);
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, PaletteWidth(), Drawn(), GL_RGBA, GL_FLOAT, mPalettes.data());
        gpu::MeshBuffers::Bind(*mMesh);
        glDrawElementsInstanced(GL_TRIANGLES, mMesh->TriangleCount() * 3, GL_UNSIGNED_INT, nullptr, Drawn());
        mSurface.CopyTo(0, mArea);
        glFinish();
    }

    const Camera& mCamera;
    const Light& mSun;
    PixelRect mArea;
    Ref<RenderTexture> mTarget;
    gpu::Surface& mSurface;
    Ref<Mesh> mMesh;
    GLuint mProgram;
    GLuint mPaletteTexture = 0;
    struct {
        GLint worldToClip, towardsLight, lightColor, ambientSky, ambientGround;
    } mUniforms{};
    size_t mBoneCount;
    std::vector<Box> mBoxes;
    std::vector<PosedBone> mPosed;
    std::vector<Joint> mJoints;
    /// Of each figure, the joint of each bone that it reads.
    std::vector<int32_t> mBoneJoints;
    std::vector<Matrix4> mWorld;
    std::vector<std::pair<float, size_t>> mInView;
    /// Each figure's instance in the last frame, or -1 when it was not drawn.
    std::vector<int32_t> mRows;
    std::vector<glm::mat3x4> mPalettes;
};

double MeasureCrowd() {
    LeaveOutTheRasteriser();
    const TemporaryFolder data;
    Engine engine({.contentPath = BuildFolders::Content(),
                   .dataPath = data.Path(),
                   .display = EngineOptions::Display::OffScreen,
                   .sound = AudioOutput::Mode::Silent,
                   .steppedClock = New<SteppedClock>()});
    const List<Ref<SkinnedRenderer>> crowd = GatherCrowd();
    const auto [camera, sun] = AddCameraAndLight();
    engine.Step(kFrameSeconds, true);
    const auto drawFrame = [&] {
        Graphics::DrawFrame();
        glFinish();
    };
    // However many draws it takes, each figure drawn adds its mesh's triangles.
    const auto figuresDrawn = [&] { return Graphics::Statistics().triangles / crowd.First()->mesh->TriangleCount(); };
    drawFrame();
    if (figuresDrawn() != crowd.Count()) throw StateError("The crowd is not all in view");

    // A crowd is posed anew in every frame: before each drawing the figures play on, untimed, so that both sides work
    // out every bone, bounds and palette again, as a game must.
    const auto playOn = [&] { engine.Step(kFrameSeconds); };
    const auto firstPose = [&] {
        const std::span<const glm::mat3x4> bones = crowd.First()->GeometryFor(*camera).bones;
        return std::vector<glm::mat3x4>(bones.begin(), bones.end());
    };
    const std::vector<glm::mat3x4> before = firstPose();
    playOn();
    if (firstPose() == before) throw StateError("The crowd stands still");

    BatchedCrowd batched(crowd, *camera, *sun);
    const auto takePoses = [&] {
        playOn();
        batched.TakePoses();
    };
    // Neither side may leave out a figure or a bone: both draw the same figures, in poses that they worked out alike.
    const auto compare = [&] {
        takePoses();
        drawFrame();
        batched.Draw();
        if (batched.Drawn() != figuresDrawn()) throw StateError("The two sides draw other figures");
        for (int32_t figure = 0; figure < crowd.Count(); ++figure) {
            const auto index = static_cast<size_t>(figure);
            if (batched.Drew(index) && !batched.DrewIn(index, crowd[figure]->GeometryFor(*camera).bones)) {
                throw StateError("The two sides pose a figure differently");
            }
        }
    };
    compare();
    const double ratio = TimeRatioOfFreshRuns(
        drawFrame, [&] { batched.Draw(); }, playOn, takePoses);
    compare();
    return ratio;
}

const Figure kCrowd("render.crowd", 1.3, MeasureCrowd);

}  // namespace
