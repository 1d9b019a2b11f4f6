/*
 * Sends load requests to a model display and steps simulated frames until the model is there, then
 * examines the resulting stage, camera, animator, effects and mesh parts. The display tests share
 * one display and one request through their fixture; a test edits the request first, then loads,
 * and waits for the widget's texture to switch on. The camera tests use the plain window fixture
 * instead: they feed poses in as text tables, fit a camera to a widget's rectangle, and turn
 * objects by drags.
 */
#include "actors/windows/models/UIModelDisplay.h"

#include "actors/GameActor.h"
#include "actors/windows/models/UIModelCameraControll.h"
#include "assets/InstancePool.h"
#include "engine/animation/Animator.h"
#include "engine/scene/Instantiate.h"
#include "map/effects/GreyScreen.h"
#include "support/game/ActorStage.h"
#include "support/game/SkillTest.h"
#include "support/game/WindowTest.h"
#include "tasks/TaskEvents.h"
#include "tasks/windows/UIDialog.h"
#include "ui/ScreenInfo.h"
#include "ui/models/RotateObj.h"
#include "ui/models/UIModelCameraInfoSetting.h"
#include "world/npc/NpcFeature.h"

namespace {

using testing::ElementsAre;

// Compares by distance, because positions that pass through rotations and scales in floats may
// miss exact equality by a rounding error.
void ExpectAt(Vector3 actual, Vector3 expected) { EXPECT_LT(glm::distance(actual, expected), 0.01f); }

class UIModelDisplayTest : public SkillTest {
protected:
    void SetUp() override {
        SkillTest::SetUp();
        display = SceneObject::Create("Display")->AddComponent<UIModelDisplay>();
        request.ClassName = "UIRole";
        request.ModelTex = display->Owner()->AddComponent<WidgetTexture>();
        request.ModelAbName = "ActorSkeleton/Male/Class1";
        request.ModelResName = "Class1";
    }

    // The texture's switching on is the sign that loading has ended; ten more frames let what
    // follows it settle. A failed ASSERT_TRUE leaves only this helper, so the calling test still
    // runs on to its own checks.
    void AwaitModel() {
        ASSERT_TRUE(RunUntil([&] { return request.ModelTex->Enabled(); }));
        RunFrames(10);
    }
    void Show() {
        display->LoadModelAndEffect(request);
        AwaitModel();
    }
    /// The instance of that name which is in use.
    Ref<Transform> Effect(std::string_view name) {
        // The ten frames come first so that a requested effect can appear and a replaced one can
        // go. A null result therefore means that no active instance of that name is left after ten
        // frames, not merely that none exists yet.
        RunFrames(10);
        for (const Ref<SceneObject>& instance : InstancePool::Instance().Owner()->Children())
            if (instance->Name() == name && instance->Active()) return instance->GetTransform();
        return nullptr;
    }
    int32_t PartCount() { return display->ModelMesh()->Owner()->GetComponentsInChildren<SkinnedRenderer>().Count(); }

    Ref<UIModelDisplay> display;
    UIModelDisplayData request;
};

TEST_F(UIModelDisplayTest, AppearsWhenLoadedPlaysItsStatesAndGivesItsStageBack) {
    int32_t calls = 0;
    request.ModelLoadCallback = [&] { ++calls; };
    request.PlayAnimTrigger = "Attack";
    request.AnimCompleteBackTrigger = "Dead";
    display->LoadModelAndEffect(request);
    // Starting a load leaves the texture off at once. AwaitModel depends on this: were the texture
    // still on from an earlier model, the wait would end before the new one had arrived.
    EXPECT_FALSE(request.ModelTex->Enabled());
    AwaitModel();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(display->ModelCamera()->fieldOfView, 24);
    EXPECT_EQ(request.ModelTex->MainTexture(), display->ModelCamera()->target);
    const Ref<Animator> animator = display->ModelMesh()->GetAnimator();
    EXPECT_EQ(animator->CurrentState().name, "Attack");
    RunSeconds(1);
    EXPECT_EQ(animator->CurrentState().name, "Dead");

    // A trigger given by hand does not lead back to "Dead" as the request's own "Attack" did.
    // PlayAnim then starts "Skill", the trigger given last, and not the one in the request.
    display->PlayAnimByTrigger("Skill");
    RunSeconds(1.5);
    EXPECT_NE(animator->CurrentState().name, "Dead");
    display->StartRoutine(display->PlayAnim());
    RunFrames(2);
    EXPECT_EQ(animator->CurrentState().name, "Skill");

    // The second argument is the length of the fade in seconds: after 1 of 2 seconds the greyness
    // is 1 / 2 = 0.5.
    display->SetCameraGray(true, 2);
    RunSeconds(1);
    EXPECT_NEAR(display->ModelCamera()->GetComponent<GreyScreen>()->Greyness(), 0.5f, 0.05f);

    // The stage and the animator are fetched beforehand, because the display can't be asked once
    // it is destroyed. Its stage goes with it and the texture is switched off, but the model's
    // animator lives on.
    const Ref<SceneObject> stage = display->RootNodeObj();
    ExpectAt(stage->GetTransform()->Position(), {0, 1200, 0});
    DestroyNow(display);
    EXPECT_FALSE(stage);
    EXPECT_FALSE(request.ModelTex->Enabled());
    EXPECT_TRUE(animator);
}

TEST_F(UIModelDisplayTest, StagesTakeTheLowestFreeSlotAndShareTheLast) {
    request.NoCmera = true;
    List<Ref<UIModelDisplay>> displays;
    const auto add = [&] {
        displays.Add(SceneObject::Create("Display")->AddComponent<UIModelDisplay>());
        displays.Last()->LoadModelAndEffect(request);
        // Read in the same frame as the request, so a stage has its place before its model has
        // loaded.
        return displays.Last()->RootNodeObj()->GetTransform()->Position().y;
    };
    // Slots lie 200 apart from 1200 upwards. The loop takes 99 of them, so the next display gets
    // slot 100 at 1200 + 99 * 200 = 21000, and the one after it has to share that height.
    for (int32_t slot = 1; slot < 100; ++slot) add();
    EXPECT_EQ(add(), 21000);
    EXPECT_EQ(add(), 21000);
    // Frees the third slot, 1200 + 2 * 200 = 1600, which the next display takes although higher
    // slots were handed out later.
    displays[2]->ReleaseModelAndEffect();
    EXPECT_EQ(add(), 1600);
}

TEST_F(UIModelDisplayTest, ReloadingTheOwnPlayerShowsItsPartsAgain) {
    me->LoadModel();
    Wear(me->actor, ePlayerActorEquipPart::Body, "MaleBody002");
    me->npcFeature->Wanted(ePlayerActorEquipPart::Back).nResId = 101;
    me->actor->CreateMesh(Actor::eMeshType::WingMesh, "actorskeleton/wings/wings001", "Wings001");
    const Ref<SceneObject> original = SceneObject::CreatePrototype("Window");
    const Ref<AutoDisplayModelOnUI> plan = original->AddComponent<AutoDisplayModelOnUI>();
    plan->ModelDisplayData = {.ClassName = "UIRole",
                              .ModelTex = original->AddComponent<WidgetTexture>(),
                              .ModelAbName = "self",
                              .AntiAliasing = 1};
    // The copy has a display and a texture of its own. The fixture's members are pointed at them,
    // as AwaitModel would otherwise watch the texture made in SetUp, which this load never
    // switches on.
    const Ref<AutoDisplayModelOnUI> shown = Instantiate(plan);
    display = shown->ModelDisplay;
    request.ModelTex = shown->GetComponent<WidgetTexture>();
    shown->Reload();
    AwaitModel();
    EXPECT_EQ(PartCount(), 1);
    const Ref<SceneObject> wing = display->RootNodeObj()->Find("wing");
    EXPECT_TRUE(wing->GetComponentInChildren<SkinnedRenderer>());
    ExpectAt(wing->GetTransform()->Position(), display->ModelMesh()->GetBone("Back")->Position());
    // "self" in the request stands for the player's own skeleton: the data in use names the
    // actor's bundle instead.
    EXPECT_EQ(display->CurLoadData()->ModelAbName, me->actor->desc.skeletonBuddle);
    EXPECT_EQ(display->ModelCamera()->target->antiAliasing, 2);
}

TEST_F(UIModelDisplayTest, IsDressedAnewWithABackPieceAndMirrorImages) {
    // Replaces the script function that supplies mirror images with one that makes a single,
    // easily found object. The display must clear away what the script returned, which the last
    // lines check by its name.
    RunScript("function UIHelper:AddReflection() return {Host.SceneObject.Create('Mirrored')} end");
    request.Reflection = true;
    Show();
    display->RefreshFeature(0, 1, 1, 2, 1, 0, {}, 1, false);
    EXPECT_FALSE(request.ModelTex->Enabled());
    AwaitModel();
    EXPECT_EQ(PartCount(), 4);

    display->RefreshFeature(0, 1, 0, 0, 0, 1, {}, 0, false);
    RunFrames(20);
    ExpectAt(display->RootNodeObj()->Find("wing")->GetTransform()->Position(),
             display->ModelMesh()->GetBone("Back")->Position());
    // Of the three refreshes this is the one after which no wing node may remain, so the back
    // piece of the refresh before must be taken off and not just left unused.
    display->RefreshFeature(0, 1, 0, 103, 0, 0, {}, 0, true);
    AwaitModel();
    EXPECT_EQ(PartCount(), 4);
    EXPECT_FALSE(display->RootNodeObj()->Find("wing"));

    EXPECT_TRUE(SceneObject::FindActive("Mirrored"));
    display->ReleaseModelAndEffect();
    EXPECT_FALSE(SceneObject::FindActive("Mirrored"));
}

TEST_F(UIModelDisplayTest, TheRequestsEffectWaitsForTheModelAndKeepsItsOffset) {
    request.EffectAbName = "effects/combat";
    request.EffectResName = "Stunned";
    request.EffectBindOffset = {1, 2, 0};
    for (const bool follows : {true, false}) {
        request.bindActive = follows;
        Show();
        // The stage is at height 1200 and the offset is {1, 2, 0}, which gives {1, 1202, 0}. The
        // second round expects the same height, so loading again does not move the display to
        // another slot.
        ExpectAt(Effect("Stunned")->Position(), {1, 1202, 0});
        display->ModelMesh()->GetTransform()->SetLocalEulerAngles({0, 180, 0});
        // Half a turn of the model takes the offset's x from 1 to -1 when the effect is bound to
        // the model; an unbound effect stays where it was put.
        ExpectAt(Effect("Stunned")->Position(), {follows ? -1 : 1, 1202, 0});
    }
    display->SwitchEffect("effects/combat", "Slowed", "HandR", {});
    EXPECT_FALSE(Effect("Stunned"));
    // C++ leaves open which argument is evaluated first, so the bone may be read before or after
    // the ten frames that Effect runs; the wider tolerance leaves room for its movement in
    // between.
    EXPECT_LT(glm::distance(Effect("Slowed")->Position(), display->ModelMesh()->GetBone("HandR")->Position()), 0.1f);
}

TEST_F(UIModelDisplayTest, SkillEffectsAreScaledFromTheirTemplatesOnEveryReuse) {
    DefineSkills({"SkillId=1 StateSpecialId=30", "SkillId=2 StateSpecialId=31", "SkillId=3 StateSpecialId=999"});
    request.nScale = 2;
    display->LoadModelAndEffect(request);
    // A level that its skill lacks is passed over, a skill without an effect ends the list, and levels may run short.
    display->PlaySpecialEffectBySkillIds({2, 1, 3, 2}, {6});
    AwaitModel();
    EXPECT_FALSE(Effect("Slowed"));
    const Ref<Transform> stars = Effect("Stunned");
    ASSERT_TRUE(stars);
    // The same instance is played again with a scale of 2. Scaling it from its present size would
    // give 4, hence the scale is taken from the template, and a release puts it back to 1.
    display->PlaySpecialEffectBySkillIds({1, 2});
    EXPECT_EQ(Effect("Stunned"), stars);
    EXPECT_EQ(stars->LocalScale().x, 2);
    display->ReleaseModelAndEffect();
    EXPECT_EQ(stars->LocalScale().x, 1);

    Show();
    display->PlaySpecialEffectBySkillId(2);
    const Ref<Transform> frost = Effect("Slowed");
    // Asking for the same skill again keeps the running instance; asking for another destroys it
    // at once, before any frame has passed.
    display->PlaySpecialEffectBySkillId(2);
    EXPECT_TRUE(frost);
    display->PlaySpecialEffectBySkillId(1);
    EXPECT_FALSE(frost);
    EXPECT_TRUE(Effect("Stunned"));
}

using ModelCameraTest = WindowTest;

TEST_F(ModelCameraTest, PosesComeFromTheTablesWithAFallBack) {
    UIModelCameraInfoSetting& setting = UIModelCameraInfoSetting::Instance();
    // Row 3 has no key and is dropped with a message. Row 4 repeats "a", which is reported too,
    // yet the later row wins: the tween below ends at its position. Vectors may be written with or
    // without brackets.
    setting.LoadModelCameraInfo("", AsBytes("key\tfieldofview\tposition\trotation\n"
                                            "a\t10\t\t\n\t20\t\t\na\t35\t(1,-2,3)\t0,350,0\n"));
    setting.LoadModelTransformInfo("", AsBytes("key\tposition\trotation\tscale\nb\t1,2,3\t0,90,0\t2,2,2\n"));
    const Ref<Camera> camera = SceneObject::Create("Camera")->AddComponent<Camera>();
    Transform& place = *camera->GetTransform();
    // With false the lookup fails silently: the log below holds just one message about the missing
    // camera pose, that of the setter, which falls back to a field of view of 30.
    EXPECT_FALSE(setting.GetUIModelCameraInfo("c", false));
    setting.SetUIModelCameraInfo("c", camera);
    EXPECT_EQ(camera->fieldOfView, 30);
    setting.SetUIModelTransformInfo("c", &place);
    EXPECT_THAT(log.Take(), ElementsAre("ModelCameraInfo line:3 is Empty", "ModelCameraInfo  line:4 a 重复了",
                                        "not find model camera info:c", "set modeltransform info error : c"));

    setting.SetUIModelTransformInfo("b", &place);
    // Forward {0, 0, 1} is scaled to {0, 0, 2}, turned by 90 degrees to {2, 0, 0} and moved by {1,
    // 2, 3}, which makes {3, 2, 3}.
    ExpectAt(place.TransformPoint(kForward), {3, 2, 3});
    setting.TweenToNewPos("a", camera, 1);
    RunSeconds(0.5);
    // The turn from 90 to 350 goes the short way, 100 degrees back through 0, so halfway it stands
    // at 90 - 50 = 40; the long way would give 220.
    EXPECT_NEAR(place.LocalEulerAngles().y, 40, 3);
    RunSeconds(0.6);
    ExpectAt(place.LocalPosition(), {1, -2, 3});
    // Only the pose is tweened: the row's field of view of 35 is not taken over.
    EXPECT_EQ(camera->fieldOfView, 30);
    EXPECT_EQ(camera->Owner()->Components().Count(), 2);
}

TEST_F(ModelCameraTest, ADirectCameraFillsItsWidgetUnlessADialogIsShown) {
    const Ref<WidgetTexture> tex = SceneObject::Create("Place", windows.Root->Owner())->AddComponent<WidgetTexture>();
    tex->SetWidth(101);
    tex->SetHeight(5000);
    tex->GetTransform()->SetLocalPosition({50, 0, 0});
    const Ref<Camera> camera = SceneObject::Create("Camera")->AddComponent<Camera>();
    tex->Owner()->AddComponent<UIModelCameraControll>()->Init(tex, camera);
    EXPECT_FLOAT_EQ(camera->depth, 10.1f);
    // Half of the width of 101 counts as 50, so the left edge lies at 50 - 50 = 0, the middle of
    // the screen. The height of 5000 is cut to the full screen, 1.
    EXPECT_FLOAT_EQ(camera->viewport.x, 0.5f);
    EXPECT_FLOAT_EQ(camera->viewport.width * static_cast<float>(ScreenInfo::Instance().GetUIFullScreenWidth()), 101);
    EXPECT_EQ(camera->viewport.height, 1);

    // The flag is assigned within the argument and so is already set when listeners hear the
    // message. Both are needed: the message reaches a control that is active, the flag one that is
    // activated while a dialog is up.
    const auto showDialog = [](bool show) {
        Messenger<bool>::Broadcast(MessengerKeyDefine::Key_DisplayDialogUI, UIDialog::IsDialog = show);
    };
    showDialog(true);
    tex->Owner()->SetActive(false);
    tex->Owner()->SetActive(true);
    EXPECT_FALSE(camera->Enabled());
    showDialog(false);
    EXPECT_TRUE(camera->Enabled());
    tex->Owner()->SetActive(false);
    EXPECT_FALSE(camera->Enabled());
}

TEST_F(ModelCameraTest, ADragTurnsTheTargetOnlyAfterTheDelay) {
    const Ref<SceneObject> target = SceneObject::Create("Target"), other = SceneObject::Create("Other");
    const Ref<RotateObj> turner = SceneObject::Create("Area")->AddComponent<RotateObj>();
    turner->Delay = 1;
    turner->Targets = {other};
    turner->Init(target);
    // This drag comes before the delay is over and turns only the extra target. The second turns
    // both, so at 5 degrees for 10 units across, one stands at -5 and the other at -10. The 40
    // units of vertical movement have no effect.
    turner->OnDrag({10, 40});
    RunSeconds(1.1);
    turner->OnDrag({10, 40});
    ExpectAt(target->GetTransform()->Forward(), FromEuler({0, -5, 0}) * kForward);
    ExpectAt(other->GetTransform()->Forward(), FromEuler({0, -10, 0}) * kForward);
}

}  // namespace
