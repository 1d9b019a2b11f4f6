/*
 * Runs the weather of a map step by step and checks what it leaves in the render settings, the
 * sun, the sky and the property overrides of the surfaces. WeatherManager starts and stops the
 * registered weathers and the named atmospheres, and the tests reach it through Play, Stop and
 * scene broadcasts or call the rain and snow components directly. Transitions advance in fixed
 * steps, so frames of a set length make progress countable. The later tests load the real shaders
 * and models, and measure drawn pictures, draw calls and vertex colours. The manager and the
 * render settings are singletons, so fixtures set their starting values before any weather is
 * added.
 */
#include <numeric>
#include <set>

#include "assets/LoadStates.h"
#include "assets/ShaderManager.h"
#include "core/MessengerKeyDefine.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/effects/LensFlare.h"
#include "engine/render/lighting/Light.h"
#include "engine/render/renderers/MeshRenderer.h"
#include "engine/scene/Instantiate.h"
#include "map/MapEvents.h"
#include "map/camera/FreeLookCam.h"
#include "map/weather/CameraRain.h"
#include "map/weather/CameraSnow.h"
#include "map/weather/CameraStroyFog.h"
#include "map/weather/CameraWind.h"
#include "map/weather/RainAnimator.h"
#include "map/weather/SceneObjectRain.h"
#include "map/weather/WeatherAearTrigger.h"
#include "map/weather/WeatherManager.h"
#include "support/engine/EngineTest.h"
#include "support/engine/SceneTest.h"
#include "support/game/AssetLayers.h"

namespace {

using enum WeatherManager::WeatherType;
using enum CameraRain::eT2MLayer;

constexpr Color kRed{1, 0, 0, 1};
constexpr std::string_view kRippleShader = "VORN/Weather/Rain/Rain Bumped Specular";
constexpr std::string_view kSnowShader = "VORN/Snow/Diffuse1 Textures";

class Weather : public SceneTest {
protected:
    // The members below are initialised before this body runs, so the camera exists when it is
    // tagged. The fog end of 100 and the sky of its own are the baseline that later expectations
    // count from.
    Weather() {
        manager.InitMgr();
        air.fogEnd = 100;
        air.sky = Material::Create(ShaderNames::kSky);
        camera->Owner()->SetTag(std::string(Camera::kMainTag));
    }

    /// Its fields are set before it is created, as a scene's are.
    template <class T>
    Ref<T> Add(const Ref<SceneObject>& object, const std::function<void(T&)>& arrange) {
        const Ref<T> component = New<T>();
        arrange(*component);
        object->Attach(component);
        return component;
    }

    // Surfaces hang under land, the object that the rain and wind tests hand over as the root of
    // the static scenery, so those weathers can find them.
    Ref<MeshRenderer> AddSurface(std::string_view shader) {
        const auto surface = SceneObject::Create("Surface", land)->AddComponent<MeshRenderer>();
        surface->SetSharedMaterial(Material::Create(shader));
        return surface;
    }

    // The object's name is the key that Play looks up. With isWeather false the atmosphere is the
    // default that the scene starts in and that Stop returns to.
    Ref<WeatherAearTrigger> AddAtmosphere(const std::string& name, const AtmosphereLook& look, bool isWeather = true) {
        return Add<WeatherAearTrigger>(SceneObject::Create(name), [&](WeatherAearTrigger& trigger) {
            trigger.atmosphere = look;
            trigger.mlight = sun;
            trigger.IsPlayWeather = isWeather;
        });
    }

    /// Each frame is long enough for one step of a transition, and no frame makes two.
    void Steps(int32_t count) { RunFrames(count, 0.04); }
    // Reads the override in the block of slot 0, not the material. A surface that a weather has
    // not touched does not report its material's value here.
    static float Shown(const Ref<MeshRenderer>& renderer, Symbol id) { return Overrides(renderer).GetFloat(id); }
    static const PropertyBlock& Overrides(const Ref<MeshRenderer>& renderer) { return renderer->GetPropertyBlock(0); }

    WeatherManager& manager = WeatherManager::Instance();
    RenderSettings& air = RenderSettings::Current();
    Ref<Light> sun = SceneObject::Create("Sun")->AddComponent<Light>();
    Ref<Camera> camera = SceneObject::Create("Camera")->AddComponent<Camera>();
    Ref<SceneObject> land = SceneObject::Create("Land");
};

TEST_F(Weather, AnAtmosphereChangesOnlyWhatItNames) {
    const Ref<SceneObject> lantern = SceneObject::Create("Lantern");
    lantern->SetActive(false);
    AddAtmosphere("Fog", {.FogStartDistance = 1, .FogEndDistance = 20, .LigthIntensity = 5, .SkyColor = kRed});
    // Names neither fog nor sky, so both have to keep their values. The null in ShowGO must be
    // skipped without stopping the lantern after it from being shown.
    AddAtmosphere("Dusk", {.LightColor = kRed, .LigthIntensity = 3, .ShowGO = {nullptr, lantern}, .HideGO = {land}});

    manager.Play("Dusk");
    RunSeconds(2.1);
    EXPECT_EQ(sun->color, kRed);
    EXPECT_EQ(air.fogEnd, 100);
    EXPECT_EQ(air.sky->MainColor(), Color::White());
    EXPECT_TRUE(lantern->Active() && !land->Active());

    manager.Play("Unknown");
    RunSeconds(2.1);
    EXPECT_EQ(air.fogEnd, 20);
    EXPECT_EQ(air.sky->MainColor(), kRed);
    EXPECT_EQ(sun->intensity, 3) << "the first atmosphere stands in without its light";

    manager.Stop();
    RunSeconds(2.1);
    EXPECT_EQ(air.fogEnd, 20) << "there is none to go back to";
}

TEST_F(Weather, ATransitionIsReplacedOrCutButNeverRestarted) {
    const auto announce = [](const std::string& scene) {
        Messenger<std::string, eLevelLoadState>::Broadcast(MessengerKeyDefine::Key_LevelLoadState, scene,
                                                           eLevelLoadState::ScenePrepareLoaded);
    };
    announce("Town");
    AddAtmosphere("Fair", {.FogEndDistance = 200, .duration = 1}, /*isWeather=*/false);
    AddAtmosphere("Fog", {.FogEndDistance = 20, .duration = 4});
    RunSeconds(1.1);
    EXPECT_EQ(air.fogEnd, 200) << "the scene begins in its default";

    manager.Play("Fog");
    RunSeconds(3);
    // Three of Fog's four seconds are over. Announcing the same scene and playing the same
    // atmosphere again must both leave the transition running: 3 + 1.1 seconds complete it,
    // whereas a restart would be about a quarter of the way.
    announce("Town");
    manager.Play("Fog");
    RunSeconds(1.1);
    EXPECT_EQ(air.fogEnd, 20);

    manager.Stop();
    RunSeconds(0.5);
    // Turns round in the middle of the way back. The new transition must start from the fog just
    // reached, so two frames later the value has moved by less than 5.
    manager.Play("Fog");
    const float reached = air.fogEnd;
    RunFrames(2);
    EXPECT_NEAR(air.fogEnd, reached, 5);

    // A different scene cuts the transition where it stands, and the fog stays at that value for
    // the next second. The atmosphere can still be played from there.
    announce("Field");
    const float cut = air.fogEnd;
    RunSeconds(1);
    EXPECT_EQ(air.fogEnd, cut);
    manager.Play("Fog");
    RunSeconds(4.1);
    EXPECT_EQ(air.fogEnd, 20);
}

TEST_F(Weather, TheRegistriesFollowTheScene) {
    const auto rain = sun->Owner()->AddComponent<CameraRain>();
    EXPECT_EQ(manager.CurType, emRain);
    // Snow was not the current weather, yet unregistering it sets the current type back to sun.
    manager.UnRegisterWeather(emSnow);
    EXPECT_EQ(manager.CurType, emSun);

    // A destroyed atmosphere has to leave the registry too, or the Play below would reach a dead
    // object. The unchanged fog end of 100 at the end covers this call as well.
    DestroyNow(AddAtmosphere("Gone", {.FogEndDistance = 20}));
    manager.Play("Gone");
    RunSeconds(1);
    AddAtmosphere("Fog", {.FogEndDistance = 20});
    manager.RegisterWeather(emRain, rain);
    // Logging out forgets atmospheres and weathers alike. The Play that follows moves neither the
    // fog nor the rain, although both were registered just before.
    manager.OnLogout();
    manager.Play("Fog");
    RunSeconds(1);
    EXPECT_EQ(air.fogEnd, 100);
    EXPECT_EQ(rain->WeatherProgress(), 0);
}

class Rain : public Weather {
protected:
    // The surfaces are complete before the rain is attached, as it gathers them from land when it
    // starts. One surface is animated as terrain and one as plain water, and they take different
    // shader properties.
    Rain() {
        floor->SharedMaterial()->SetFloat("_V_T2M_Splat1_Glossiness", 0.2f);
        floor->Owner()->AddComponent<RainAnimator>()->terrain = true;
        pond->SharedMaterial()->SetFloat("_GlossValue", 0.5f);
        pond->Owner()->AddComponent<RainAnimator>()->rainWaveSize = 3;
        // A renderer without a material: the rain must report it and carry on with the others.
        SceneObject::Create("Bare", land)->AddComponent<MeshRenderer>();
        camera->GetTransform()->SetEulerAngles({0, 30, 0});
        rain = Add<CameraRain>(sun->Owner(), [&](CameraRain& made) {
            // The empty first entry must be passed over. For Layer1 the target is 1, and the way
            // back ends at the 0.2 of the floor's material, not at the 0.4 given here.
            made.floorLst = {{}, {floor, {}, {kRed, {{Layer6, 9, 9}, {Layer1, 0.4f, 1}}}}};
            // Two different textures, so a change of wave frame can be seen by comparing handles.
            made.frames_wave = {Texture::BuiltIn("white"), Texture::BuiltIn("black")};
            made.SceneStaticObjsRoot = land;
            made.rain_near = SceneObject::CreatePrototype("Curtain");
            made.envParam.flare = flare;
            made.envParam.rainFogEndDistance = 40;
            made.envParam.rainSkyBoxColor = kRed;
        });
        RunFrames();
    }

    Ref<MeshRenderer> floor = AddSurface("Weather/WetGround");
    Ref<MeshRenderer> pond = AddSurface(kRippleShader);
    Ref<LensFlare> flare = sun->Owner()->AddComponent<LensFlare>();
    // Taken before the rain starts. The base constructor has already set the sky by then, so this
    // handle keeps the original while the rain tints another material.
    Ref<Material> sharedSky = air.sky;
    Ref<CameraRain> rain;
};

TEST_F(Rain, SetsInOver121StepsAndLeavesNothingBehind) {
    EXPECT_THAT(log.Take(LogLevel::Warning), testing::Contains("Bare miss material!"));
    manager.Play("");
    Steps(1);
    EXPECT_FLOAT_EQ(rain->WeatherProgress(), 1.0f / 120);
    // The pond's gloss falls to 0 with the first step and does not slide down from the 0.5 of its
    // material.
    EXPECT_EQ(Shown(pond, "_GlossValue"), 0);
    // Each step adds 1/120. After 120 of them the progress must still read below 1, and one more
    // step brings it to exactly 1.
    Steps(119);
    EXPECT_LT(rain->WeatherProgress(), 1);
    Steps(1);
    EXPECT_EQ(rain->WeatherProgress(), 1);

    EXPECT_NEAR(air.fogEnd, 40, 0.01);
    EXPECT_NEAR(air.sky->MainColor().g, 0, 0.01);
    // The tint must stay off the material that was in place before the rain, or it would outlast
    // the weather.
    EXPECT_EQ(sharedSky->MainColor(), Color::White());
    EXPECT_NEAR(Shown(floor, "_V_T2M_Splat1_Glossiness"), 1, 0.01);
    // Terrain gets none of the properties meant for water.
    EXPECT_FALSE(Overrides(floor).Has("_GlossValue") || Overrides(floor).Has("_WaveSize"));
    EXPECT_EQ(Shown(pond, "_WaveSize"), 3);
    EXPECT_FALSE(Overrides(pond).Has("_WaterBumpMap")) << "it has no frames";
    const Ref<Texture> frame = Overrides(floor).GetTexture("_WaveBumpMap");
    camera->GetTransform()->SetEulerAngles({0, 90, 0});
    // A frame of 1/16 second is long enough to move the wave animation on to its other texture.
    RunFrames(1, 1.0 / 16);
    EXPECT_NE(Overrides(floor).GetTexture("_WaveBumpMap"), frame);
    // While it rains the sun's direction follows the camera: the yaw is the camera's 90 plus 180,
    // with a fixed pitch of 35.
    EXPECT_LT(Angle(sun->GetTransform()->Rotation(), FromEuler({35, 270, 0})), 0.1f);
    EXPECT_TRUE(camera->Owner()->Find("Curtain"));

    manager.Stop();
    // After 120 steps the overrides have come back to the materials' own values. The step after
    // that removes them altogether, so clearing causes no visible jump.
    Steps(120);
    EXPECT_NEAR(Shown(pond, "_GlossValue"), 0.5, 0.01);
    EXPECT_NEAR(Shown(floor, "_V_T2M_Splat1_Glossiness"), 0.2, 0.01);
    Steps(1);
    EXPECT_TRUE(Overrides(floor).IsEmpty() && Overrides(pond).IsEmpty());
    EXPECT_EQ(sun->GetTransform()->Rotation(), Quaternion());
    EXPECT_FALSE(camera->Owner()->Find("Curtain"));
}

TEST_F(Rain, EveryOrderGoesOnFromTheWetnessReached) {
    // The wetness follows from 1/120 a step: 30 steps give 0.25, 6 back give 0.2, 12 on give 0.3.
    // The second order to rain in a row goes on to 0.4 and does not start over. The 99 and 130
    // steps overshoot on purpose, to show that progress holds at 1 and at 0.
    const struct {
        bool rains;
        int32_t steps;
        float wetness;
    } orders[] = {{true, 30, 0.25f}, {false, 6, 0.2f}, {true, 12, 0.3f}, {true, 12, 0.4f},
                  {true, 99, 1},     {true, 1, 1},     {false, 130, 0},  {false, 1, 0}};
    for (const auto& [rains, steps, wetness] : orders) {
        rains ? rain->GotoRain() : rain->GotoSun();
        Steps(steps);
        EXPECT_NEAR(rain->WeatherProgress(), wetness, 0.001);
        // Fog runs from 100 down to 40, so a wetness of 0.25 puts it at 85. The flare dims by the
        // same share.
        EXPECT_NEAR(air.fogEnd, 100 - 60 * wetness, 0.6);
        EXPECT_NEAR(flare->globalScale, 1 - wetness, 0.01);
    }
}

TEST_F(Rain, SceneObjectsFollowItWhileItChanges) {
    const Ref<MeshRenderer> roof = AddSurface(kRippleShader);
    Add<SceneObjectRain>(roof->Owner(), [](SceneObjectRain& wet) { wet.FloatParams = {{"_Shininess", 1.5f}}; });
    Steps(2);
    // While the weather stands still, the object writes no override at all.
    EXPECT_TRUE(Overrides(roof).IsEmpty());
    rain->GotoRain();
    Steps(61);
    // 61 of 120 steps are about half the way, so the value is short of its target of 1.5.
    EXPECT_NEAR(Shown(roof, "_Shininess"), 1, 0.01);
    // With the rain gone the object keeps the value it had reached, and the manager falls back to
    // sun.
    DestroyNow(rain);
    Steps(2);
    EXPECT_NEAR(Shown(roof, "_Shininess"), 1, 0.01);
    EXPECT_EQ(manager.CurType, emSun);
}

class Snow : public Weather {
protected:
    // Snow falls from a prototype emitter here, and the null among the floors has to be skipped.
    // Fog distances are not set, so the tests see the component's own.
    Ref<CameraSnow> AddSnow(bool defaultBlizzard) {
        return Add<CameraSnow>(land, [&](CameraSnow& snow) {
            snow.defaultBlizzard = defaultBlizzard;
            snow.snow = SceneObject::CreatePrototype("Emitter");
            snow.floors = {floor->Owner(), nullptr};
            snow.floorFadeSrc = 1;
            snow.light = sun;
        });
    }

    Ref<MeshRenderer> floor = AddSurface(kSnowShader);
};

TEST_F(Snow, ADefaultBlizzardCalmsIn101Steps) {
    const Ref<CameraSnow> snow = AddSnow(true);
    RunFrames();
    // A default blizzard is at full strength from the first frame, without a transition, which is
    // why its progress reads 0.
    EXPECT_EQ(air.fogEnd, 300);
    EXPECT_FLOAT_EQ(sun->intensity, 0.3f);
    EXPECT_EQ(snow->Progress(), 0);

    manager.Stop();
    // One hundred steps are not enough to end it: the emitter is switched off with the 101st. The
    // fog then stands at the clear distance of CameraSnow, 1092, not at the fixture's 100.
    Steps(100);
    EXPECT_TRUE(camera->Owner()->Find("Emitter")->Active());
    Steps(1);
    EXPECT_FALSE(camera->Owner()->Find("Emitter")->Active());
    EXPECT_EQ(air.fogEnd, 1092);
    EXPECT_EQ(Shown(floor, "_Fade"), 0);
}

// Unlike the rain, a change of direction uses up a step before the cover moves by 1/100 a step. So
// 21 steps give 0.2, 6 back give 0.15 and 11 on give 0.25. The 90 that follow overshoot, and the
// cover holds at 1 when the order is repeated.
TEST_F(Snow, EveryOrderGoesOnFromTheLookReached) {
    const Ref<CameraSnow> snow = AddSnow(false);
    const struct {
        bool snows;
        int32_t steps;
        float cover;
    } orders[] = {{false, 1, 0}, {true, 21, 0.2f}, {false, 6, 0.15f}, {true, 11, 0.25f}, {true, 90, 1}, {true, 1, 1}};
    for (const auto& [snows, steps, cover] : orders) {
        snows ? snow->GotoBlizzard() : snow->GotoSun();
        Steps(steps);
        EXPECT_NEAR(Shown(floor, "_Fade"), cover, 0.001);
    }
}

TEST_F(Snow, TheEmitterGoesWithTheTargetOfTheRig) {
    const Ref<SceneObject> root = SceneObject::Create("Rig");
    // Puts the camera two levels below the rig, with a pivot between them, before the rig
    // component is added.
    camera->Owner()->SetParent(SceneObject::Create("Pivot", root));
    const Ref<FreeLookCam> rig = root->AddComponent<FreeLookCam>();
    const Ref<CameraSnow> snow = AddSnow(false);
    snow->GotoBlizzard();
    Steps(1);
    for (const char* name : {"Walker", "Rider"}) {
        // The target changes while the blizzard is running. One step later the emitter must hang
        // 20 above the new target, for the first target as well as for its replacement.
        rig->target = SceneObject::Create(name)->GetTransform();
        Steps(1);
        EXPECT_EQ(rig->target->Owner()->Find("Emitter")->GetTransform()->LocalPosition(), Vector3(0, 20, 0));
    }
    DestroyNow(snow);
    RunFrames();
    // The emitter sits under the target, outside the snow's own object, so the snow has to remove
    // it itself when it is destroyed.
    EXPECT_FALSE(SceneObject::FindActive("Emitter"));
}

TEST_F(Weather, TheWindTakesTheFloorsThatAreThereAfterItsLastLoad) {
    // The surface is created before the load is announced, so a wind that starts on this very
    // broadcast already finds it.
    const auto load = [&](std::string_view shader) {
        const Ref<MeshRenderer> surface = AddSurface(shader);
        Messenger<std::string, std::string>::Broadcast(MessengerKeyDefine::Key_SceneObjLoad, "bundle", "asset");
        return surface;
    };
    const Ref<MeshRenderer> cloud = AddSurface("Weather/Clouds");
    Add<CameraWind>(land, [&](CameraWind& wind) {
        // The wind gathers its floors on the second load. The first floor therefore has no
        // override after one load, and the surface that comes with the third is left out.
        wind.nWaitLoadCountToInit = 2;
        wind.SceneStaticObjsRoot = land;
        wind.skyCloud = cloud->Owner();
        wind.windTemplate = SceneObject::CreatePrototype("Sheet");
    });
    RunFrames();
    const Ref<MeshRenderer> floor = load(kSnowShader);
    EXPECT_TRUE(Overrides(floor).IsEmpty());
    // This load completes the count, but its shader is not one the wind drives, so the surface
    // must stay untouched even though it is there in time.
    const Ref<MeshRenderer> rock = load(ShaderNames::kLit);
    const Ref<MeshRenderer> late = load(kSnowShader);
    EXPECT_EQ(Vector2(Shown(floor, "_USpeed"), Shown(floor, "_VSpeed")), Vector2(6, 3));

    manager.Play("");
    Steps(101);
    EXPECT_EQ(Shown(floor, "_Fade"), 1);
    // The cloud goes to 0.5 in the wind and back to 1 after it, while the floor's fade runs up to
    // 1.
    EXPECT_EQ(Shown(cloud, "_DisFade"), 0.5f);
    EXPECT_TRUE(Overrides(rock).IsEmpty() && Overrides(late).IsEmpty());
    EXPECT_TRUE(camera->Owner()->Find("Sheet"));

    manager.Stop();
    Steps(101);
    EXPECT_EQ(Shown(cloud, "_DisFade"), 1);
    EXPECT_FALSE(camera->Owner()->Find("Sheet"));
}

using SnowShader = WithAssets<EngineTest>;

TEST_F(SnowShader, OnlyTheDriftOfSnowThatLiesReadsTheClock) {
    ShaderManager::Instance().LoadShaderBundle();
    ASSERT_TRUE(RunUntil([] { return static_cast<bool>(ShaderManager::Instance().Find(kSnowShader)); }));
    const Ref<Shader> snow = ShaderManager::Instance().Find(kSnowShader);
    // A variant's bit is its place in the shader's list: the third one is 1u << 2 = 4. A define
    // that is not in the list gives 0.
    const auto bit = [&](std::string_view define) {
        const auto& variants = snow->Source().variants;
        const auto found = std::ranges::find(variants, define, &ShaderSource::Variant::define);
        return found == variants.end() ? 0u : 1u << (found - variants.begin());
    };
    const uint32_t snowing = bit("SNOWING"), drifting = bit("DRIFTING");
    // With a mask of 0 the cases below would collapse into one another, so both defines must be
    // found first.
    ASSERT_TRUE(snowing && drifting);
    // A floor that the wind has set drifting while no snow lies on it is kept with the still scenery, as is snow that
    // lies still; whatever the other variants.
    for (const uint32_t others : {0u, ~(snowing | drifting) & ((1u << snow->Source().variants.size()) - 1)}) {
        // Runs once with no other variant and once with all the others set. With four variants and
        // these two at bits 0 and 1, the others are 15 & ~3 = 12. Time is read for the pair
        // together and for neither alone.
        for (const auto& [variants, reads] :
             {std::pair(0u, false), {snowing, false}, {drifting, false}, {snowing | drifting, true}}) {
            EXPECT_EQ(snow->ReadsTime(variants | others), reads) << (variants | others);
        }
    }
}

/// The sample's rain and snow alone before a black sky, each held before the camera by its weather.
class Curtain : public WithAssets<EngineTest> {
protected:
    void SetUp() override {
        WithAssets::SetUp();
        ShaderManager::Instance().LoadShaderBundle();
        ASSERT_TRUE(RunUntil([] { return static_cast<bool>(ShaderManager::Instance().Find("Weather/RainCurtain")); }));
        camera->Owner()->SetTag(std::string(Camera::kMainTag));
        // Against black, whatever is bright in the picture comes from the curtain, which is what
        // LitBands counts on.
        camera->backgroundColor = Color::Black();
        WeatherManager::Instance().InitMgr();
    }

    // The fields are filled in before the rain is attached, and frames run before the order so
    // that it has started. Waiting for full progress keeps a half-faded curtain out of the
    // measurements.
    void StartRain() {
        const Ref<CameraRain> rain = New<CameraRain>();
        rain->rain_near = OpenBundle("weather/rain")->Load<SceneObject>("Curtain");
        rain->nearRainColor = Color::White();
        SceneObject::Create("Sun")->Attach(rain);
        RunFrames();
        rain->GotoRain();
        ASSERT_TRUE(RunUntil([&] { return rain->WeatherProgress() == 1; }));
    }

    // The snow needs no order and no wait for progress: its curtain is measured as it stands once
    // the component has started.
    void StartSnow() {
        const Ref<CameraSnow> snow = New<CameraSnow>();
        snow->cameraSnow = OpenBundle("weather/snow")->Load<SceneObject>("Curtain");
        snow->snowColorSrc = Color::White();
        SceneObject::Create("Sky")->Attach(snow);
        RunFrames();
    }

    /// The draws of a frame in a picture of `size`.
    int32_t Draws(glm::ivec2 size, float fieldOfView) {
        camera->fieldOfView = fieldOfView;
        camera->target = New<RenderTexture>(size.x, size.y);
        // Lets the weather react to the new shape and angle before the draw that is counted.
        // Drawing first would count the curtain as fitted to the picture before.
        RunFrames();
        Graphics::DrawFrame();
        return Graphics::Statistics().drawCalls;
    }

    /// Of each of `count` bands across a picture of `size`, or down it where it stands taller than wide, the share of
    /// its pixels that the curtain lights, summed over a few moments.
    std::vector<float> LitBands(glm::ivec2 size, float fieldOfView, int32_t count = 16) {
        camera->fieldOfView = fieldOfView;
        camera->target = New<RenderTexture>(size.x, size.y);
        // Bands divide the longer side: 1280 by 360 gives 16 columns 80 wide, 360 by 640 gives 16
        // rows 40 high.
        const bool across = size.x >= size.y;
        std::vector<float> lit(count);
        // Several moments are added up, because drops and flakes move and a single picture could
        // leave a band bare by chance. A band's sum can reach 3.
        for (int32_t moment = 0; moment < 3; ++moment) {
            RunSeconds(0.3);
            Graphics::DrawFrame();
            const Ref<Texture> picture = Graphics::Capture(camera->target);
            for (int32_t band = 0; band < count; ++band) {
                // One band's end is computed exactly as the next one's start, so rounding leaves
                // no gap or overlap when the side does not divide evenly.
                const int32_t from = band * (across ? size.x : size.y) / count;
                const int32_t to = (band + 1) * (across ? size.x : size.y) / count;
                const PixelRect area =
                    across ? PixelRect{from, 0, to - from, size.y} : PixelRect{0, from, size.x, to - from};
                const std::vector<Pixel> pixels = picture->GetPixels(area);
                // A pixel counts as lit when its three channels add up to more than 72, an average
                // above 24, so faint traces do not count.
                lit[band] += static_cast<float>(std::ranges::count_if(
                                 pixels, [](const Pixel& pixel) { return pixel.r + pixel.g + pixel.b > 3 * 24; })) /
                             static_cast<float>(pixels.size());
            }
        }
        return lit;
    }

    Ref<Camera> camera = SceneObject::Create("Camera")->AddComponent<Camera>();
};

// From a phone held upright to a desktop window of 32:9, at the default view of 60 degrees and the maps' 50: no band
// of the window stands bare where the rest is wet.
TEST_F(Curtain, FallsOverTheWholeOfEveryShapeOfWindow) {
    const auto expectEven = [&](const char* weather) {
        for (const glm::ivec2& size :
             {glm::ivec2(1280, 360), glm::ivec2(1280, 548), glm::ivec2(1280, 720), glm::ivec2(360, 640)}) {
            for (const float fieldOfView : {50.0f, 60.0f}) {
                const std::vector<float> lit = LitBands(size, fieldOfView);
                const float mean = std::accumulate(lit.begin(), lit.end(), 0.0f) / static_cast<float>(lit.size());
                EXPECT_GT(mean, 0) << weather;
                for (size_t band = 0; band < lit.size(); ++band) {
                    // The limit is relative to the picture's own mean, so it suits a dense curtain
                    // and a sparse one alike: with a mean of 0.3, a band fails at 0.1 or below.
                    EXPECT_GT(lit[band], mean / 3) << weather << " at " << size.x << "x" << size.y << ", "
                                                   << fieldOfView << " degrees, band " << band;
                }
            }
        }
    };
    StartRain();
    expectEven("rain");
    // The rain has to go before the snow starts, or its curtain would light the bands that the
    // snow is judged by.
    DestroyNow(CameraRain::Instance());
    StartSnow();
    expectEven("snow");
}

// What lies beyond the sides of a window of 2:1 costs nothing in a narrower one, as at the usual 16:9 or upright.
TEST_F(Curtain, DrawsItsSidesOnlyInAWindowThatShowsThem) {
    const auto expectDraws = [&](const char* weather, int32_t wide) {
        for (const float fieldOfView : {50.0f, 60.0f}) {
            // Nothing but the curtain is in the scene, so the count of draw calls is the count of
            // its visible parts: one for 16:9 and for upright, three at 1280 by 360, where the
            // sides come into view as well.
            EXPECT_EQ(Draws({1280, 720}, fieldOfView), 1) << weather << fieldOfView;
            EXPECT_EQ(Draws({360, 640}, fieldOfView), 1) << weather << fieldOfView;
            EXPECT_EQ(Draws({1280, 360}, fieldOfView), wide) << weather << fieldOfView;
        }
    };
    StartRain();
    expectDraws("rain", 3);
    DestroyNow(CameraRain::Instance());
    StartSnow();
    expectDraws("snow", 3);
}

// The depths of rain and of snow shine as strongly as each is meant to, the farther fainter: the strength that the art
// gives a vertex's colour reaches the shader as it was given, although the model file keeps it in linear light.
TEST_F(Curtain, EachDepthShinesAtItsOwnStrength) {
    const auto strengths = [&](const char* bundle) {
        // A set reduces thousands of vertices to the distinct strengths, so the comparison also
        // fails on an extra value that does not belong.
        std::set<int32_t> found;
        const Ref<SceneObject> curtain = Instantiate(OpenBundle(bundle)->Load<SceneObject>("Curtain"));
        for (const Ref<MeshRenderer>& renderer : curtain->GetComponentsInChildren<MeshRenderer>())
            for (const Pixel& colour : renderer->mesh->Data().colors) found.insert(colour.r);
        return found;
    };
    // 1, 0.6 and 0.35 for the rain's three depths; 1, 0.8 and 0.5 for the snow's.
    EXPECT_EQ(strengths("weather/rain"), (std::set<int32_t>{89, 153, 255}));
    EXPECT_EQ(strengths("weather/snow"), (std::set<int32_t>{128, 204, 255}));
}

TEST_F(Weather, AStoryFogLastsWhileItsCameraDraws) {
    const Ref<CameraHook> fog = Add<CameraStroyFog>(camera->Owner(), [](CameraStroyFog& made) { made.FogEnd = 7; });
    RunFrames();
    // The test calls the two hooks itself, as would happen around a camera's draw. The first must
    // switch fog on with a start of 0 and the given end of 7. The second must restore the switch,
    // the start and the end together, or the fog would show in what other cameras draw.
    fog->OnBeforeCamera(*camera);
    EXPECT_EQ(std::tuple(air.fog, air.fogStart, air.fogEnd), std::tuple(true, 0.0f, 7.0f));
    fog->OnAfterCamera(*camera);
    EXPECT_EQ(std::tuple(air.fog, air.fogStart, air.fogEnd), std::tuple(false, 30.0f, 100.0f));
}

}  // namespace
