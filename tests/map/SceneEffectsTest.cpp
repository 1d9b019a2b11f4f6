/*
 * Renders small scenes offscreen and reads single pixels to check baked light, batching, stencils,
 * mirrors, fog, flares, picture effects and shadows. Most tests place flat unit squares of one
 * colour before a black background, so a pixel tells which object or effect reached that point.
 * Effects that run over time are stepped with simulated seconds, and a few are judged by material
 * values or messages instead of pixels. Shared settings, such as fog and quality, are set by the
 * tests that depend on them.
 */
#include "assets/ShaderManager.h"
#include "core/MessengerKeyDefine.h"
#include "core/sdk/NtModule.h"
#include "core/settings/PlayerSettings.h"
#include "engine/physics/Collider.h"
#include "engine/render/lighting/LightMaps.h"
#include "engine/render/renderers/SkinnedRenderer.h"
#include "engine/render/renderers/StaticBatch.h"
#include "map/camera/RadialBlurEffectEx.h"
#include "map/camera/WaterWaveEffect.h"
#include "map/effects/AutoAdjustSceenBrightness.h"
#include "map/effects/FixFullScreenParticles.h"
#include "map/effects/Floating.h"
#include "map/effects/GreyScreen.h"
#include "map/effects/HighlightFlashControl.h"
#include "map/effects/LensFlareHelp.h"
#include "map/effects/PlanarReflection.h"
#include "map/effects/PlayerShadow.h"
#include "map/scenery/MapLightData.h"
#include "map/scenery/ObstructlStencil.h"
#include "map/windows/UICameraFog.h"
#include "support/engine/Near.h"
#include "support/game/AssetLayers.h"
#include "ui/ScreenInfo.h"
#include "ui/UIManager.h"

namespace {

using testing::ElementsAre;

constexpr Vector3 kBlack{0, 0, 0};
constexpr Vector3 kRed{1, 0, 0};
constexpr Vector3 kGreen{0, 1, 0};
constexpr Vector3 kBlue{0, 0, 1};

auto LooksLike(Vector3 color) { return IsNear(color, 0.05); }

/// A black screen, seen in perspective from z = -5.
class SceneEffects : public WithAssets<EngineTest> {
protected:
    // The size is chosen before SetUp runs. Taps are given in these pixels, so changing it changes
    // what they mean.
    SceneEffects() {
        options.width = 256;
        options.height = 128;
    }

    void SetUp() override {
        WithAssets::SetUp();
        camera = Add<Camera>({0, 0, -5});
        camera->backgroundColor = Color::Black();
    }

    // The object is parented and placed before the component is added, so a component that reads
    // its position at once finds the right one.
    template <class T>
    static Ref<T> Add(Vector3 position = {}, const Ref<SceneObject>& parent = nullptr) {
        const Ref<SceneObject> object = SceneObject::Create("Object", parent);
        object->GetTransform()->SetPosition(position);
        return object->AddComponent<T>();
    }

    // Makes a new material on each call. Squares that are to be batched together have to share one
    // result.
    static Ref<Material> Tinted(Vector3 color, std::string_view shader = ShaderNames::kUnlit) {
        const Ref<Material> material = Material::Create(shader);
        material->SetMainColor({color.r, color.g, color.b});
        return material;
    }

    static Ref<MeshRenderer> AddSquare(const Ref<Material>& material, Vector3 position = {},
                                       const Ref<SceneObject>& parent = nullptr) {
        const Ref<MeshRenderer> renderer = Add<MeshRenderer>(position, parent);
        renderer->mesh = Mesh::Quad();
        renderer->materials = {material};
        return renderer;
    }

    // Finds the pixel through the test's own camera, so moving that camera moves the probe as
    // well. A new picture is captured on each call, which lets a test change the scene and ask
    // again.
    Vector3 ColorAt(Vector3 world = {}) const {
        const glm::ivec3 point(camera->WorldToScreenPoint(world));
        return Graphics::CaptureScreen()->GetPixel(point.x, point.y).ToVector();
    }

    Ref<Camera> camera;
};

TEST_F(SceneEffects, BakedLightSurvivesBatchingAndMerging) {
    const Ref<Texture> map = New<Texture>(2, 2);
    // Without blending between texels, the red and green halves stay pure up to their border.
    map->filter = TextureFilter::Nearest;
    // Half-bright texels are expected as full red and green on the screen, since the baked shader
    // doubles the light.
    map->Fill({0, 0, 1, 2}, {0.5f, 0, 0});
    map->Fill({1, 0, 1, 2}, {0, 0.5f, 0});
    // Slot 0 is left empty, so index 1 has to be respected for any light to show.
    Add<LightMaps>()->textures = {nullptr, map};
    const Ref<Material> baked = Material::Create("Lit/Baked");
    const Ref<SceneObject> root = SceneObject::Create("Root");
    List<MapLightData::LightData> lights;
    for (const float side : {0.0f, 1.0f}) {
        MapLightData::LightData& light = lights.Add(MapLightData::LightData(AddSquare(baked, {1 + side, 0, 0}, root)));
        light.LightMapIndex = 1;
        // Each square covers half the map's width: the first u from 0 to 0.5, the second from 0.5
        // to 1.
        light.LightmapScaleOffset = {0.5f, 1, side / 2, 0};
    }
    // The draw calls are counted after the colours are read, so that the count belongs to a drawn
    // picture.
    const auto expectLitIn = [&](int32_t drawCalls) {
        EXPECT_THAT(ColorAt({1, 0, 0}), LooksLike(kRed));
        EXPECT_THAT(ColorAt({2, 0, 0}), LooksLike(kGreen));
        EXPECT_EQ(Graphics::Statistics().drawCalls, drawCalls);
    };
    MapLightData::SetLightMapDataAndMaterial(lights);
    expectLitIn(2);
    StaticBatch::Combine(root);
    expectLitIn(1);

    const Ref<SceneObject> whole = SceneObject::Create("Whole");
    // The merged mesh takes the place of the two squares: the count stays at one call, and the
    // light offsets must now be part of the mesh.
    MapLightData::CombineMesh(lights, whole);
    RunFrames();
    expectLitIn(1);
    EXPECT_EQ(whole->GetComponent<MeshRenderer>()->mesh->Name(), "combinemesh_Whole");
}

TEST_F(SceneEffects, WhatChangesLeavesItsBatch) {
    const Ref<SceneObject> root = SceneObject::Create("Root");
    const Ref<Material> red = Tinted(kRed);
    List<Ref<MeshRenderer>> squares;
    for (const float x : {0.0f, 1.0f, 2.0f, 3.0f}) squares.Add(AddSquare(red, {x, 0, 0}, root));
    // The squares get their shared parent's batch first and are changed afterwards, each in its
    // own way: hidden, recoloured, moved. The fourth is left alone to show that the rest of the
    // batch survives.
    root->AddComponent<MapLightData>();
    squares[0]->Owner()->SetActive(false);
    squares[1]->SetSharedMaterial(Tinted(kBlue));
    squares[2]->GetTransform()->SetPosition({-2, 0, 0});
    RunFrames();
    // x = 2 is black because the square there has moved to -2; a stale batch would still show it
    // at the old place.
    for (const auto& [x, color] : {std::pair(0, kBlack), {1, kBlue}, {2, kBlack}, {-2, kRed}, {3, kRed}})
        EXPECT_THAT(ColorAt({x, 0, 0}), LooksLike(color)) << x;
}

TEST_F(SceneEffects, AModelShowsThroughAnObstacle) {
    ShaderManager::Instance().LoadShaderBundle();
    // The bundle loads in the background, so the stencil components have to wait until their
    // shader can be found.
    ASSERT_TRUE(RunUntil([] { return static_cast<bool>(ShaderManager::Instance().Find("Unlit/ModelStencil")); }));
    const Ref<MeshRenderer> wall = AddSquare(Tinted(kRed), {0, 0, -3});
    const Ref<ObstructlStencil> stencil = wall->Owner()->AddComponent<ObstructlStencil>();
    stencil->StencilColor = {0, 0, 1};
    // The model only marks its pixels. The wall, which is nearer to the camera, is blue where it
    // covers marked pixels and red elsewhere.
    AddSquare(Tinted(kGreen))->Owner()->AddComponent<ObstructlStencil>()->StencilType =
        ObstructlStencil::eStencilType::OnlyWriteStencil;
    RunFrames();
    EXPECT_THAT(ColorAt(), LooksLike(kBlue));
    // The line of sight to x = 0.9 crosses the wall at 0.9 * 2 / 5 = 0.36, within its half width
    // of 0.5, but passes the model, which ends at 0.5.
    EXPECT_THAT(ColorAt({0.9f, 0, 0}), LooksLike(kRed));

    // Switching the component off and on must leave exactly two materials, whether its extra one
    // is still there or was removed in the meantime.
    for (const int32_t kept : {2, 1}) {
        wall->materials.Resize(kept);
        stencil->SetEnabled(false);
        stencil->SetEnabled(true);
        EXPECT_EQ(wall->materials.Count(), 2);
    }
}

TEST_F(SceneEffects, WaterMirrorsOnlyAtItsQuality) {
    AddSquare(Tinted(kRed), {2, 0, 1});
    const Ref<PlanarReflection> water = Add<PlanarReflection>({0, -1, 0});
    water->reflectionMaterial = Tinted(kBlue, "Unlit/Mirror");
    water->reflectionMaterial->SetFloat("_Reflectivity", 1);
    const Ref<MeshRenderer> surface = water->Owner()->AddComponent<MeshRenderer>();
    // The quad is laid flat and enlarged inside the mesh, so the water object itself stays
    // unrotated and unscaled.
    const Mesh::Piece flat{Mesh::Quad(), ComposeMatrix({}, FromEuler({90, 0, 0}), Vector3(8))};
    surface->mesh = Mesh::Combine({&flat, 1});
    surface->materials = {water->reflectionMaterial};
    PlayerSettings::Instance().cullingMaskLayer = PlayerSettings::HighLayer;
    RunFrames();
    // The water lies at y = -1, so the red square at (2, 0, 1) is mirrored to (2, -2, 1). On the
    // other side there is nothing to mirror.
    EXPECT_THAT(ColorAt({2, -2, 1}), LooksLike(kRed));
    EXPECT_THAT(ColorAt({-2, -2, 1}), LooksLike(kBlack));

    PlayerSettings::Instance().cullingMaskLayer = PlayerSettings::MiddleLayer;
    // The message alone must switch the mirror off; no frames are run before the next look.
    Messenger<>::Broadcast(MessengerKeyDefine::Key_GameQuilityChange);
    EXPECT_THAT(ColorAt({2, -2, 1}), LooksLike(kBlack));
}

TEST_F(SceneEffects, AWindowsCameraSeesNoFogAndPutsTheSettingBack) {
    AddSquare(Tinted(kRed));
    // The fog is complete from distance 1 on, and the square is 5 away, so red can show only if
    // the fog is off while this camera draws.
    RenderSettings::Current() = {.fogStart = 0, .fogEnd = 1};
    camera->Owner()->AddComponent<UICameraFog>();
    // Both starting values are tried, as an effect that simply turned fog on afterwards would pass
    // with one of them.
    for (const bool fog : {true, false}) {
        RenderSettings::Current().fog = fog;
        EXPECT_THAT(ColorAt(), LooksLike(kRed));
        EXPECT_EQ(RenderSettings::Current().fog, fog);
    }
}

TEST_F(SceneEffects, AnOutlineFlashesUnlessItsObjectIsHiddenTooSoon) {
    // The square ends at 0.5, so this point lies just outside it, where only the outline can give
    // colour.
    const Vector3 edge{0.57f, 0, 0};
    camera->Owner()->AddComponent<OutlineEffect>();
    const Ref<SceneObject> object = AddSquare(Tinted(kRed))->Owner();
    const Ref<Component> control = object->AddComponent<HighlightFlashControl>();
    RunSeconds(0.1);
    // Disabled after 0.1 seconds, before the flash has begun; the wait that follows shows that it
    // doesn't start later either.
    control->SetEnabled(false);
    RunSeconds(0.4);
    EXPECT_THAT(ColorAt(edge), LooksLike(kBlack));

    control->SetEnabled(true);
    RunSeconds(0.3);
    const Vector3 first = ColorAt(edge);
    RunSeconds(0.25);
    // The two looks are 0.25 seconds apart and catch different colours of the flash. Adding them,
    // as blue (0, 0, 1) and cyan (0, 1, 1) give (0, 1, 2), makes it unimportant which comes first.
    EXPECT_THAT(first + ColorAt(edge), IsNear(Vector3(0, 1, 2), 0.15));
    EXPECT_THAT(ColorAt(), LooksLike(kRed));
}

TEST_F(SceneEffects, FlaresMoveToTheMainCameraAndHideBehindColliders) {
    const Ref<LensFlare> flare = Add<LensFlare>({2, 1, 0});
    // A place of -1 puts the spot opposite the light through the middle of the picture: for a
    // light at (2, 1) it shows at (-2, -1).
    flare->spots = {{.place = -1, .size = 0.3f, .color = {0, 1, 0}}};
    const Ref<FlareBatch> batch = Add<FlareBatch>();
    batch->flares = {flare};
    batch->gameCamera = Add<Camera>();
    batch->gameCamera->SetEnabled(false);
    batch->flareCamera = Add<Camera>({0, 100, 0});
    batch->flareCamera->orthographic = true;
    batch->flareCamera->clearMode = ClearMode::Depth;
    Add<LensFlareHelp>()->flareBatch = batch;
    RunFrames();
    // No camera has the main tag yet, so there is nothing to attach the flares to and their camera
    // stays off.
    EXPECT_FALSE(batch->flareCamera->Enabled());

    camera->Owner()->SetTag(std::string(Camera::kMainTag));
    RunFrames();
    EXPECT_THAT(ColorAt({-2, -1, 0}), LooksLike(kGreen));
    // Halfway between the camera at (0, 0, -5) and the light at (2, 1, 0), so it blocks the line
    // of sight but not the spot itself.
    Add<BoxCollider>({1, 0.5f, -2.5f});
    EXPECT_THAT(ColorAt({-2, -1, 0}), LooksLike(kBlack));
}

TEST_F(SceneEffects, EffectsWithoutAMaterialPassThePictureThrough) {
    AddSquare(Tinted(kRed));
    // It makes its material only when it starts.
    const Ref<GreyScreen> grey = camera->Owner()->AddComponent<GreyScreen>();
    camera->Owner()->AddComponent<RadialBlurEffectEx>();
    // Announced before the broken shader is decoded, which is when the error is logged.
    ExpectError("does not compile");
    camera->Owner()->AddComponent<WaterWaveEffect>()->shader = Shader::Decode("@shader Broken\nnonsense");
    // Three effects sit on the camera, none with a usable material so far, and the red must still
    // come through all of them.
    EXPECT_THAT(ColorAt(), LooksLike(kRed));

    RunSeconds(0.76);
    EXPECT_NEAR(grey->Greyness(), 0.5, 0.02);
    // The effect isn't gone at once: its greyness goes on rising, by 0.3 in the next 0.3 seconds.
    grey->Destroy();
    RunSeconds(0.3);
    EXPECT_NEAR(grey->Greyness(), 0.8, 0.02);
    grey->ReStart();
    RunSeconds(2);
    // Fully grey, pure red turns into its share of brightness, about 0.3 in each channel.
    EXPECT_THAT(ColorAt(), LooksLike(Vector3(0.3f)));
}

TEST_F(SceneEffects, AWaveSpreadsFromTheLastPress) {
    const Ref<WaterWaveEffect> wave = camera->Owner()->AddComponent<WaterWaveEffect>();
    RunSeconds(3);
    // On a screen of 256 by 128 this is 0.75 of the width and the full height, which is the start
    // position expected below.
    Tap({192, 128});
    RunSeconds(1);
    Graphics::DrawFrame();
    EXPECT_EQ(wave->_Material()->GetVector("_startPos"), Vector4(0.75f, 1, 0, 0));
    // The wave has spread 0.5 in the second since the tap. The three seconds before it must not
    // count.
    EXPECT_NEAR(wave->_Material()->GetFloat("_curWaveDis"), 0.5, 0.03);
}

TEST_F(SceneEffects, TheScreenDimsWithoutInputAndWakesWithIt) {
    std::vector<int32_t> rates;
    Messenger<int32_t>::AddListener(MessengerKeyDefine::Key_SetTempFrameRate,
                                    [&](int32_t rate) { rates.push_back(rate); });
    const Ref<AutoAdjustSceenBrightness> dimmer = Add<AutoAdjustSceenBrightness>();
    dimmer->WaitInputTime = 1;
    dimmer->DarkScreenTipsObj = SceneObject::Create("Tips");
    RunSeconds(0.9);
    // The key starts the wait afresh: 1.8 seconds pass in all, but no stretch without input
    // reaches 1, so the screen is still bright. Another 0.5 makes 1.4 and dims it.
    PressKey(Key::A);
    RunSeconds(0.9);
    EXPECT_EQ(NtModule::GetScreenBrightness(), 1);
    RunSeconds(0.5);
    EXPECT_EQ(NtModule::GetScreenBrightness(), 0.1f);
    Tap({5, 5});
    EXPECT_EQ(std::pair(NtModule::GetScreenBrightness(), dimmer->DarkScreenTipsObj->Active()), std::pair(1.0f, false));

    // The screen is already darker than the dimmed value of 0.1, so waiting must not brighten it.
    NtModule::SetScreenBrightness(0.05f);
    RunSeconds(2);
    EXPECT_EQ(NtModule::GetScreenBrightness(), 0.05f);
    // One dimming and one waking. The wait at 0.05 sends no further rate.
    EXPECT_THAT(rates, ElementsAre(-1, 0));
}

TEST_F(SceneEffects, ParticlesAreFittedToAWiderScreen) {
    using Type = FixFullScreenParticles::eFixType;
    // The screen size and the UI camera are set up before the fixing component is attached, which
    // does its work at that moment.
    camera->orthographicSize = ScreenInfo::Instance().Init();
    UIManager::Instance().UICamera = camera;
    ASSERT_EQ(ScreenInfo::Instance().GetUIFullScreenWidth(), 1600);
    const Ref<ParticleSystem> left = Add<ParticleSystem>({-700, 5, 0}), middle = Add<ParticleSystem>();
    left->scaling = ParticleSystem::Scaling::Local;
    middle->shape.kind = ParticleShape::Kind::Box;
    const Ref<FixFullScreenParticles> fix = New<FixFullScreenParticles>();
    // Each system gets every kind of fix, but a scale fix suits only one of them: the transform's
    // for local scaling, the shape's for a box.
    for (const Type type : {Type::TransformScale, Type::TransformPositionX, Type::TransformPositionY, Type::ShapeScale})
        for (const Ref<ParticleSystem>& system : {left, middle}) fix->FixArray.Add({type, system});
    SceneObject::Create("Fix")->Attach(fix);

    const Vector3 wider(1600.0f / 1520, 1, 1);
    // The screen is 80 wider than the 1520 it was laid out for, so things move 40 outwards. Left
    // of the middle that is -700 to -740; an x of 0 counts as right and becomes 40. The height
    // needs no change, so y stays.
    EXPECT_EQ(left->GetTransform()->Position(), Vector3(-740, 5, 0));
    EXPECT_EQ(middle->GetTransform()->Position(), Vector3(40, 0, 0));
    EXPECT_EQ(std::pair(left->GetTransform()->LocalScale(), left->shape.scale), std::pair(wider, Vector3(1)));
    EXPECT_EQ(std::pair(middle->GetTransform()->LocalScale(), middle->shape.scale), std::pair(Vector3(1), wider));
}

TEST_F(SceneEffects, AShadowFollowsItsBobbingModel) {
    const Ref<Material> shared = Material::Create(PlayerShadow::kShaderName);
    const Ref<SkinnedRenderer> model = Add<SkinnedRenderer>({3, 1, 0});
    model->materials = {Tinted(kRed), shared};
    // At this speed the bob is at its top after one second, as sin(pi / 2) = 1. It lifts the model
    // by 0.05, from 1 to 1.05.
    model->Owner()->AddComponent<Floating>()->speed = kPi / 2;
    model->Owner()->AddComponent<PlayerShadow>();
    // It has no light component: the shadow goes by the object's name and the direction it faces.
    SceneObject::Create("Directional Light")->GetTransform()->SetForward(-kUp);
    RunSeconds(1);
    EXPECT_THAT(model->materials[1]->GetVector("_WorldPos"), IsNear(Vector4(3, 1.05f, 0, 0), 0.001));
    EXPECT_THAT(model->materials[1]->GetVector("_ShadowProjDir"), IsNear(Vector4(0, -1, 0, 0), 0.001));
    // The values go into the model's own copy, so other models with the same material keep theirs.
    EXPECT_EQ(shared->GetVector("_WorldPos"), Vector4(0));
}

// Lit from straight ahead, onto the plane z = 0 that faces the camera: a shadow darkens what lies beneath once, however
// many of its limbs overlap, and not where its picture is clear or where it has sunk behind the plane.
TEST_F(SceneEffects, AFlattenedShadowDarkensTheGroundOnce) {
    AddSquare(Tinted({1, 1, 1}))->GetTransform()->SetLocalScale(Vector3(8));
    const Vector3 ground = ColorAt();
    const auto addCaster = [&](Vector3 position, const Ref<Texture>& picture = nullptr) {
        const Ref<Material> shadow = Material::Create(PlayerShadow::kShaderName);
        // The plane faces the camera and passes through the origin, and the light runs along +z,
        // so each square's shadow falls on z = 0 with the same x and y as the square.
        shadow->SetVector("_ShadowPlane", {0, 0, -1, 0});
        shadow->SetVector("_ShadowProjDir", {0, 0, 1, 0});
        shadow->SetVector("_WorldPos", {position.x, position.y, 0, 0});
        if (picture) shadow->SetTexture("_ShadowTex", picture);
        AddSquare(shadow, position);
    };
    // Two overlapping limbs: the first covers y from -0.5 to 0.5, the second from -0.3 to 0.7. The
    // probes at -0.4, 0.3 and 0.65 hit the first, both, and the second.
    addCaster({-1, 0, -1});
    addCaster({-1, 0.2f, -0.5f});
    const Ref<Texture> halfClear = New<Texture>(2, 1);
    halfClear->filter = TextureFilter::Nearest;
    // Just the right texel is filled, so of this caster, from x = 0.5 to 1.5, the half beyond x =
    // 1 should darken the ground.
    halfClear->Fill({1, 0, 1, 1}, Color::White());
    addCaster({1, 0, -1}, halfClear);
    // Lies behind the plane, on the side away from the light, so it must cast nothing.
    addCaster({0, 1.5f, 1});

    const Vector3 once = ColorAt({-1, -0.4f, 0});
    EXPECT_LT(once.r, 0.8f);
    EXPECT_THAT(ColorAt({-1, 0.3f, 0}), LooksLike(once));
    EXPECT_THAT(ColorAt({-1, 0.65f, 0}), LooksLike(once));
    EXPECT_THAT(ColorAt({0.75f, 0, 0}), LooksLike(ground));
    EXPECT_THAT(ColorAt({1.25f, 0, 0}), LooksLike(once));
    EXPECT_THAT(ColorAt({0, 1.5f, 0}), LooksLike(ground));
}

}  // namespace
