#include "actors/AvatarMeshHolder.h"
#include "actors/GameActor.h"
#include "actors/GameActorManager.h"
#include "engine/animation/AnimationClip.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/input/Input.h"
#include "engine/platform/Screen.h"
#include "engine/render/Mesh.h"
#include "engine/render/renderers/SkinnedRenderer.h"
#include "engine/render/shaders/Material.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "support/engine/EngineTest.h"
#include "support/engine/SceneTest.h"
#include "support/game/WindowTest.h"
#include "tasks/cutscene/CutSceneMgr.h"
#include "tools/EditorDrawing.h"
#include "tools/behaviours/HeGizmosCircle.h"
#include "tools/behaviours/MeshExport.h"
#include "tools/behaviours/TestAnimatorEvent.h"
#include "tools/behaviours/TestCutScene.h"
#include "tools/behaviours/TestFly.h"
#include "tools/behaviours/TestXml.h"

namespace {

using testing::ElementsAre;

using TestFlyTest = EngineTest;

TEST_F(TestFlyTest, AClickLiftsTheObjectAlongTheCurveForItsTime) {
    const Ref<SceneObject> flown = SceneObject::Create("Flown");
    flown->AddComponent<Animator>();
    flown->GetTransform()->SetPosition({3, 0, 4});
    const Ref<TestFly> fly = SceneObject::Create("Test")->AddComponent<TestFly>();
    fly->testObj = flown;
    fly->mCurve = Curve::Linear(0, 0, 1, 6);
    fly->time = 2;
    RunFrames(1);

    ExpectError("click");
    Tap(Vector2(100, 100));
    EXPECT_TRUE(fly->isClick);
    RunSeconds(1);
    EXPECT_NEAR(flown->GetTransform()->Position().y, 3, 0.1f) << "half way through its time, half way up";
    RunSeconds(1.1);
    EXPECT_FALSE(fly->isClick) << "it stops two seconds after the click";
    EXPECT_EQ(flown->GetTransform()->Position(), Vector3(3, 6, 4));
}

using TestAnimatorEventTest = EngineTest;

TEST_F(TestAnimatorEventTest, TheAttackClipCallsPrintAsItBegins) {
    const auto clip = [](std::string name) {
        const Ref<AnimationClip> made = New<AnimationClip>();
        made->SetName(std::move(name));
        return made;
    };
    const Ref<AnimatorController> controller = New<AnimatorController>();
    controller->layers.Add(
        {.name = "Base",
         .states = {{.name = "Idle", .clip = clip("Idle")}, {.name = "Attack", .clip = clip("Attack")}}});
    const Ref<SceneObject> figure = SceneObject::Create("Figure");
    const Ref<SceneObject> model = SceneObject::Create("Model", figure);
    const Ref<Animator> animator = model->AddComponent<Animator>();
    animator->SetController(controller);
    model->AddComponent<AnimatorEventReceiver>();
    figure->AddComponent<TestAnimatorEvent>();
    RunFrames(1);

    EXPECT_EQ(figure->GetComponent<TestAnimatorEvent>()->mAnimator, animator);
    const List<Ref<AnimationClip>> clips = controller->Clips();
    EXPECT_TRUE(clips[0]->events.IsEmpty());
    ASSERT_EQ(clips[1]->events.Count(), 1);
    EXPECT_EQ(clips[1]->events[0].method, "Print");
    EXPECT_EQ(clips[1]->events[0].time, 0);

    ExpectError("Print()");
    animator->Play("Attack");
    RunFrames(3);
}

using TestXmlTest = EngineTest;

TEST_F(TestXmlTest, LogsTheTagsOfTheTaskFileTwoLevelsDeep) {
    log.Take(LogLevel::Info);
    SceneObject::Create("Test")->AddComponent<TestXml>();
    RunFrames(1);
    EXPECT_THAT(log.Take(LogLevel::Info), ElementsAre("Attribute", "TaskType", "AutoTrack", "TaskType", "", "Managed",
                                                      "Sub", "Sub", "Sub", "讀出第一個階段的說明。"));
}

using GizmosCircleTest = SceneTest;

TEST_F(GizmosCircleTest, DrawsAClosedCircleWhoseDiameterIsItsRadius) {
    const Ref<SceneObject> marker = SceneObject::Create("Marker");
    marker->GetTransform()->SetPosition({10, 0, 5});
    const Ref<HeGizmosCircle> circle = marker->AddComponent<HeGizmosCircle>();
    circle->m_Radius = 4;
    Gizmos::color = Color::White();
    DrawEditorGizmos();
    const std::vector<GizmoLine>& lines = Gizmos::Lines();
    ASSERT_EQ(lines.size(), 63u) << "corners every 0.1 up to 2 pi, and the line back to the first";
    EXPECT_EQ(lines.front().from, Vector3(12, 0, 5));
    EXPECT_EQ(lines.back().to, Vector3(12, 0, 5)) << "closed";
    for (const GizmoLine& line : lines) {
        EXPECT_NEAR(glm::distance(line.from, Vector3(10, 0, 5)), 2, 0.001f);
        EXPECT_EQ(line.color, (Color{1, 0, 0, 1}));
    }
    EXPECT_EQ(Gizmos::color, Color::White()) << "the colour is put back";
    EXPECT_EQ(Gizmos::matrix, Matrix4(1));

    Gizmos::Clear();
    circle->m_Theta = 0;
    DrawEditorGizmos();
    EXPECT_EQ(circle->m_Theta, 0.0001f);
    EXPECT_EQ(Gizmos::Lines().size(), 62832u);
}

using MeshExportTest = SceneTest;

TEST_F(MeshExportTest, FillsAnAvatarMeshFromARenderer) {
    const Ref<SceneObject> figure = SceneObject::Create("Figure");
    const Ref<MeshExport> exporter = figure->AddComponent<MeshExport>();
    EXPECT_FALSE(MeshExport::instance.Lock());
    DrawEditorGizmos();
    EXPECT_EQ(MeshExport::instance.Lock(), exporter) << "the scene editor's drawing makes it the one";

    const Ref<SkinnedRenderer> body = SceneObject::Create("Body", figure)->AddComponent<SkinnedRenderer>();
    body->mesh = Mesh::Cube();
    for (const char* bone : {"Hips", "Spine", "Head"})
        body->bones.Add(SceneObject::Create(bone, figure)->GetTransform());
    const Ref<AvatarMeshHolder> holder = New<AvatarMeshHolder>();
    const Ref<Material> kept = New<Material>();
    holder->mats = {kept};
    MeshExport::FillMesh(body, holder, {});
    EXPECT_EQ(holder->mesh, Mesh::Cube());
    EXPECT_THAT(holder->boneNames, ElementsAre("Hips", "Spine", "Head"));
    EXPECT_THAT(holder->mats, ElementsAre(kept)) << "no materials given keeps its own";
    const Ref<Material> given = New<Material>();
    MeshExport::FillMesh(body, holder, {given});
    EXPECT_THAT(holder->mats, ElementsAre(given));
}

class TestCutSceneTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        button = SceneObject::Create("Test")->AddComponent<TestCutScene>();
        button->assetBundleName = "cutscene/forestgate";
        button->cutSceneName = "ForestGate";
        RunFrames(1);
    }

    Ref<TestCutScene> button;
};

TEST_F(TestCutSceneTest, ItsButtonPlaysTheCutScene) {
    SceneObject::Create("GameActorMgr")->AddComponent<GameActorManager>();
    const Ref<CutSceneMgr> manager = SceneObject::Create("CutSceneMgr")->AddComponent<CutSceneMgr>();
    const Vector2 place = ScreenPosition(Get("Play cutscene"));
    EXPECT_LT(glm::distance(place, Vector2(60, static_cast<float>(Screen::Height()) - 50)), 0.01f);
    Tap("Play cutscene");
    EXPECT_TRUE(manager->IsPlaying());
}

TEST_F(TestCutSceneTest, WithoutTheManagerTheClickFails) {
    ExpectError("CutSceneMgr");
    Tap("Play cutscene");
}

}  // namespace
