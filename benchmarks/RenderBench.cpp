#include <glm/gtc/type_ptr.hpp>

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

Ref<Camera> AddCameraAndLight() {
    SceneObject::Create("Sun")->AddComponent<Light>()->GetTransform()->SetEulerAngles({50, 30, 0});
    const Ref<Camera> camera = SceneObject::Create("Camera")->AddComponent<Camera>();
    const Vector3 middle = Vector3(1, 0, 1) * (kSpacing * (kFiguresAcross - 1) / 2);
    camera->GetTransform()->SetPosition(middle + Vector3(0, 8, -12));
    camera->GetTransform()->LookAt(middle);
    return camera;
}

/// Draws poses that were worked out beforehand, with the program, uniforms and buffers that the engine left behind.
class BareLoop {
public:
    BareLoop(const List<Ref<SkinnedRenderer>>& crowd, const Camera& camera)
        : mArea(camera.PixelArea()),
          mTarget(RenderTexture::TakeTemporary(mArea.width, mArea.height, true, RenderQuality::Current().antiAliasing)),
          mSurface(gpu::Surface::Of(*mTarget)),
          mMesh(crowd.First()->mesh),
          mProgram(gpu::Programs::Of(*crowd.First()->SharedMaterial()->shader, 0,
                                     static_cast<int32_t>(crowd.First()->mesh->Data().bindPoses.size()))) {
        for (const Ref<SkinnedRenderer>& figure : crowd) {
            const std::span<const glm::mat3x4> bones = figure->GeometryFor(camera).bones;
            mPoses.emplace_back(bones.begin(), bones.end());
        }
    }

    void Draw() const {
        glBindFramebuffer(GL_FRAMEBUFFER, mSurface.ForDrawing());
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
        glUseProgram(mProgram.name);
        gpu::MeshBuffers::Bind(*mMesh);
        for (const std::vector<glm::mat3x4>& pose : mPoses) {
            glUniformMatrix3x4fv(mProgram.bones, static_cast<GLsizei>(pose.size()), GL_FALSE, glm::value_ptr(pose[0]));
            glDrawElements(GL_TRIANGLES, mMesh->TriangleCount() * 3, GL_UNSIGNED_INT, nullptr);
        }
        mSurface.CopyTo(0, mArea);
        glFinish();
    }

private:
    PixelRect mArea;
    Ref<RenderTexture> mTarget;
    gpu::Surface& mSurface;
    Ref<Mesh> mMesh;
    const gpu::Program& mProgram;
    std::vector<std::vector<glm::mat3x4>> mPoses;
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
    const Ref<Camera> camera = AddCameraAndLight();
    engine.Step(kFrameSeconds, true);
    const auto drawFrame = [&] {
        Graphics::DrawFrame();
        glFinish();
    };
    drawFrame();
    if (Graphics::Statistics().drawCalls != crowd.Count()) throw StateError("The two sides would not draw the same");

    // A crowd is posed anew in every frame: before each drawing the figures play on, untimed, so that the engine
    // works out every pose and its bounds again, as it must in a game. The bare loop draws poses that were worked out
    // beforehand, after the same step.
    const auto playOn = [&] { engine.Step(kFrameSeconds); };
    const auto firstPose = [&] {
        const std::span<const glm::mat3x4> bones = crowd.First()->GeometryFor(*camera).bones;
        return std::vector<glm::mat3x4>(bones.begin(), bones.end());
    };
    const std::vector<glm::mat3x4> before = firstPose();
    playOn();
    if (firstPose() == before) throw StateError("The crowd stands still");

    const BareLoop bare(crowd, *camera);
    return TimeRatioOfFreshRuns(
        drawFrame, [&] { bare.Draw(); }, playOn, playOn);
}

const Figure kCrowd("render.crowd", 1.3, MeasureCrowd);

}  // namespace
