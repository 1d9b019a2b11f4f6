/*
 * Walks the player through the scene and puts effects on the camera, then measures what changed.
 * Scenery and footprints are checked through their components, meshes and fade values, and screen
 * effects through the pixels of captured pictures. Much depends on time: the checks are made at
 * chosen moments of a fade, so the seconds run between two steps belong to the expectation and
 * cannot be shortened freely.
 */
#include "actors/GameActor.h"
#include "engine/input/Input.h"
#include "engine/render/renderers/MeshRenderer.h"
#include "engine/scene/Scene.h"
#include "map/camera/PlayCameraEffect.h"
#include "map/camera/RadialBlurEffectEx.h"
#include "map/camera/WaterWaveEffect.h"
#include "map/effects/Footprint.h"
#include "map/effects/GreyScreen.h"
#include "support/game/ClientTest.h"
#include "world/npc/Npc.h"
#include "world/player/Player.h"

namespace {

using testing::AllOf;
using testing::Gt;
using testing::Lt;

class SceneEffectTest : public ClientTest {
protected:
    // The key stays down until a second call lets it go, so each Hold with true needs one with
    // false, or the player walks on through the steps that follow.
    static void Hold(Key key, bool down) { Input::Inject(InputEvent::KeyChange{key, down}); }

    /// The mean of `measure` over the pixels to the upper right of the player, which the main window leaves free.
    float Mean(const Ref<Texture>& picture, const std::function<float(Vector3, Vector3)>& measure,
               const Ref<Texture>& other) const {
        // At 1280 by 720 this is 256 by 180 pixels from (704, 360). The width is multiplied by 11
        // before the division, since 11 / 20 alone is 0 in whole numbers.
        const PixelRect area{options.width * 11 / 20, options.height / 2, options.width / 5, options.height / 4};
        const std::vector<Pixel> first = picture->GetPixels(area);
        const std::vector<Pixel> second = other->GetPixels(area);
        float sum = 0;
        for (size_t index = 0; index < first.size(); ++index)
            sum += measure(Vector3(first[index].ToColor().ToVector()), Vector3(second[index].ToColor().ToVector()));
        // Both pictures are read over the same area and must have the same size, so one count
        // serves for both.
        return sum / static_cast<float>(first.size());
    }

    // A grey pixel has three equal channels and measures 0, pure red 1 and pure green 2. The scale
    // is uneven, so the journey compares ratios of the same view and not single values.
    float Colourfulness(const Ref<Texture>& picture) const {
        return Mean(
            picture, [](Vector3 c, Vector3) { return std::abs(c.r - c.g) + std::abs(c.g - c.b); }, picture);
    }

    /// How much an effect changes this very frame.
    float ChangeBy(const Ref<Component>& effect, const std::string& pictureName) {
        // The order matters: first the picture with the effect, then the effect is switched off
        // and the screen captured again, with no time run here in between, so that moving things
        // do not count as change. The effect is left disabled.
        const Ref<Texture> with = TakePicture(pictureName);
        effect->SetEnabled(false);
        return Mean(
            with, [](Vector3 a, Vector3 b) { return glm::distance(a, b); }, Graphics::CaptureScreen());
    }
};

JOURNEY(SceneEffectTest, WeatherDecorationsFadeInAsThePlayerNears) {
    EnterWorld();
    RunSeconds(1);
    const Ref<SceneObject> site = SceneObject::FindActive("Market/SouthBunting");
    // Looked up anew at each call, since the renderer exists only while the player is near. It is
    // null before and after that, and `fade` uses it without a test, so `fade` may be called only
    // while the bunting is there.
    const auto shown = [&] { return site->GetComponentInChildren<MeshRenderer>(); };
    const auto fade = [&] { return shown()->GetPropertyBlock().GetFloat("_Fade"); };
    EXPECT_TRUE(site->Children().IsEmpty());
    const auto distance = [&] { return glm::distance(own()->GetPosition(), site->GetTransform()->Position()); };

    // Round the well, and up the village's street to the fair.
    HoldKeyUntil(Key::A, "the way past the well", [] { return own()->GetPosition().x < 38.5f; });
    Hold(Key::W, true);
    Await("the bunting", [&] { return static_cast<bool>(shown()); });
    EXPECT_LT(distance(), 14);
    // Above 0 but below 0.1: the bunting is caught at the very start of its fade, not popping in
    // complete.
    EXPECT_THAT(fade(), AllOf(Gt(0), Lt(0.1f)));
    EXPECT_EQ(site->GetComponentsInChildren<MeshRenderer>().Count(), 1);
    EXPECT_EQ(shown()->Name(), "combinemesh_Bunting_0");
    RunSeconds(0.2);
    EXPECT_NEAR(fade(), 0.45, 0.06);
    TakePicture("scenery-1-fading-in");
    Await("the fair", [] { return own()->GetPosition().z > 52; });
    Hold(Key::W, false);
    RunSeconds(1);
    EXPECT_EQ(fade(), 1);
    TakePicture("scenery-2-fair");

    // And back down the street, until the bunting fades behind.
    Hold(Key::S, true);
    Await("the bunting's fading", [&] { return fade() < 1; });
    // It appears within 14 and starts to go only beyond 20, so a player who stands near one of the
    // limits does not make it flicker.
    EXPECT_GT(distance(), 20);
    RunSeconds(0.2);
    EXPECT_THAT(fade(), AllOf(Gt(0), Lt(1)));
    RunSeconds(0.5);
    Hold(Key::S, false);
    // Once faded out, no renderer is found any more; the bunting is not merely transparent.
    EXPECT_FALSE(shown());
}

JOURNEY(SceneEffectTest, WeatherFootprintsAlternate) {
    EnterWorld();
    RunSeconds(1);
    const Ref<Footprint> footprint = own()->actor->Owner()->GetComponentInChildren<Footprint>();
    EXPECT_FLOAT_EQ(footprint->FootAudio->volume, 0.4f);
    // Westward first, and a rest while those prints fade, so that the walk east is the one seen.
    HoldKeyUntil(Key::A, "the west of the square", [] { return own()->GetPosition().x < 35; });
    RunSeconds(3);
    Hold(Key::D, true);
    Await("a step's sound", [&] { return footprint->FootAudio->IsPlaying(); });
    // Longer than a walk from a stand, since the player turns about first.
    RunSeconds(1.6);
    Hold(Key::D, false);
    TakePicture("scenery-3-footprints");

    // The middle of each print on the player's track, the oldest first.
    std::vector<Vector3> prints;
    for (const Ref<ParticleSystem>& system : Scene::FindComponents<ParticleSystem>()) {
        // For every other particle system this is null, and the loop below then ends before its
        // first turn.
        const Mesh* quads = system->Name() == "Prints" ? system->GeometryFor(*Camera::Main()).mesh : nullptr;
        for (int32_t corner = 0; quads && corner < quads->VertexCount(); corner += 4) {
            // Each print is a quad of four vertices, and the corners 0 and 2 lie opposite each
            // other, so half their sum is the middle: (0, 0) and (2, 4) give (1, 2).
            const Vector3 middle = (quads->Data().positions[corner] + quads->Data().positions[corner + 2]) / 2.0f;
            if (std::abs(middle.z - own()->GetPosition().z) < 0.4f) prints.push_back(middle);
        }
    }
    // Asserted, since with fewer prints the loop below would compare little or nothing and still
    // pass.
    ASSERT_GE(prints.size(), 5u);
    for (size_t step = 1; step < prints.size(); ++step) {
        EXPECT_GT(prints[step].x, prints[step - 1].x + 1);
        EXPECT_NEAR(prints[step].y, 0.01, 0.05);
        // The first pair may still belong to the turn, so only its advance and height are checked,
        // not its sideways step.
        if (step < 2) continue;
        // Left and right by turns, whichever foot went first.
        const float across = prints[step].z - prints[step - 1].z;
        EXPECT_NEAR(std::abs(across), 0.2, 0.08) << step;
        // Two sideways steps in a row must have opposite signs, so their product is negative: 0.2
        // times -0.2 is -0.04. It needs three prints after the first one, hence from step 3 on.
        if (step > 2) EXPECT_LT(across * (prints[step - 1].z - prints[step - 2].z), 0) << step;
    }
}

JOURNEY(SceneEffectTest, WeatherScreenEffectsChangeThePicture) {
    EnterWorld();
    RunSeconds(2);
    const Ref<SceneObject> camera = Camera::Main()->Owner();
    // Measured before any effect is added; the grey pictures are judged as a share of this.
    const float colourful = Colourfulness(Graphics::CaptureScreen());

    const Ref<GreyScreen> grey = camera->AddComponent<GreyScreen>();
    RunSeconds(0.75);
    // Half the colour is gone after 0.75 seconds and nearly all after 1.55, so the screen greys
    // gradually.
    EXPECT_NEAR(Colourfulness(Graphics::CaptureScreen()) / colourful, 0.5, 0.1);
    RunSeconds(0.8);
    EXPECT_LT(Colourfulness(TakePicture("scenery-4-grey")), colourful / 10);
    grey->Destroy();
    RunSeconds(1.6);
    // The reference must be empty after about the time the greying took, and the effects below are
    // then measured without it.
    EXPECT_FALSE(grey);

    const Ref<PlayCameraEffect> player = New<PlayCameraEffect>();
    // Set before the player is attached, so that the kind of effect is known when the component
    // starts.
    player->mType = PlayCameraEffect::EffectType::e_WaterWaveEffect;
    SceneObject::Create("Splash")->Attach(player);
    RunSeconds(0.7);
    // The player sits on its own object, yet the wave is looked for on the camera, where it has to
    // have been added.
    EXPECT_GT(ChangeBy(camera->GetComponent<WaterWaveEffect>(), "scenery-5-wave"), 0.02f);

    const Ref<RadialBlurEffectEx> blur = camera->AddComponent<RadialBlurEffectEx>();
    blur->shader = Shader::Find("Custom/RadialSmear");
    // The wave was left disabled by the call before, so this picture shows the blur without it.
    EXPECT_GT(ChangeBy(blur, "scenery-6-radial-blur"), 0.02f);
}

}  // namespace
