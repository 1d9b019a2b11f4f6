/*
 * Checks when the stamp of the screen's picture must change, stay equal or be absent. The fixture
 * builds a small scene and runs frames, and each test then alters scene objects, render settings
 * or texture contents and compares the optional number from PictureStamp::OfScreen with an earlier
 * one. Equal numbers stand for an unchanged picture, while an empty result stands for one that
 * can't be called still. Most comparisons go through Steady, which also checks that asking for a
 * stamp doesn't itself alter the next.
 */
#include "engine/render/PictureStamp.h"

#include "engine/platform/Screen.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderHooks.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/lighting/Light.h"
#include "engine/render/renderers/MeshRenderer.h"
#include "engine/render/shaders/BuiltInShaders.h"
#include "engine/scene/Instantiate.h"
#include "support/engine/EngineTest.h"

namespace {

/// A square before a camera, lit by the sun, with a texture of its own.
class PictureStamps : public EngineTest {
protected:
    // Set in the constructor because SetUp, which hands over to the base class, runs after it.
    PictureStamps() { options.width = options.height = 64; }

    void SetUp() override {
        EngineTest::SetUp();
        camera = SceneObject::Create("Eye")->AddComponent<Camera>();
        camera->GetTransform()->SetPosition({0, 0, -10});
        sun = SceneObject::Create("Sun")->AddComponent<Light>();
        square = SceneObject::Create("Square")->AddComponent<MeshRenderer>();
        square->mesh = Mesh::Quad();
        picture = New<Texture>(4, 4);
        square->materials = {Material::Create(ShaderNames::kUnlit)};
        square->SharedMaterial()->SetTexture("_MainTex", picture);
        RunFrames();
    }

    /// Of a frame like the one before it.
    std::optional<uint64_t> Steady() {
        // Two empty results compare equal too, so this passes when there is no stamp. Callers that
        // need a number must check for one themselves.
        const std::optional<uint64_t> stamp = PictureStamp::OfScreen();
        EXPECT_EQ(PictureStamp::OfScreen(), stamp) << "nothing changed between the two";
        return stamp;
    }

    Ref<Camera> camera;
    Ref<Light> sun;
    Ref<MeshRenderer> square;
    Ref<Texture> picture;
};

TEST_F(PictureStamps, EveryChangeThatShowsGivesANewStampAndAStillFrameKeepsIt) {
    // The changes pile up in this order, each compared only with the state just before it. So "the
    // renderer on" depends on the entry that turned it off, and the screen's size must really
    // differ from the fixture's: 80 wide against 64.
    const std::pair<const char*, std::function<void()>> changes[] = {
        {"a move",
         [&] {
             square->GetTransform()->SetPosition({0.5f, 0, 0});
         }},
        {"a colour",
         [&] {
             square->SharedMaterial()->SetMainColor({1, 0, 0, 1});
         }},
        {"a pixel",
         [&] {
             picture->SetPixel(1, 1, {0, 1, 0, 1});
         }},
        {"another material", [&] { square->materials = {Material::Create(ShaderNames::kUnlit)}; }},
        {"a renderer's values", [&] { square->OwnMaterial()->SetFloat("_Cutoff", 0.5f); }},
        {"the renderer off", [&] { square->SetEnabled(false); }},
        {"the renderer on", [&] { square->SetEnabled(true); }},
        {"another square", [&] { Instantiate(square->Owner()); }},
        {"the camera's colour",
         [&] {
             camera->backgroundColor = {1, 1, 1, 1};
         }},
        {"the camera turned", [&] { camera->GetTransform()->SetRotation(glm::angleAxis(0.1f, kUp)); }},
        {"the sunlight", [&] { sun->intensity = 0.5f; }},
        {"the fog", [&] { RenderSettings::Current().fog = true; }},
        {"fewer samples", [&] { RenderQuality::Current().antiAliasing = 1; }},
        {"hard shadows", [&] { RenderQuality::Current().softShadows = false; }},
        {"a global", [&] { Shader::Globals().SetFloat("_Wetness", 1); }},
        {"the screen's size", [&] { Screen::SetResolution(80, 64); }},
    };
    std::optional<uint64_t> before = Steady();
    // Without a first number, the first comparison below would prove nothing about the move.
    ASSERT_TRUE(before);
    for (const auto& [change, make] : changes) {
        make();
        RunFrames();
        const std::optional<uint64_t> after = Steady();
        EXPECT_NE(after, before) << change;
        before = after;
    }
    RunFrames(10);
    EXPECT_EQ(PictureStamp::OfScreen(), before) << "frames that change nothing";
}

TEST_F(PictureStamps, APictureThatACameraDrawsIntoATextureStaysStillWhenItsSceneDoes) {
    // As a window shows a model: a camera draws into a texture, and the square shows that texture.
    const Ref<RenderTexture> shot = New<RenderTexture>(16, 16);
    const Ref<Camera> modelCamera = SceneObject::Create("Model camera")->AddComponent<Camera>();
    modelCamera->GetTransform()->SetPosition({0, 0, -10});
    modelCamera->target = shot;
    square->SharedMaterial()->SetTexture("_MainTex", shot);
    // Draws once so that the texture already holds the model camera's picture when the first stamp
    // is taken.
    Graphics::DrawFrame();
    const std::optional<uint64_t> before = Steady();
    ASSERT_TRUE(before);
    Graphics::DrawFrame();
    EXPECT_EQ(PictureStamp::OfScreen(), before) << "drawing the same again changes nothing";

    // No object or setting changes here, only the texture's contents, and no frame is drawn before
    // the next stamp.
    Graphics::Blit(picture, shot);
    EXPECT_NE(PictureStamp::OfScreen(), before) << "a picture put in by hand";
}

TEST_F(PictureStamps, TellAPictureFromTheOneThatItReplaced) {
    // The new one may well take the memory that the old one let go.
    const auto replace = [&](Color color) {
        // Both references, the material's and the fixture's, are dropped before the new texture is
        // made. Creating it first would keep the two alive together, and the old memory could not
        // be reused. Size and material stay the same, leaving the fill colour as the visible
        // difference.
        square->SharedMaterial()->SetTexture("_MainTex", nullptr);
        picture = nullptr;
        picture = New<Texture>(4, 4);
        picture->Fill({0, 0, 4, 4}, color);
        square->SharedMaterial()->SetTexture("_MainTex", picture);
        return PictureStamp::OfScreen();
    };
    const std::optional<uint64_t> red = replace({1, 0, 0, 1});
    EXPECT_NE(replace({0, 0, 1, 1}), red);
}

TEST_F(PictureStamps, FollowTheFogThatACameraHookSetsForItsCamera) {
    struct Haze final : CameraHook {
        // The swap parks the previous value in the member, and the swap after the camera puts both
        // back. With 20 in the member, the settings hold 20 only between the two calls, so these
        // must come in pairs.
        void OnBeforeCamera(Camera&) override { std::swap(RenderSettings::Current().fogEnd, fogEnd); }
        void OnAfterCamera(Camera&) override { std::swap(RenderSettings::Current().fogEnd, fogEnd); }
        float fogEnd = 20;
    };
    const Ref<Haze> haze = camera->Owner()->AddComponent<Haze>();
    const std::optional<uint64_t> before = Steady();
    // No frame runs after this, so the stamp itself has to take in what the hook sets.
    haze->fogEnd = 30;
    EXPECT_NE(Steady(), before);
}

TEST_F(PictureStamps, WhatChangesByTheClockAloneHasNone) {
    struct Blur final : ImageEffect {
        void OnImage(const Ref<RenderTexture>& source, const Ref<RenderTexture>& destination) override {
            Graphics::Blit(source, destination);
        }
        bool IsIdle() const override { return idle; }
        bool idle = true;
    };
    const Ref<Blur> blur = camera->Owner()->AddComponent<Blur>();
    EXPECT_TRUE(Steady());
    blur->idle = false;
    EXPECT_FALSE(Steady());
    // Idle again, so that the next empty result can only come from the shader.
    blur->idle = true;

    square->SharedMaterial()->shader = Shader::Find("Weather/RainCurtain");
    EXPECT_FALSE(Steady()) << "rain falls by the clock";
    // A mask of 1 has only bit 0 set, while layer 1 is bit 1, value 2. 1 & 2 is 0, so the camera
    // skips the square.
    square->Owner()->SetLayer(1);
    camera->cullingMask = 1;
    EXPECT_TRUE(Steady()) << "unless no camera sees it";
}

}  // namespace
