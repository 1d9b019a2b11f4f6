/*
 * Builds small scenes in code, runs frames or seconds on them, and checks the state that map
 * scenery leaves on renderers, lights, layers and child objects. The tests on Scenery place cubes
 * before a main camera and drive the components through the same inputs the game uses: broadcasts
 * for map and quality changes, camera moves, elapsed time. The tests on Decorations do it through
 * the distance between the own player and planned sites. Settings are written before the broadcast
 * or the attachment that makes components read them, and that order has to be kept in new tests.
 * LevelManager, SettingManager and Messenger are shared by the tests and the code they exercise.
 */
#include "app/SettingManager.h"
#include "assets/InstancePool.h"
#include "assets/ShaderManager.h"
#include "core/MessengerKeyDefine.h"
#include "engine/render/renderers/SkinnedRenderer.h"
#include "engine/scene/Scene.h"
#include "map/LevelManager.h"
#include "map/MapEvents.h"
#include "map/effects/Footprint.h"
#include "map/effects/MaterialPropertyTool.h"
#include "map/scenery/ChangeGObjLayerByLod.h"
#include "map/scenery/LightFollow.h"
#include "map/scenery/MapLightData.h"
#include "map/scenery/SceneLightHolder.h"
#include "map/scenery/SceneObjShadow.h"
#include "map/scenery/SceneObjectFade.h"
#include "map/scenery/SceneObjectLoadOpt.h"
#include "support/engine/Near.h"
#include "support/game/AssetLayers.h"
#include "support/game/WorldTest.h"
#include "widgets/tween/WidgetTweens.h"
#include "world/player/Player.h"

namespace {

using testing::ElementsAre;
using Camp = AutoLoadObjectByPosition::eCampType;
using FadeState = SceneObjectFade::eFadeState;

// The position is set after parenting and in world space, so a child lands at the given point
// wherever its parent stands.
Ref<SceneObject> Place(Vector3 position = {}, const Ref<SceneObject>& parent = nullptr) {
    const Ref<SceneObject> object = SceneObject::Create("Object", parent);
    object->GetTransform()->SetPosition(position);
    return object;
}

// The default object is evaluated anew at each call, so cubes added without an object sit on
// separate scene objects at the origin. The materials are shared handles, which lets tests compare
// them by identity.
template <class Kind = MeshRenderer>
Ref<Kind> AddCube(const List<Ref<Material>>& materials, const Ref<SceneObject>& object = Place()) {
    const Ref<Kind> renderer = object->AddComponent<Kind>();
    renderer->mesh = Mesh::Cube();
    renderer->materials = materials;
    return renderer;
}

Ref<Material> Lit() { return Material::Create(ShaderNames::kLit); }

// The camp has to be in loadMapInfo before the broadcast, since listeners run inside it: the camp
// test checks materials straight afterwards, without running a frame.
void EnterCamp(int32_t camp) {
    LevelManager::Instance().loadMapInfo = New<MapSettingInfo>();
    LevelManager::Instance().loadMapInfo->nCampId = camp;
    Messenger<std::string, eLevelLoadState>::Broadcast(MessengerKeyDefine::Key_LevelLoadState, "Village",
                                                       eLevelLoadState::SceneLoaded);
}

// Store first, then announce: a listener that reads the setting on the broadcast would otherwise
// act on the old tier.
void SetTier(int32_t tier) {
    SettingManager::Instance().cullingMaskLayer = tier;
    Messenger<>::Broadcast(MessengerKeyDefine::Key_GameQuilityChange);
}

class Scenery : public AssetTest {
protected:
    void SetUp() override {
        AssetTest::SetUp();
        ShaderManager::Instance().LoadShaderBundle();
        // Loading the bundle finishes over several frames. The fade tests swap in this shader, so
        // no test may start before it can be found.
        ASSERT_TRUE(RunUntil([] { return static_cast<bool>(ShaderManager::Instance().Find("Lit/ColorFade")); }));
        camera = Place({0, 0, -10})->AddComponent<Camera>();
        camera->Owner()->SetTag(std::string(Camera::kMainTag));
    }

    // The camera stands at z = -10 and faces the cubes at the origin. Turning it by 180 degrees
    // puts them behind it without changing their distance.
    void LookAway(bool away) { camera->GetTransform()->SetEulerAngles({0, away ? 180 : 0, 0}); }

    // The fade sits on a cube of its own and controls the given renderer from there, so the detail
    // can be deactivated without switching off the component that has to bring it back.
    static Ref<SceneObjectFade> AddFade(const Ref<MeshRenderer>& detail) {
        const Ref<SceneObjectFade> fade = AddCube({})->Owner()->AddComponent<SceneObjectFade>();
        fade->FadeRenderers = {detail};
        return fade;
    }

    Ref<Camera> camera;
};

TEST_F(Scenery, OneShotSettersLeaveAnEditAlone) {
    using Tool = MaterialPropertyTool;
    const Ref<MeshRenderer> edited = AddCube({});
    const Ref<MeshRenderer> other = AddCube({});
    // This value is there before the edit begins, so the edit has to read it in and write it back
    // together with its own change.
    Tool::SetFloat(edited, "_Old", 3);
    Tool::StartEdit(edited);
    Tool::SetFloat("_New", 1);
    // Index -1 addresses the block of the whole renderer. That is why the value turns up in
    // GetPropertyBlock() below while the block of slot 0 stays empty.
    Tool::SetFloat(other, "_Whole", 2, -1);
    // Writes to the very renderer under edit. StopEdit must merge with this value and not
    // overwrite it with the state read at StartEdit.
    Tool::SetFloat(edited, "_Meanwhile", 4);
    Tool::StopEdit();

    const PropertyBlock& block = edited->GetPropertyBlock(0);
    EXPECT_EQ(std::tuple(block.GetFloat("_Old"), block.GetFloat("_New"), block.GetFloat("_Meanwhile")),
              std::tuple(3, 1, 4));
    EXPECT_FALSE(block.Has("_Whole"));
    EXPECT_EQ(other->GetPropertyBlock().GetFloat("_Whole"), 2);
    EXPECT_TRUE(other->GetPropertyBlock(0).IsEmpty());
    // Once an edit with changes is written back, the tool's working block is empty, so a value
    // read through it is 0 although the renderer still holds 3.
    EXPECT_EQ(Tool::GetFloat("_Old"), 0);

    // An edit that changes nothing keeps what it read.
    Tool::StartEdit(edited);
    Tool::StopEdit();
    EXPECT_EQ(Tool::GetFloat("_Old"), 3);
    // Without an index the clear leaves the block of the whole renderer alone, so "_Whole"
    // survives.
    Tool::ClearPropertyBlock(other);
    EXPECT_FALSE(other->GetPropertyBlock().IsEmpty());
}

TEST_F(Scenery, MaterialsFollowTheCampOfEachMap) {
    const Ref<Material> own = Lit(), wei = Lit(), shu = Lit();
    const Ref<SceneObject> root = Place();
    const Ref<MeshRenderer> plain = AddCube({own, own}, Place({}, root));
    const Ref<SkinnedRenderer> skinned = AddCube<SkinnedRenderer>({own, own}, Place({}, root));
    // A mesh of its own with one more submesh makes the two renderers differ: both list two
    // materials, but the plain cube has a submesh for the first alone. The spare second slot of
    // the plain renderer therefore keeps its material, while both slots of the skinned one are
    // replaced.
    skinned->mesh = New<Mesh>(Mesh::Cube()->Data());
    skinned->mesh->Edit().subMeshes.emplace_back();
    const Ref<MapLightData> data = New<MapLightData>();
    data->MaterialReplaceArray = {{Camp::None, {{own, own}}}, {Camp::Wei, {{own, wei}}}, {Camp::Shu, {{own, shu}}}};
    // The record is built from the renderer it belongs to. The index is changed afterwards, so
    // finding 2 on the renderer proves that the stored value was applied.
    MapLightData::LightData baked(plain);
    baked.LightMapIndex = 2;
    data->SceneObjLightDatas = {{{baked}}};

    // The map is entered before the data is attached, so the data has to apply itself on
    // attachment as well as on later broadcasts.
    EnterCamp(1);
    root->Attach(data);
    EXPECT_EQ(plain->lightMapIndex, 2);
    // The table names own as the source throughout, yet going from camp 1 to camp 2 must turn wei
    // into shu, so replacement starts from the original materials and not from those on show. Camp
    // 0 brings own back. Camp -1 has no entry, and the materials of the camp before it stay.
    for (const auto& [camp, shown] : {std::pair(1, wei), {2, shu}, {0, own}, {2, shu}, {-1, shu}}) {
        EnterCamp(camp);
        EXPECT_THAT(plain->materials, ElementsAre(shown, own)) << camp;
        EXPECT_THAT(skinned->materials, ElementsAre(shown, shown)) << camp;
    }
}

TEST_F(Scenery, TheLightGoesBackToWhatItWas) {
    const Ref<SceneLightHolder> holder = Place()->AddComponent<SceneLightHolder>();
    const Ref<Light> light = holder->Light = Place()->AddComponent<Light>();
    EXPECT_EQ(SceneLightHolder::Instance(), holder);
    // The negative intensity is ignored, which leaves 3 in place. The reset then gives 2, the
    // value before the 3.
    for (const float intensity : {2.0f, 3.0f, -1.0f}) holder->SetLightIntensity(intensity);
    EXPECT_EQ(light->intensity, 3);
    holder->ResetLightIntensity();
    EXPECT_EQ(light->intensity, 2);

    // A reset with no colour change behind it must not disturb the tween that follows.
    holder->ResetLightColor();
    holder->TweenToColor(Color::Black(), 0, 1);
    RunSeconds(1.2);
    EXPECT_EQ(light->color, Color::Black());
    holder->ResetLightColor();
    RunSeconds(0.5);
    // The way back to white takes about a second: half of it brings red from 0 to about 0.5, and
    // after 1.1 seconds the colour is exact and the tween component has gone from the light.
    EXPECT_NEAR(light->color.r, 0.5, 0.05);
    RunSeconds(0.6);
    EXPECT_EQ(light->color, Color::White());
    EXPECT_FALSE(light->GetComponent<TweenColor>());

    light->Owner()->AddComponent<LightFollow>()->offset = {30, 45, 0};
    camera->GetTransform()->SetEulerAngles({10, 90, 0});
    RunFrames();
    // Only the camera's yaw is added to the offset: 90 + 45 = 135. The pitch stays at the offset's
    // 30, whatever the camera's 10.
    EXPECT_THAT(light->GetTransform()->EulerAngles(), IsNear(Vector3(30, 135, 0), 0.01));

    // Adding a second holder is reported in the log. Once that one is destroyed, Instance() is
    // empty even though the first holder still exists.
    DestroyNow(Place()->AddComponent<SceneLightHolder>());
    EXPECT_THAT(log.Take(), ElementsAre("There can only be one SceneLightHolder in the scene"));
    EXPECT_FALSE(SceneLightHolder::Instance());
}

TEST_F(Scenery, DetailFadesWithTheViewButNotNearTheCamera) {
    const Ref<Material> own = Lit();
    const Ref<MeshRenderer> detail = AddCube({own});
    const Ref<SceneObjectFade> fade = AddFade(detail);
    fade->Owner()->AddComponent<ChangeGObjLayerByLod>()->RenderObjs = {detail->Owner()};
    LookAway(true);
    RunFrames();
    EXPECT_FALSE(detail->Owner()->Active());

    LookAway(false);
    // Five frames leave the fade at about 0.2, so the view turns away below while it is still
    // under way.
    RunFrames(5);
    EXPECT_EQ(detail->SharedMaterial()->shader->Name(), "Lit/ColorFade");
    EXPECT_NEAR(detail->GetPropertyBlock(0).GetFloat("_Fade"), 0.2, 0.001);
    EXPECT_EQ(detail->Owner()->Layer(), TagsLayers::SceneWaterReflection);
    LookAway(true);
    RunFrames();
    EXPECT_EQ(fade->FadeState(), FadeState::WaitToCheck);
    EXPECT_EQ(detail->Owner()->Layer(), TagsLayers::Scene);
    // Ten units from the camera, an unseen detail is not faded out: it gets its own material back
    // and waits in CheckFadeOut, from which a glance returns it to Idle.
    RunSeconds(2);
    EXPECT_EQ(std::pair(fade->FadeState(), detail->SharedMaterial()), std::pair(FadeState::CheckFadeOut, own));
    LookAway(false);
    RunFrames();
    EXPECT_EQ(fade->FadeState(), FadeState::Idle);

    // The camera still faces along +z, so from z = 101 the cubes are behind it and 101 away. Out
    // of view and this far off, the detail does fade out and ends inactive.
    camera->GetTransform()->SetPosition({0, 0, 101});
    RunFrames(10);
    EXPECT_EQ(fade->FadeState(), FadeState::FadeOut);
    EXPECT_NE(detail->SharedMaterial(), own);
    RunSeconds(0.5);
    EXPECT_EQ(std::pair(fade->FadeState(), detail->Owner()->Active()), std::pair(FadeState::None, false));
}

TEST_F(Scenery, AFadeCopyLastsUntilItsLastUserGoes) {
    const Ref<Material> own = Lit(), unlit = Material::Create(ShaderNames::kUnlit);
    // Both renderers use the same material, so both fades must share one faded copy of it. The
    // unlit material in the first slot has to stay as it is.
    const Ref<MeshRenderer> first = AddCube({own}), second = AddCube({unlit, own});
    const Ref<SceneObjectFade> firstFade = AddFade(first), secondFade = AddFade(second);
    secondFade->EnableSubMeshFade = true;
    RunFrames(2);
    const Ref<Material> copy = first->SharedMaterial();
    EXPECT_NE(copy, own);
    EXPECT_THAT(second->materials, ElementsAre(unlit, copy));
    EXPECT_TRUE(second->GetPropertyBlock().Has("_Fade"));

    DestroyNow(firstFade);
    EXPECT_TRUE(copy);
    DestroyNow(secondFade);
    // The handle is still held here but tests false, because the material it refers to was
    // destroyed with its last user. Destroying the first fade must not do that while the second
    // still draws with the copy.
    EXPECT_FALSE(copy);
    EXPECT_THAT(second->materials, ElementsAre(unlit, own));
}

TEST_F(Scenery, ShadowsFollowTheQualityTier) {
    const Ref<SceneObject> root = Place({0, 2, 0});
    const Ref<Renderer> plain = AddCube({Lit()}, Place({}, root));
    const Ref<Renderer> skinned = AddCube<SkinnedRenderer>({Lit()}, Place({}, root));
    const Ref<SceneObjShadow> shadow = root->AddComponent<SceneObjShadow>();
    // Tier 19 gives no shadow, 20 a plate, and 21 an extra material on the skinned renderer but
    // none on the plain one. The repeated 21 checks that the material is not added twice, and the
    // return from 20 to 21 that the plate goes. Ending on 21 leaves a material for the checks
    // below to inspect and remove.
    for (const auto& [tier, materials, hasPlate] :
         {std::tuple(19, 1, false), {21, 2, false}, {21, 2, false}, {20, 1, true}, {21, 2, false}}) {
        SetTier(tier);
        RunFrames();
        EXPECT_EQ(std::pair(skinned->materials.Count(), plain->materials.Count()), std::pair(materials, 1)) << tier;
        EXPECT_EQ(static_cast<bool>(root->FindDescendant("Plate", Hidden::Skip)), hasPlate) << tier;
    }
    // The plane faces up, and its last component is the root's height of 2 plus 0.1.
    EXPECT_EQ(skinned->materials.Last()->GetVector("_ShadowPlane"), Vector4(0, 1, 0, 2.1f));
    DestroyNow(shadow);
    EXPECT_EQ(skinned->materials.Count(), 1);
}

TEST_F(Scenery, AListLoadsAFewAtATimeAndAnnouncesEach) {
    const Ref<SceneObject> site = Place();
    const Ref<SceneObjectLoadOpt> loader = New<SceneObjectLoadOpt>();
    for (int32_t entry = 0; entry < 5; ++entry)
        loader->LoadDatas.Add({.parent = site->GetTransform(), .abName = "sceneobjs/stall", .resName = "Stall"});
    std::vector<std::string> announced;
    // Listens before the loader is attached, as loading starts with the attachment and an early
    // announcement would be missed.
    Messenger<std::string, std::string>::AddListener(
        MessengerKeyDefine::Key_SceneObjLoad,
        [&](const std::string& bundle, const std::string& asset) { announced.push_back(bundle + ":" + asset); });
    Place()->Attach(loader);
    // The third entry has been requested right after attachment and the fourth has not, so the
    // rest of the list waits its turn.
    EXPECT_TRUE(loader->LoadDatas[2].assetHolder);
    EXPECT_FALSE(loader->LoadDatas[3].assetHolder);
    ASSERT_TRUE(RunUntil([&] { return site->Children().Count() == 5; }));
    EXPECT_EQ(announced, std::vector<std::string>(5, "sceneobjs/stall:Stall"));
    DestroyNow(loader);
    RunFrames();
    EXPECT_TRUE(site->Children().IsEmpty());
}

TEST_F(Scenery, FootprintsSkipARepeatedFootAndKeepToTheirDelays) {
    const auto addSystem = [](const Ref<SceneObject>& parent, float delay) {
        const Ref<ParticleSystem> system = New<ParticleSystem>();
        system->playOnActivate = false;
        system->startDelay = delay;
        // Particles outlive the roughly 1.5 seconds of this test, so the counts are totals of what
        // was emitted and can only grow.
        system->startLifetime = {9};
        Place({}, parent)->Attach(system);
        return system;
    };
    const Ref<ParticleSystem> atOnce = addSystem(nullptr, 0);
    // The later system is added first, so that sibling order differs from delay order. A footprint
    // that played its systems in sibling order would fail the counts.
    const Ref<ParticleSystem> late = addSystem(atOnce->Owner(), 0.5f), soon = addSystem(atOnce->Owner(), 0.1f);
    atOnce->bursts = {{.count = 3}};
    const auto counts = [&] {
        return std::tuple(atOnce->ParticleCount(), soon->ParticleCount(), late->ParticleCount());
    };
    const Ref<Footprint> footprint = Place()->AddComponent<FootprintDelay>();
    footprint->FootParticle = atOnce;
    footprint->FootTrans = {Place()->GetTransform(), Place()->GetTransform(), nullptr};
    RunFrames();

    // Of these five calls one prints: the second 0 repeats the foot, 2 has a null transform, and 3
    // and -1 lie outside the list of three. Hence a single burst of 3.
    for (const int32_t foot : {0, 0, 2, 3, -1}) footprint->PrintFoot(foot);
    EXPECT_EQ(counts(), std::tuple(3, 0, 0));
    RunSeconds(0.12);
    EXPECT_EQ(counts(), std::tuple(3, 1, 0));
    RunSeconds(0.4);
    EXPECT_EQ(counts(), std::tuple(3, 1, 1));

    footprint->PrintFoot(1);
    // Disabling drops the prints still waiting for their delay. The system without delay has
    // already emitted its second burst, 3 + 3 = 6, while the other two stay at 1.
    footprint->SetEnabled(false);
    footprint->SetEnabled(true);
    RunSeconds(1);
    EXPECT_EQ(counts(), std::tuple(6, 1, 1));
}

/// Decorations along the x axis at z = 36, shown within 3 of the own player and hidden beyond 6.
class Decorations : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        // With the middle tier in force, an entry that asks for HighLayer stays unloaded.
        SetTier(SettingManager::MiddleLayer);
        own = world->AddOwnPlayer();
        loader->CheckSqrDistance = 1;
    }

    // The last two numbers are squared distances, 3 * 3 and 6 * 6. The site hangs at height 50
    // while the player stands at 0, so it would never come into range if height counted.
    Ref<SceneObject> Plan(float x, std::string bundle = "sceneobjs/stall", std::string asset = "Stall") {
        const Ref<SceneObject> site = Place({x, 50, kSquare.y}, root);
        loader->LoadDatas.Add({site->GetTransform(), std::move(bundle), std::move(asset), 9, 36});
        return site;
    }

    void StandAt(float x, double seconds) {
        own->SetPosition(Vector3(x, 0, kSquare.y));
        RunSeconds(seconds);
    }

    // The search passes over inactive children, so a loaded but hidden decoration counts as not
    // shown although it is still a child of the site.
    static bool IsShown(const Ref<SceneObject>& site) {
        return static_cast<bool>(site->GetComponentInChildren<Renderer>());
    }
    // The site must be shown when this is called, since the renderer found is used without a
    // check.
    static float FadeOf(const Ref<SceneObject>& site) {
        return site->GetComponentInChildren<Renderer>()->GetPropertyBlock().GetFloat("_Fade");
    }
    bool BecomesShown(const Ref<SceneObject>& site) {
        return RunUntil([&] { return IsShown(site); });
    }

    Ref<Npc> own;
    // Declared before the loader, which is added to it during initialisation. As a prototype it
    // stays out of the scene, so entries and options can be filled in before the loader starts.
    Ref<SceneObject> root = SceneObject::CreatePrototype("Decorations");
    Ref<AutoLoadObjectByPosition> loader = root->AddComponent<AutoLoadObjectByPosition>();

    // Call it after the plans and options are in place: from here on the loader runs.
    void Open() { root->MoveToScene(Scene::Active()); }
};

TEST_F(Decorations, GoByDistanceOnTheGroundAndByQuality) {
    const Ref<SceneObject> stall = Plan(40), pooled = Plan(40, "effects/footprints/prints", "Prints"), fine = Plan(40);
    loader->LoadDatas.Last().quality = SettingManager::HighLayer;
    loader->AutoAddShadow = true;
    Open();
    ASSERT_TRUE(BecomesShown(stall) && BecomesShown(pooled));
    EXPECT_TRUE(pooled->GetComponentInChildren<SceneObjShadow>());
    EXPECT_EQ(stall->Find("Stall/combinemesh_Stall_0")->Layer(), TagsLayers::Scene);
    EXPECT_FALSE(stall->Find("Stall/Counter")->Active());

    // At 5 away the sites are past the showing distance of 3 but inside the hiding distance of 6,
    // so what is shown stays. At 7 it goes.
    StandAt(45, 1);
    EXPECT_EQ(std::tuple(IsShown(stall), IsShown(pooled), IsShown(fine)), std::tuple(true, true, false));
    StandAt(47, 1);
    EXPECT_FALSE(IsShown(stall));
    // The two ways of hiding differ: the stall remains as an inactive child, while the pooled
    // instance has left its site for the pool.
    EXPECT_EQ(std::pair(stall->Children().Count(), pooled->Children().Count()), std::pair(1, 0));

    // The pool outlives a scene that goes with one of its instances.
    StandAt(40, 1);
    ASSERT_TRUE(IsShown(pooled));
    DestroyNow(root);
    bool isServed = false;
    InstancePool::Instance().Request("effects/footprints/prints", "Prints", [&](const Ref<InstanceHolder>& holder) {
        isServed = static_cast<bool>(holder->RequestObj);
    });
    EXPECT_TRUE(RunUntil([&] { return isServed; }));
}

TEST_F(Decorations, AFadeThatEndsEarlyDoesNotEndAnOlderOne) {
    const Ref<SceneObject> west = Plan(36), east = Plan(44);
    Open();
    StandAt(44, 0);
    ASSERT_TRUE(BecomesShown(east));
    StandAt(36, 1);
    // The one spot that keeps both: 5.5 from west, which is still inside 6, and 2.5 from east,
    // which is inside 3.
    StandAt(41.5f, 1);
    ASSERT_EQ(std::pair(FadeOf(west), FadeOf(east)), std::pair(1.0f, 1.0f));

    // At 43 west is 7 away and starts to fade out. At 29 west is again 7 away and goes on fading,
    // while east, 15 away, starts too. Back at 43 east has little to regain and finishes first,
    // and that finish must not stop the older fade of west.
    StandAt(43, 0.04);
    StandAt(29, 0.04);
    StandAt(43, 1);
    EXPECT_FALSE(IsShown(west));
    EXPECT_EQ(FadeOf(east), 1);
}

TEST_F(Decorations, AFadeThatTurnsBackKeepsItsPace) {
    const Ref<SceneObject> stall = Plan(40);
    Open();
    StandAt(40, 0);
    ASSERT_TRUE(BecomesShown(stall));
    StandAt(40, 1);
    StandAt(47, 0.2);
    const float reached = FadeOf(stall);
    // A full fade takes half a second, so 0.2 seconds take it from 1 to 0.6. Turning back for 0.1
    // seconds adds 0.2 from there, with no jump and no fresh start.
    EXPECT_NEAR(reached, 0.6, 0.07);
    StandAt(40, 0.1);
    EXPECT_NEAR(FadeOf(stall), reached + 0.2f, 0.04);
}

TEST_F(Decorations, ALoadThatArrivesLateIsHidden) {
    const Ref<SceneObject> stall = Plan(40);
    Open();
    // Holds the load back, so the player can ask for the stall at 40 and be out of range at 47
    // before it arrives.
    AssetLoadTool::Instance().SetEnabled(false);
    StandAt(40, 0.1);
    StandAt(47, 1);
    AssetLoadTool::Instance().SetEnabled(true);
    ASSERT_TRUE(RunUntil([&] { return !stall->Children().IsEmpty(); }));
    EXPECT_FALSE(IsShown(stall));
    StandAt(40, 1);
    EXPECT_EQ(FadeOf(stall), 1);
}

TEST_F(Decorations, GoWithTheirCampAndComeBackWithIt) {
    const Ref<SceneObject> stall = Plan(40);
    loader->CampType = Camp::Shu;
    Open();
    ASSERT_TRUE(BecomesShown(stall));
    const auto announce = [&](int32_t camp) {
        EnterCamp(camp);
        // Uses the npc the player has after the broadcast and adds one if there is none, as the
        // loader measures distances from the own player.
        own = Player::me()->npc ? Player::me()->npc : world->AddOwnPlayer();
    };
    announce(1);
    RunSeconds(1);
    // A change of camp empties the site, unlike distance, which merely hides the stall.
    EXPECT_TRUE(stall->Children().IsEmpty());
    announce(2);
    EXPECT_TRUE(BecomesShown(stall));
}

}  // namespace
