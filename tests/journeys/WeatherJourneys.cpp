/*
 * Orders weather from the sandbox server and checks it by fog distance, sounds, particles and the
 * mean colour of the ground in pictures. The same order brings rain in the village and snow in the
 * forest. Order returns when the fog first moves, so the waits after it measure how far the change
 * has gone. The journeys cover the full course of both weathers, a departure in the middle of
 * rain, and a wind that is loaded by hand.
 */
#include "assets/AssetLoadTool.h"
#include "base/Numbers.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/lighting/Light.h"
#include "engine/render/renderers/ParticleSystem.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Scene.h"
#include "map/audio/AudioObj.h"
#include "map/weather/CameraRain.h"
#include "map/weather/CameraWind.h"
#include "sandbox/features/Weather.h"
#include "support/game/ClientTest.h"

namespace {

using testing::AllOf;
using testing::Gt;
using testing::Lt;

class WeatherTest : public ClientTest {
protected:
    static constexpr int32_t kRainSound = 19;
    static constexpr int32_t kSnowSound = 20;
    // The fog distance of clear weather, which the tests expect in the village and in the forest
    // alike.
    static constexpr float kFairFogEnd = 105;

    /// Up to the frame in which the order has begun to show.
    void Order(const std::string& atmosphere) {
        // Read before the order is sent, so that the first change counts. An order that leaves the
        // fog where it is would never end the wait.
        const float before = FogEnd();
        sandbox::SetWeather(servers.game, atmosphere);
        Await("the weather to turn", [&] { return FogEnd() != before; });
    }

    void TravelToForest() {
        // Server places are in 128ths of a unit, so this is the point 38, 18 of the forest.
        servers.game.EnterMap(servers.game.Newest(), 2, 38 * 128, 18 * 128);
        AwaitMap(2);
    }

    static float FogEnd() { return RenderSettings::Current().fogEnd; }

    static bool IsHeard(int32_t sound) {
        // An object that exists but has stopped does not count, so a sound that has faded out and
        // ended is not heard.
        return Scene::FindComponents<AudioObj>().Any(
            [&](const Ref<AudioObj>& object) { return object->templateId == sound && object->IsPlaying(); });
    }

    /// Takes a picture, and gives the mean colour of its lower half, which is mostly ground.
    Vector3 Ground(const std::string& pictureName) {
        const Ref<Texture> picture = TakePicture(pictureName);
        // Half the picture's height from row 0 up, which keeps the sky mostly out of the mean.
        const std::vector<Pixel> pixels = picture->GetPixels({0, 0, options.width, options.height / 2});
        Vector3 sum;
        for (const Pixel& pixel : pixels) sum += Vector3(pixel.ToColor().ToVector());
        return sum / static_cast<float>(pixels.size());
    }

    void RainComesAndGoes() {
        const Vector3 dry = Ground("weather-1-fair");
        Order("Overcast");
        RunSeconds(2);
        // Two seconds in, the change is about half done and the fog is between its ends of 105 and
        // 70; three seconds later it has settled.
        EXPECT_THAT(CameraRain::Instance()->WeatherProgress(), AllOf(Gt(0.4f), Lt(0.6f)));
        EXPECT_THAT(FogEnd(), AllOf(Gt(70), Lt(kFairFogEnd)));
        EXPECT_TRUE(IsHeard(kRainSound));
        RunSeconds(3);
        EXPECT_FLOAT_EQ(FogEnd(), 70);
        EXPECT_FALSE(SceneObject::FindActive("Petals"));

        Await(
            "lightning", [] { return static_cast<bool>(SceneObject::FindActive("Flash")); }, 9);
        // A flash still lit could brighten the picture and spoil the comparison with the dry
        // ground.
        RunSeconds(1);
        EXPECT_LT(Ground("weather-2-rain").r, dry.r - 0.1f);

        // Goes from one weather straight to another, without clearing between: the fog closes from
        // 70 to 32 and the progress must be full again.
        Order("Mist");
        RunSeconds(5);
        EXPECT_EQ(CameraRain::Instance()->WeatherProgress(), 1);
        EXPECT_FLOAT_EQ(FogEnd(), 32);
        TakePicture("weather-3-mist");

        Order("");
        RunSeconds(8);
        EXPECT_FALSE(IsHeard(kRainSound));
        EXPECT_FLOAT_EQ(FogEnd(), kFairFogEnd);
        // The ground must return to its first colour, which shows that no wetness or tint is left
        // on it.
        EXPECT_LT(glm::distance(Ground("weather-4-dry-again"), dry), 0.02f);
    }

    void SnowBuildsUpAndCalms() {
        const Vector3 bare = Ground("weather-5-forest");
        Order("Overcast");
        // Short enough to catch the snow while it is still gathering, so that the next picture has
        // something to exceed.
        RunSeconds(1.7);
        const Vector3 patchy = Ground("weather-6-first-snow");
        RunSeconds(4);
        const Vector3 covered = Ground("weather-7-snow");
        // Snow lightens the ground, and blue is the channel compared: higher than in the patchy
        // picture by 0.05 and than on bare ground by 0.2.
        EXPECT_GT(covered.b, patchy.b + 0.05f);
        EXPECT_GT(covered.b, bare.b + 0.2f);
        EXPECT_TRUE(IsHeard(kSnowSound));
        EXPECT_GT(SceneObject::FindActive("Snowfall/Flakes")->GetComponent<ParticleSystem>()->ParticleCount(), 300);

        Order("");
        RunSeconds(8);
        EXPECT_FALSE(IsHeard(kSnowSound));
        EXPECT_FALSE(SceneObject::FindActive("Snowfall"));
        EXPECT_LT(glm::distance(Ground("weather-8-calm"), bare), 0.02f);
    }
};

JOURNEY(WeatherTest, Weather) {
    EnterWorld();
    RunSeconds(1);
    // Ends in clear weather, which gives the forest its own bare start for the comparisons that
    // follow.
    RainComesAndGoes();
    TravelToForest();
    RunSeconds(1);
    SnowBuildsUpAndCalms();
}

JOURNEY(WeatherTest, RainStaysBehind) {
    EnterWorld();
    Order("Mist");
    // Leaves in the middle of the change, when fog, sky and rain are all part of the way.
    RunSeconds(2);
    TravelToForest();
    // Checked on arrival, before the forest's weather has had time to alter the fog.
    EXPECT_FLOAT_EQ(FogEnd(), kFairFogEnd);
    EXPECT_EQ(RenderSettings::Current().sky->MainColor(), Color::White());
    EXPECT_FALSE(Camera::Main()->Owner()->GetComponentInChildren<Renderer>()) << "a curtain";

    // No new order is given: the one from the village still stands, and here it brings snow.
    Await("the forest's own weather", [] { return IsHeard(kSnowSound); });
    RunSeconds(5);
    EXPECT_FALSE(IsHeard(kRainSound));
}

JOURNEY(WeatherTest, Wind) {
    EnterWorld();
    TravelToForest();
    // No weather of the sample brings the wind: it is loaded and set up as a map's weather would.
    Ref<CameraWind> wind;
    // The callback may run some frames later, so it fills the outer variable, and the test waits
    // for that before going on.
    const Ref<AssetHolder> holder =
        AssetLoadTool::Instance().LoadAsset("weather/wind", "Wind", [&](const Ref<AssetHolder>& loaded) {
            wind = Instantiate(loaded->Asset.Cast<SceneObject>())->GetComponent<CameraWind>();
            // The light and the root of the land belong to the scene and not to the loaded asset,
            // so they are handed over after the copy is made.
            wind->light = SceneObject::FindActive("Daylight/Sun")->GetComponent<Light>();
            wind->SceneStaticObjsRoot = SceneObject::FindActive("Land");
        });
    Await("the wind", [&] { return static_cast<bool>(wind); });
    RunSeconds(1);
    const Vector3 calm = Ground("wind-1-calm");

    Order("Overcast");
    RunSeconds(5);
    // The wind's particles are looked for under the camera, where they must be gone again once the
    // weather clears.
    EXPECT_GT(Camera::Main()->Owner()->GetComponentInChildren<ParticleSystem>()->ParticleCount(), 20);
    EXPECT_GT(Ground("wind-2-gale").b, calm.b + 0.02f);

    Order("");
    RunSeconds(5);
    EXPECT_FALSE(Camera::Main()->Owner()->GetComponentInChildren<Renderer>());
}

}  // namespace
