/*
 * Draws small scenes on a screen of 64 by 64 pixels, and checks the colours read back and the draw
 * calls counted for the frame. Drawing sets up a camera and helpers; Crowd adds skinned figures
 * that may share a draw, and KeptScenery adds a still scene whose pictures a camera may keep and
 * show again. Most checks of reuse compare two captures pixel by pixel, one made the short way and
 * one where that way is barred, and then compare their draw calls. RenderQuality and
 * RenderSettings are shared by all tests, so those that change them set them back to their
 * defaults.
 */
#include <GLES3/gl3.h>

#include "engine/render/Graphics.h"
#include "engine/render/PaletteRows.h"
#include "engine/render/RenderHooks.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/gpu/Images.h"
#include "engine/render/gpu/Painter.h"
#include "engine/render/lighting/Light.h"
#include "engine/render/renderers/LineRenderer.h"
#include "engine/render/renderers/MeshRenderer.h"
#include "engine/render/renderers/ParticleSystem.h"
#include "engine/render/renderers/SkinnedRenderer.h"
#include "engine/render/renderers/SpriteRenderer.h"
#include "engine/render/shaders/BuiltInShaders.h"
#include "support/engine/EngineTest.h"

namespace {

constexpr Color kRed{1, 0, 0, 1};
constexpr Color kGreen{0, 1, 0, 1};
constexpr Color kBlue{0, 0, 1, 1};
constexpr Color kMagenta{1, 0, 1, 1};
constexpr Color kBlack = Color::Black();
constexpr Color kWhite = Color::White();

// Compares colours where blending or lighting may round, while EXPECT_EQ asks for the exact value.
// One channel that is 7 steps of 255 off is 0.027 away and passes; 8 steps are 0.031 and fail.
MATCHER_P(LooksLike, expected, "") {
    *result_listener << "which is " << arg.r << " " << arg.g << " " << arg.b << " " << arg.a;
    return glm::distance(arg.ToVector(), expected.ToVector()) < 0.03f;
}

/// A black screen that shows x and y from -2 to 2, seen from z = -10.
class Drawing : public EngineTest {
protected:
    // GoogleTest builds the fixture before it calls SetUp, so the size is in `options` when
    // EngineTest::SetUp runs. 64 pixels over 4 units give 16 pixels a unit.
    Drawing() { options.width = options.height = 64; }

    void SetUp() override {
        EngineTest::SetUp();
        camera = AddCamera();
    }

    void TearDown() override {
        // OpenGL holds an error until it is read, so one that the test's drawing left behind fails
        // it here, before EngineTest takes the rest down.
        EXPECT_EQ(glGetError(), GLenum{GL_NO_ERROR});
        EngineTest::TearDown();
    }

    // Gives each component an object of its own and hands back the component; callers reach the
    // object through Owner() or GetTransform().
    template <class T>
    static Ref<T> Add(Vector3 position = {}) {
        const Ref<SceneObject> object = SceneObject::Create("Object");
        object->GetTransform()->SetPosition(position);
        return object->AddComponent<T>();
    }

    static Ref<Camera> AddCamera() {
        // The camera looks along positive z, so a smaller z is nearer: a square at z = -1 is 9
        // away and one at z = 0 is 10 away.
        const Ref<Camera> added = Add<Camera>({0, 0, -10});
        added->orthographic = true;
        added->orthographicSize = 2;
        added->backgroundColor = kBlack;
        return added;
    }

    static Ref<Material> Tinted(Color color, std::string_view shader = ShaderNames::kUnlit) {
        const Ref<Material> material = Material::Create(shader);
        material->SetMainColor(color);
        return material;
    }

    // A null material still makes one entry in the list. Tests pass it for things that only cast
    // shadows, or where they fill in the materials later.
    static Ref<MeshRenderer> AddSquare(const Ref<Material>& material, Vector3 position = {}) {
        const Ref<MeshRenderer> renderer = Add<MeshRenderer>(position);
        renderer->mesh = Mesh::Quad();
        renderer->materials = {material};
        return renderer;
    }

    // Each call draws a whole new frame, so two calls are two frames, and Graphics::Statistics()
    // afterwards tells of the last one. The point is projected through `camera`, whichever camera
    // painted that pixel, and its fraction is cut off: x = 0.5 gives pixel 40.
    Color ColorAt(Vector3 world = {}) const {
        const glm::ivec3 point(camera->WorldToScreenPoint(world));
        return Graphics::CaptureScreen()->GetPixel(point.x, point.y);
    }

    Ref<Camera> camera;
};

TEST_F(Drawing, EveryBuiltInShaderCompilesForPlainAndSkinnedMeshesWithAndWithoutItsVariantsAndSoftShadows) {
    const Ref<MeshRenderer> plain = AddSquare(nullptr);
    const Ref<SkinnedRenderer> skinned = Add<SkinnedRenderer>();
    // The bone data goes into a copy, so the mesh that `plain` draws stays without any.
    skinned->mesh = New<Mesh>(Mesh::Quad()->Data());
    // One entry for each of the quad's four vertices, and below a single bind pose for the one
    // bone that they can refer to.
    skinned->mesh->Edit().boneWeights.resize(4);
    skinned->mesh->Edit().bindPoses.resize(1);
    for (const bool soft : {true, false}) {
        RenderQuality::Current().softShadows = soft;
        for (const BuiltInShaderFile& file : BuiltInShaderFiles()) {
            // These are the pieces that other shaders pull in with @include, not shaders to make a
            // material of.
            if (file.path.starts_with("include/")) continue;
            const Ref<Material> material = Material::Create(ShaderSource::Parse(file.text).name);
            plain->materials = skinned->materials = {material};
            Graphics::DrawFrame();
            // Two renderers, each drawn once a pass: a shader of two passes must give four draws.
            EXPECT_EQ(Graphics::Statistics().drawCalls, 2 * material->shader->PassCount()) << file.path;
            if (material->shader->Switches().empty()) continue;
            // Moves every property that a variant depends on away from its default, so all the
            // variants of the shader are on in one draw. They are not tried one by one.
            for (const Shader::Switch& each : material->shader->Switches())
                for (const Shader::Switch::Choice& choice : each.choices)
                    material->SetVector(choice.property, choice.plain + Vector4(0.5f));
            Graphics::DrawFrame();
            EXPECT_EQ(Graphics::Statistics().drawCalls, 2 * material->shader->PassCount()) << file.path;
        }
    }
    RenderQuality::Current() = {};
}

// The variant follows the value that reaches the draw, not the material's alone. With the material
// at 1, a block that says 0 brings the plain shader back.
TEST_F(Drawing, AVariantIsDrawnWhereItsPropertyIsNotAtItsDefault) {
    const Ref<Material> material = New<Material>(Shader::Decode(R"(@shader Mine
@include Blit
@float _Wet 0
@variant WET _Wet
@fragment
void main() {
#ifdef WET
    oColor = vec4(0.0, _Wet, 0.0, 1.0);
#else
    oColor = vec4(1.0, 0.0, 0.0, 1.0);
#endif
})"));
    const Ref<MeshRenderer> square = AddSquare(material);
    EXPECT_EQ(ColorAt(), kRed);
    material->SetFloat("_Wet", 1);
    EXPECT_EQ(ColorAt(), kGreen);
    PropertyBlock dry;
    dry.SetFloat("_Wet", 0);
    square->SetPropertyBlock(dry);
    EXPECT_EQ(ColorAt(), kRed);
    material->SetFloat("_Wet", 0);
    // An empty block takes the override away, so the material's own 0 now decides, and gives red
    // again.
    square->SetPropertyBlock({});
    EXPECT_EQ(ColorAt(), kRed);
}

// Sets one of the two properties at a time, so the variant must come on by either of them and not
// only by both.
TEST_F(Drawing, AVariantOfSeveralPropertiesIsDrawnWhereAnyIsNotAtItsDefault) {
    const Ref<Material> material = New<Material>(Shader::Decode(R"(@shader Windy
@include Blit
@float _East 0
@float _North 0
@variant BLOWING _East _North
@fragment
void main() {
#ifdef BLOWING
    oColor = vec4(0.0, 1.0, 0.0, 1.0);
#else
    oColor = vec4(1.0, 0.0, 0.0, 1.0);
#endif
})"));
    AddSquare(material);
    EXPECT_EQ(ColorAt(), kRed);
    material->SetFloat("_North", 1);
    EXPECT_EQ(ColorAt(), kGreen);
    material->SetFloat("_North", 0);
    // A negative value is as far from the default as a positive one: what counts is that it
    // differs, not that it is above zero.
    material->SetFloat("_East", -1);
    EXPECT_EQ(ColorAt(), kGreen);
    material->SetFloat("_East", 0);
    EXPECT_EQ(ColorAt(), kRed);
}

TEST_F(Drawing, AVariantOfATextureIsDrawnWhereAnotherThanItsDefaultIsGiven) {
    const Ref<Material> material = New<Material>(Shader::Decode(R"(@shader Pictured
@include Blit
@texture _Picture white
@variant PICTURED _Picture
@fragment
void main() {
#ifdef PICTURED
    oColor = texture(_Picture, vec2(0.5));
#else
    oColor = vec4(1.0, 0.0, 0.0, 1.0);
#endif
})"));
    const Ref<MeshRenderer> square = AddSquare(material);
    EXPECT_EQ(ColorAt(), kRed);
    const Ref<Texture> blue = New<Texture>(1, 1);
    blue->SetPixel(0, 0, kBlue);
    material->SetTexture("_Picture", blue);
    EXPECT_EQ(ColorAt(), kBlue);
    PropertyBlock plain;
    // The very texture that the shader names as its default counts as the default even when it is
    // set outright, so the block turns the variant off.
    plain.SetTexture("_Picture", Texture::BuiltIn("white"));
    square->SetPropertyBlock(plain);
    EXPECT_EQ(ColorAt(), kRed);
}

// Each step sets a stronger rule against the one before. The red square is 9 away and the blue one
// 10, so red is drawn last; a later queue then puts blue on top, and a higher sorting order puts
// red back.
TEST_F(Drawing, TransparentThingsGoBySortingOrderThenQueueThenDistance) {
    const Ref<MeshRenderer> near = AddSquare(Tinted(kRed, ShaderNames::kTransparent), {0, 0, -1});
    const Ref<MeshRenderer> far = AddSquare(Tinted(kBlue, ShaderNames::kWidget));
    EXPECT_EQ(ColorAt(), kRed);
    far->SharedMaterial()->SetQueue(DrawQueue::kTransparent + 1);
    EXPECT_EQ(ColorAt(), kBlue);
    near->sortingOrder = 1;
    EXPECT_EQ(ColorAt(), kRed);
    // Last in sorting order but nearest, at 8 from the camera: what is drawn after it does not
    // show through it.
    AddSquare(Tinted(kGreen), {0, 0, -2})->sortingOrder = -1;
    EXPECT_EQ(ColorAt(), kGreen);
}

TEST_F(Drawing, OnlyFrontsInViewAndOnTheCamerasLayersAreDrawn) {
    const Ref<MeshRenderer> square = AddSquare(Tinted(kRed));
    AddSquare(Tinted(kBlue), {9, 0, 0});
    // INT32_MAX has every bit but the highest, so layer 31 is the one layer that the camera leaves
    // out. Without that this square, nearer than the red one, would hide it.
    AddSquare(Tinted(kBlue), {0, 0, -1})->Owner()->SetLayer(31);
    camera->cullingMask = INT32_MAX;
    // A negative scale reverses the winding of the triangles on the screen. The square still shows
    // its front, so it must not be culled as a back.
    square->GetTransform()->SetLocalScale({-1, 1, 1});
    EXPECT_EQ(ColorAt(), kRed);
    // Of the three squares only the red one is drawn: one camera, one draw, two triangles.
    EXPECT_THAT(Graphics::Statistics(), testing::FieldsAre(1, 1, 2, 1));

    // Half a turn shows the camera the square's back, which is left out, so the background stays.
    square->GetTransform()->SetEulerAngles({0, 180, 0});
    EXPECT_EQ(ColorAt(), kBlack);
}

TEST_F(Drawing, BlocksOverrideASharedMaterialAndExtraMaterialsDrawAgain) {
    const Ref<Material> shared = Tinted(kRed);
    const Ref<MeshRenderer> square = AddSquare(shared);
    // Shares the material but has no block, and so shows whether the green of the other square's
    // block leaks into it.
    AddSquare(shared, {1.5f, 0, 1});
    PropertyBlock block;
    block.SetColor("_Color", kGreen);
    square->SetPropertyBlock(block);
    EXPECT_EQ(ColorAt(), kGreen);
    EXPECT_EQ(ColorAt({1.5f, 0, 0}), kRed);

    // The mesh has one part, so a second material draws that part once more. Adding blue to the
    // green below gives (0, 1, 1).
    square->materials.Add(Material::Create("Unlit/Additive"));
    block.SetColor("_Color", kBlue);
    // The index limits this block to the second material; the green set without an index still
    // holds for the first.
    square->SetPropertyBlock(block, 1);
    EXPECT_EQ(ColorAt(), (Color{0, 1, 1, 1}));
}

TEST_F(Drawing, GlobalsFeedShadersAndBrokenOnesAreStoodInFor) {
    // _Mood is a bare uniform and not a property of the shader, so its value can come only from
    // the globals.
    const std::string start = "@shader Mine\n@include Blit\n@fragment\nuniform vec4 _Mood;\n";
    const Ref<MeshRenderer> square =
        AddSquare(New<Material>(Shader::Decode(start + "void main() { oColor = _Mood; }")));
    Shader::Globals().SetColor("_Mood", kGreen);
    EXPECT_EQ(ColorAt(), kGreen);

    square->SharedMaterial()->shader = Shader::Decode(start + "nonsense");
    EXPECT_EQ(ColorAt(), kMagenta);
    EXPECT_EQ(ColorAt(), kMagenta);
    EXPECT_THAT(log.Take(), testing::ElementsAre(testing::HasSubstr("\"Mine\" does not compile")));
}

TEST_F(Drawing, ChangedPixelsAndVerticesShowAndOutlastTheContext) {
    // At one pixel a unit the texture is 1 wide and 4 high, from y = -2 to 2. Row 3 has its centre
    // at y = 1.5 and row 1 at -0.5, and the Nearest filter keeps the rows from mixing.
    const Ref<Texture> texture = New<Texture>(1, 4);
    texture->filter = TextureFilter::Nearest;
    texture->Fill({0, 0, 1, 4}, kRed);
    const auto show = [&] {
        const Ref<SpriteRenderer> sprite = Add<SpriteRenderer>();
        sprite->texture = texture;
        sprite->pixelsPerUnit = 1;
        return sprite;
    };
    const Ref<SpriteRenderer> sprite = show();
    EXPECT_EQ(ColorAt({0, 1.5f, 0}), kRed);
    // Two rows that do not touch change between two frames, and both must reach the next picture.
    texture->SetPixel(0, 3, kBlue);
    texture->SetPixel(0, 1, kGreen);
    EXPECT_EQ(ColorAt({0, 1.5f, 0}), kBlue);
    EXPECT_EQ(ColorAt({0, -0.5f, 0}), kGreen);
    // Moves the sprite sideways by more than its width, so nothing of it is left at x = 0.
    sprite->pivot.x = 2;
    EXPECT_EQ(ColorAt({0, 1.5f, 0}), kBlack);

    // The Ref here carries the texture over the restart, while the camera and the sprite are made
    // anew. Row 0, filled once and never touched since, must still come out red.
    StopEngine();
    StartEngine();
    camera = AddCamera();
    show();
    EXPECT_EQ(ColorAt({0, -1.5f, 0}), kRed);
}

TEST_F(Drawing, APainterDrawsAMeshAsItIsAtEachDraw) {
    const Ref<Material> red = Tinted(kRed);
    const Ref<Mesh> mesh = New<Mesh>(Mesh::Quad()->Data());
    const Ref<RenderTexture> target = New<RenderTexture>(64, 64);
    {
        // The inner scope ends the painter before the target is read back below.
        gpu::Painter painter(gpu::Surface::Of(*target).ForDrawing(), {0, 0, 64, 64},
                             {.worldToClip = camera->Projection() * camera->WorldToCamera()});
        painter.Clear(kBlack);
        painter.Draw({mesh.Get()}, 0, gpu::Finish::Of(red));
        // Edited between two draws of the same painter: the first must keep the old positions and
        // the second take the new ones. If the edit reached the first, the origin would be black;
        // if it missed the second, x = 1.5 would be.
        for (Vector3& position : mesh->Edit().positions) position.x += 1.5f;
        painter.Draw({mesh.Get()}, 0, gpu::Finish::Of(red));
    }
    const Ref<Texture> picture = Graphics::Capture(target);
    for (const Vector3& place : {Vector3(0), Vector3(1.5f, 0, 0)}) {
        const glm::ivec3 point(camera->WorldToScreenPoint(place));
        EXPECT_THAT(picture->GetPixel(point.x, point.y), LooksLike(kRed)) << place.x;
    }
}

TEST_F(Drawing, WhatAProgramHoldsAndAMeshIsLaidOutAsFollowEachChange) {
    const Ref<Material> near = Tinted(kRed);
    const Ref<Material> far = Tinted(kGreen);
    AddSquare(near);
    AddSquare(far, {1.5f, 0, 1});
    // One program draws both, in each frame anew, and keeps the value of the last between frames.
    for (const Color color : {kRed, kBlue, kBlue, kRed}) {
        // The nearer square is drawn first and the green one last, so each frame begins with green
        // in the program. In the second of the two blue frames the material has not changed, yet
        // its value must be set again, or the square would come out green.
        near->SetMainColor(color);
        EXPECT_EQ(ColorAt(), color);
        EXPECT_EQ(ColorAt({1.5f, 0, 0}), kGreen);
    }

    const Ref<Material> byVertex = New<Material>(Shader::Decode(
        "@shader ByVertex\nVARYING vec4 vColor;\n@vertex\nvoid main() { vColor = aColor; "
        "gl_Position = ToClip(WorldPosition(ObjectToWorld())); }\n@fragment\nvoid main() { oColor = vColor; }"));
    const Ref<Mesh> mesh = New<Mesh>(Mesh::Quad()->Data());
    const Ref<MeshRenderer> square = AddSquare(byVertex, {0, 1.5f, 1});
    square->mesh = mesh;
    // Filled anew with as many vertices, lists come and go, and lie elsewhere in the buffer when they do.
    for (const std::optional<Color> color :
         {std::optional(kBlue), std::optional(kGreen), std::optional<Color>(), std::optional(kBlue)}) {
        MeshData& data = mesh->Edit();
        // A mesh without colours must draw white, not the colours that lay in the buffer before.
        data.colors.assign(color ? data.positions.size() : 0, Pixel::From(color.value_or(kWhite)));
        // Only the green round has normals, so the layout of the vertices changes on the way into
        // it and again on the way out.
        data.normals.assign(color == kGreen ? data.positions.size() : 0, kUp);
        EXPECT_EQ(ColorAt({0, 1.5f, 0}), color.value_or(kWhite));
    }
}

// The renderer stands at x = 50, out of view, so what shows can only have been put there by the
// bones.
TEST_F(Drawing, BonesMoveTheirVertices) {
    const Ref<SkinnedRenderer> renderer = Add<SkinnedRenderer>({50, 0, 0});
    renderer->materials = {Tinted(kRed)};
    renderer->mesh = New<Mesh>(Mesh::Quad()->Data());
    // The first four numbers are bones and the next four their weights: half bone 1, half bone 0.
    // With the bones at x = -1.5 and 1.5 the square lands midway, at x = 0.
    renderer->mesh->Edit().boneWeights.assign(4, {{1, 0, 0, 0}, {0.5f, 0.5f, 0, 0}});
    renderer->mesh->Edit().bindPoses.resize(2);
    // The lights serve only as objects with a place of their own; the order matters, as the
    // weights name bones by their index.
    renderer->bones = {Add<Light>({-1.5f, 1, 0})->GetTransform(), Add<Light>({1.5f, 1, 0})->GetTransform()};
    EXPECT_EQ(ColorAt({0, 1, 0}), kRed);
    // With one bone a vertex follows the first that it lists, which is bone 1, so the square moves
    // from x = 0 to 1.5.
    renderer->quality = SkinQuality::OneBone;
    EXPECT_EQ(ColorAt({0, 1, 0}), kBlack);
    EXPECT_EQ(ColorAt({1.5f, 1, 0}), kRed);
    renderer->quality = SkinQuality::Auto;
    EXPECT_EQ(ColorAt({0, 1, 0}), kRed);
}

/// Skinned squares of one mesh and material in a row, the nearest first, each moved by a bone of its own.
class Crowd : public Drawing {
public:
    // Public, as are the helpers below, because the functions in kDifferences change a crowd from
    // outside the class.
    static constexpr int32_t kFigures = 4;

    using Drawing::Add;
    using Drawing::AddSquare;
    using Drawing::Tinted;

    void SetUp() override {
        Drawing::SetUp();
        camera->cullingMask = INT32_MAX;
        const Ref<Mesh> mesh = New<Mesh>(Mesh::Quad()->Data());
        // Each vertex hangs wholly on bones[1]. bones[0] is the root, and moves no vertex.
        mesh->Edit().boneWeights.assign(4, {{1, 0, 0, 0}, {1, 0, 0, 0}});
        mesh->Edit().bindPoses.resize(2);
        const Ref<Material> material = Tinted(kWhite, ShaderNames::kFigure);
        for (int32_t index = 0; index < kFigures; ++index) {
            const Ref<SkinnedRenderer> figure = Add<SkinnedRenderer>();
            figure->mesh = mesh;
            figure->materials = {material};
            const Ref<Transform> bone = SceneObject::Create("Bone")->GetTransform();
            const auto place = static_cast<float>(index);
            // Depths of 0, 0.5, 1 and 1.5 fix the order in which the figures are drawn. The last
            // stands at (1.5, 0.5, 1.5), turned by 60 degrees.
            bone->SetPosition({place - 1.5f, 0.5f * static_cast<float>(index % 2), place / 2});
            bone->SetEulerAngles({0, 0, 20 * place});
            bone->SetLocalScale(Vector3(0.8f));
            figure->bones = {SceneObject::Create("Root")->GetTransform(), bone};
            figures.Add(figure);
        }
    }

    List<Ref<SkinnedRenderer>> figures;
};

TEST_F(Crowd, FiguresThatDifferOnlyInTheirPoseShareADrawAndLookAsApart) {
    const Ref<Light> sun = Add<Light>();
    sun->GetTransform()->SetEulerAngles({20, 30, 0});
    sun->shadowStrength = 1;
    camera->orthographic = false;
    AddSquare(Tinted(kWhite, ShaderNames::kLit), {0, 0, 3})->GetTransform()->SetLocalScale(Vector3(8));
    for (const Ref<SkinnedRenderer>& figure : figures) figure->shadowMode = ShadowMode::On;
    // All four figures share this material, so one call makes them red against the white ground.
    figures[0]->SharedMaterial()->SetMainColor(kRed);

    // The figures share one draw for their shadows and one for themselves. The triangles are 2 for
    // the ground and 2 for each of the 4 figures, counted in both draws: 18.
    const Ref<Texture> together = Graphics::CaptureScreen();
    // The figures' shadows, the ground, the figures.
    EXPECT_THAT(Graphics::Statistics(), testing::FieldsAre(1, 3, 2 + 2 * kFigures * 2, 0));
    // Meshes of their own, with the same data, keep the figures from sharing a draw without
    // changing how they should look. That makes 9 draws: the ground, 4 shadows and 4 figures.
    for (const Ref<SkinnedRenderer>& figure : figures) figure->mesh = New<Mesh>(figure->mesh->Data());
    const Ref<Texture> apart = Graphics::CaptureScreen();
    EXPECT_EQ(Graphics::Statistics().drawCalls, 1 + 2 * kFigures);
    EXPECT_TRUE(std::ranges::equal(together->Pixels(), apart->Pixels()));
    // Each where its pose puts it.
    for (const Ref<SkinnedRenderer>& figure : figures) figure->SetEnabled(false);
    // Equal pictures alone would also pass if no figure showed at all, so each must change the
    // pixel at its bone.
    const Ref<Texture> without = Graphics::CaptureScreen();
    for (const Ref<SkinnedRenderer>& figure : figures) {
        const Vector3 place = figure->bones[1]->Position();
        const glm::ivec3 point(camera->WorldToScreenPoint(place));
        EXPECT_NE(together->GetPixel(point.x, point.y), without->GetPixel(point.x, point.y)) << place.x;
    }
}

TEST_F(Crowd, TheShadowsOfFiguresFollowTheirPoses) {
    const Ref<Light> sun = Add<Light>();
    sun->GetTransform()->SetEulerAngles({20, 30, 0});
    sun->shadowStrength = 1;
    camera->orthographic = false;
    AddSquare(Tinted(kWhite, ShaderNames::kLit), {0, 0, 3})->GetTransform()->SetLocalScale(Vector3(8));
    // The figures themselves are not seen, so a difference between the pictures can come only from
    // their shadows.
    for (const Ref<SkinnedRenderer>& figure : figures) figure->shadowMode = ShadowMode::ShadowsOnly;

    const Ref<Texture> before = Graphics::CaptureScreen();
    const Ref<Transform> bone = figures[0]->bones[1];
    const Vector3 place = bone->Position();
    bone->SetPosition(place + Vector3(0, 1, 0));
    const Ref<Texture> moved = Graphics::CaptureScreen();
    EXPECT_FALSE(std::ranges::equal(before->Pixels(), moved->Pixels()));
    // Back in the old pose the picture must match to the pixel, with nothing left of the shadow
    // drawn for the other one.
    bone->SetPosition(place);
    EXPECT_TRUE(std::ranges::equal(before->Pixels(), Graphics::CaptureScreen()->Pixels()));
}

/// How many other poses lie after each figure's, which are taken in the reverse of the order in which they are drawn.
struct Layout {
    std::string_view name;
    size_t between;
};

class CrowdLaidOut : public Crowd, public testing::WithParamInterface<Layout> {};

// The driver reads a crowd's poses where their renderers keep them, and each instance its own, in whatever order they
// lie; poses that lie too far apart are gathered first.
TEST_P(CrowdLaidOut, LooksAsApart) {
    // Made at full size at once and held until the test ends, so the rows stay where they are
    // while the frames are drawn. FarApart takes 4 times 30 of them.
    std::vector<PaletteRows::Row> others(kFigures * GetParam().between);
    auto other = others.begin();
    for (int32_t index = kFigures - 1; index >= 0; --index) {
        // Asking for the geometry makes a figure take its row now, the last figure first; the loop
        // below then takes the rows that lie between it and the next. Resize(2) gives those as
        // many bones as a figure has.
        figures[index]->GeometryFor(*camera);
        for (size_t count = 0; count < GetParam().between; ++count) (other++)->Resize(2);
    }
    const Ref<Texture> together = Graphics::CaptureScreen();
    // One draw in either layout, so poses that lie far apart must not split the crowd.
    EXPECT_EQ(Graphics::Statistics().drawCalls, 1);
    for (const Ref<SkinnedRenderer>& figure : figures) figure->mesh = New<Mesh>(figure->mesh->Data());
    const Ref<Texture> apart = Graphics::CaptureScreen();
    EXPECT_EQ(Graphics::Statistics().drawCalls, kFigures);
    EXPECT_TRUE(std::ranges::equal(together->Pixels(), apart->Pixels()));
}

INSTANTIATE_TEST_SUITE_P(Drawing, CrowdLaidOut, testing::Values(Layout{"CloseTogether", 1}, Layout{"FarApart", 30}),
                         [](const auto& info) { return std::string(info.param.name); });

/// What sets the second figure of the crowd apart, and how many draws the crowd then takes.
struct Difference {
    std::string_view name;
    // Runs once SetUp has made the crowd, and gets the second figure, figures[1].
    void (*make)(Crowd& crowd, SkinnedRenderer& second);
    // Figures are drawn from the nearest on, and only neighbours share. Where the second stands
    // apart, the draws are the first, the second, and the last two together: 3.
    int32_t drawCalls;
};

const Difference kDifferences[] = {
    {"Nothing", [](Crowd&, SkinnedRenderer&) {}, 1},
    {"APose", [](Crowd&, SkinnedRenderer& second) { second.bones[1]->SetLocalScale(Vector3(0.5f)); }, 1},
    {"ACopyOfTheMaterial", [](Crowd&, SkinnedRenderer& second) { second.OwnMaterial(); }, 3},
    {"AValueOfItsOwn",
     [](Crowd&, SkinnedRenderer& second) {
         PropertyBlock block;
         block.SetFloat("_AlphaScale", 1);
         second.SetPropertyBlock(block, 0);
     },
     3},
    {"AnotherMesh", [](Crowd&, SkinnedRenderer& second) { second.mesh = New<Mesh>(second.mesh->Data()); }, 3},
    {"FewerBonesAVertex", [](Crowd&, SkinnedRenderer& second) { second.quality = SkinQuality::OneBone; }, 3},
    {"AMirrorImage",
     [](Crowd&, SkinnedRenderer& second) {
         // No vertex hangs on this bone, so the figure looks as before. The mirrored root alone
         // sets it apart.
         second.bones[0]->SetLocalScale({-1, 1, 1});
     },
     3},
    {"AnotherLight",
     [](Crowd& crowd, SkinnedRenderer& second) {
         const Ref<Light> lamp = crowd.Add<Light>();
         lamp->intensity = 2;
         // The lamp shines on layer 5 only, and the second figure is the only one there, so the
         // others keep the lights that they had.
         lamp->cullingMask = 1 << 5;
         second.Owner()->SetLayer(5);
     },
     3},
    {"SomethingDrawnBetween",
     [](Crowd& crowd, SkinnedRenderer&) {
         // At z = 0.75 it lies between the figures at 0.5 and 1, so the crowd is drawn as two, the
         // square, and two.
         crowd.AddSquare(Crowd::Tinted(kRed), {0, 0, 0.75f});
     },
     3},
    {"ASecondMaterial",
     [](Crowd&, SkinnedRenderer& second) { second.materials.Add(Crowd::Tinted(kRed, ShaderNames::kFigure)); }, 3},
    {"TwoPasses",
     [](Crowd& crowd, SkinnedRenderer&) {
         // The material is shared, so all four figures get the shader of two passes. Nothing is
         // shared then: each figure takes two draws.
         crowd.figures[0]->SharedMaterial()->shader = Shader::Find("Custom/RadialBlurShaderBetter");
     },
     2 * Crowd::kFigures},
};

class CrowdWith : public Crowd, public testing::WithParamInterface<Difference> {};

TEST_P(CrowdWith, ShareTheDrawsOfNeighboursThatDifferInNothingElse) {
    GetParam().make(*this, *figures[1]);
    Graphics::DrawFrame();
    EXPECT_EQ(Graphics::Statistics().drawCalls, GetParam().drawCalls);
}

INSTANTIATE_TEST_SUITE_P(Drawing, CrowdWith, testing::ValuesIn(kDifferences),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Drawing, LinesAndParticlesFaceTheCamera) {
    const Ref<LineRenderer> line = Add<LineRenderer>();
    // The line recedes by 3 as it crosses the screen, yet must show its full width of 0.5, from y
    // = 0.75 to 1.25. So 1.15 is green and 1.35 is black.
    line->points = {{-2, 1, 0}, {2, 1, 3}};
    line->startWidth = line->endWidth = 0.5f;
    line->startColor = line->endColor = kGreen;
    const Ref<ParticleSystem> particles = Add<ParticleSystem>();
    particles->startSize = {2};
    particles->startColor = kBlue;
    particles->EmitAt({0, -1, 0}, 30, 1);
    EXPECT_EQ(ColorAt({0, 1.15f, 0}), kGreen);
    EXPECT_EQ(ColorAt({0, 1.35f, 0}), kBlack);
    EXPECT_THAT(ColorAt({0, -1, 0}), LooksLike(kBlue));
}

TEST_F(Drawing, WidgetsFadeOutTowardsTheirClipEdge) {
    const Ref<Material> material = Material::Create(ShaderNames::kWidget);
    // The rectangle is measured in the square's own units, a quarter of the world's at this scale.
    // World x = 0.5 falls on a pixel whose centre is at 0.53, or 0.133 in the square; divided by
    // the softness of 0.25 that gives 0.53. At x = 1.5 the edge is more than 0.25 away, so the
    // white is full.
    material->SetVector("_ClipRect", {0, -1, 1, 1});
    material->SetVector("_ClipSoftness", {0.25f, 0, 0, 0});
    AddSquare(material)->GetTransform()->SetLocalScale(Vector3(4));
    EXPECT_EQ(ColorAt({-0.2f, 0, 0}), kBlack);
    EXPECT_THAT(ColorAt({0.5f, 0, 0}), LooksLike(Color{0.53f, 0.53f, 0.53f, 1}));
    EXPECT_EQ(ColorAt({1.5f, 0, 0}), kWhite);
}

TEST_F(Drawing, WidgetsTakeOutAsMuchColourAsTheirGreyAsks) {
    const Ref<Material> material = Tinted(kRed, ShaderNames::kWidget);
    AddSquare(material);
    material->SetFloat("_Grey", 1);
    EXPECT_THAT(ColorAt(), LooksLike(Color{0.299f, 0.299f, 0.299f, 1}));
    material->SetFloat("_Grey", 0.5f);
    // Halfway between red and its grey of 0.299: (1 + 0.299) / 2 is 0.65, and 0.299 / 2 is 0.15.
    EXPECT_THAT(ColorAt(), LooksLike(Color{0.65f, 0.15f, 0.15f, 1}));
    material->SetFloat("_Grey", 0);
    EXPECT_EQ(ColorAt(), kRed);
}

TEST_F(Drawing, CamerasLayerByDepthAndShowEachOthersTargets) {
    const Ref<Camera> corner = AddCamera();
    corner->viewport = {0.5f, 0.5f, 0.5f, 0.5f};
    corner->backgroundColor = kBlue;
    corner->cullingMask = 0;
    corner->depth = 1;
    const Ref<Camera> studio = AddCamera();
    studio->target = RenderTexture::TakeTemporary(8, 8, true, 4);
    studio->backgroundColor = kGreen;
    studio->cullingMask = 0;
    // Last by depth, and yet the first frame already shows its green on the square: cameras that
    // draw into a texture go before those of the screen.
    studio->depth = 2;
    AddSquare(Tinted(kWhite), {-1, -1, 0})->SharedMaterial()->SetMainTexture(studio->target);

    EXPECT_EQ(ColorAt({-1, -1, 0}), kGreen);
    EXPECT_EQ(Graphics::Capture(studio->target)->GetPixel(7, 7), kGreen);
    EXPECT_EQ(ColorAt({1, 1, 0}), kBlue);
    EXPECT_EQ(ColorAt({1, -1, 0}), kBlack);
    // Without a clear of colours, the corner shows the black that the camera below it left there.
    corner->clearMode = ClearMode::Depth;
    EXPECT_EQ(ColorAt({1, 1, 0}), kBlack);
}

TEST_F(Drawing, DepthThatACameraClearsIsClearForTheNextWhetherOrNotItDrawsThere) {
    camera->cullingMask = 1 << 0;
    AddSquare(Tinted(kRed), {0, 0, -5})->GetTransform()->SetLocalScale(Vector3(4));
    // Draws nothing, on the left half alone.
    const Ref<Camera> empty = AddCamera();
    empty->clearMode = ClearMode::Depth;
    empty->cullingMask = 0;
    empty->viewport = {0, 0, 0.5f, 1};
    empty->depth = 1;
    const Ref<Camera> after = AddCamera();
    after->clearMode = ClearMode::Nothing;
    after->cullingMask = 1 << 1;
    after->depth = 2;
    // At 15 from the camera, behind the red square at 5, so it can show only where the depths have
    // been cleared in between.
    const Ref<MeshRenderer> behind = AddSquare(Tinted(kGreen), {0, 0, 5});
    behind->GetTransform()->SetLocalScale(Vector3(4));
    behind->Owner()->SetLayer(1);
    // A widget needs no depth but that of its own camera's clear.
    const Ref<Camera> widgets = AddCamera();
    widgets->clearMode = ClearMode::Depth;
    widgets->cullingMask = 1 << 2;
    widgets->depth = 3;
    // As far back as the green square, on a part that `empty` does not clear at first, so it shows
    // by its own camera's clear.
    const Ref<MeshRenderer> widget = AddSquare(Material::Create(ShaderNames::kWidget), {1, 1, 5});
    widget->Owner()->SetLayer(2);

    EXPECT_EQ(ColorAt({-1, -1, 0}), kGreen);
    EXPECT_EQ(ColorAt({1, -1, 0}), kRed);
    EXPECT_EQ(ColorAt({1, 1, 0}), kWhite);
    // With the clear over the whole screen, the right half, red until now, must turn green too.
    empty->viewport = {0, 0, 1, 1};
    EXPECT_EQ(ColorAt({1, -1, 0}), kGreen);
    EXPECT_EQ(ColorAt({1, 1, 0}), kWhite);
}

TEST_F(Drawing, TheWindowShowsWhatACaptureShowsWithOrWithoutSamples) {
    struct Grey final : ImageEffect {
        void OnImage(const Ref<RenderTexture>& source, const Ref<RenderTexture>& destination) override {
            Graphics::Blit(source, destination, Material::Create("Shaders/BlackWhiteScreen"));
        }
    };
    // The nearer is drawn first, so only the depths keep the farther out where they overlap.
    AddSquare(Tinted(kRed), {0.5f, 0, 0});
    AddSquare(Tinted(kGreen), {0, 0, -1});
    const Ref<Camera> corner = AddCamera();
    corner->viewport = {0.5f, 0.5f, 0.5f, 0.5f};
    corner->backgroundColor = kBlue;
    corner->cullingMask = 0;
    corner->depth = 1;
    corner->Owner()->AddComponent<Grey>();
    // Owes the window a clear of its depths, as the interface's cameras do.
    const Ref<Camera> over = AddCamera();
    over->clearMode = ClearMode::Depth;
    over->cullingMask = 0;
    over->depth = 2;
    const int32_t side = options.width;
    const auto rgb = [](std::vector<Pixel> pixels) {
        // Only the colours are compared; the alpha of the window may differ from that of a
        // capture.
        for (Pixel& pixel : pixels) pixel.a = 0;
        return pixels;
    };
    for (const int32_t samples : {0, 4}) {
        RenderQuality::Current().antiAliasing = samples;
        Graphics::DrawFrame();
        std::vector<Pixel> window(static_cast<size_t>(side * side));
        // Read before CaptureScreen below draws another frame, so these are the pixels that
        // DrawFrame left in the window.
        glBindFramebuffer(GL_READ_FRAMEBUFFER, gpu::kWindowFramebuffer);
        glReadPixels(0, 0, side, side, GL_RGBA, GL_UNSIGNED_BYTE, window.data());
        const Ref<Texture> captured = Graphics::CaptureScreen();
        EXPECT_TRUE(rgb(window) == rgb(captured->GetPixels({0, 0, side, side}))) << samples;
        EXPECT_EQ(ColorAt({0.25f, -0.25f, 0}), kGreen);
        // The corner is cleared to blue, so any other colour there shows that its effect has run.
        EXPECT_THAT(ColorAt({1.5f, 1.5f, 0}), ::testing::Not(LooksLike(kBlue)));
    }
    RenderQuality::Current() = {};
}

TEST_F(Drawing, HooksAndEffectsSurroundACamera) {
    // Static because a local class cannot use the plain local variables around it. It outlives the
    // test, so it is cleared first in case the test runs again.
    static std::string heard;
    heard.clear();
    struct Hook final : CameraHook {
        void OnBeforeCamera(Camera&) override { heard += "before "; }
        void OnAfterCamera(Camera&) override { heard += "after"; }
    };
    struct Mirror final : ViewWatcher {
        void OnBeforeDrawn(Camera& seeing) override {
            heard += "drawn ";
            // Draws the same camera from within its own drawing. That must neither go on without
            // end nor be heard a second time: the record expected below has each word once.
            seeing.Render();
        }
    };
    struct Grey final : ImageEffect {
        void OnImage(const Ref<RenderTexture>& source, const Ref<RenderTexture>& destination) override {
            heard += "image ";
            Graphics::Blit(source, destination, Material::Create("Shaders/BlackWhiteScreen"));
        }
    };
    struct Faulty final : ImageEffect {
        // Comes after Grey. Its failure must cost only its own step, so the grey picture is still
        // what reaches the screen.
        void OnImage(const Ref<RenderTexture>&, const Ref<RenderTexture>&) override { throw Error("no picture"); }
    };
    // The view is 32 by 32 pixels with its corner at (32, 16), or 8 pixels a unit. World (1, 1) is
    // therefore read at pixel (56, 40), where green has turned to a grey of 0.59.
    camera->viewport = {0.5f, 0.25f, 0.5f, 0.5f};
    camera->Owner()->AddComponent<Hook>();
    camera->Owner()->AddComponent<Grey>();
    camera->Owner()->AddComponent<Faulty>();
    AddSquare(Tinted(kGreen), {1, 1, 0})->Owner()->AddComponent<Mirror>();

    ExpectError("no picture");
    EXPECT_THAT(ColorAt({1, 1, 0}), LooksLike(Color{0.59f, 0.59f, 0.59f, 1}));
    EXPECT_EQ(heard, "drawn before image after");
}

TEST_F(Drawing, LightShadowFogAndSky) {
    camera->orthographic = false;
    const Ref<Light> sun = Add<Light>();
    // The light meets the ground at 60 degrees from its normal, and the cosine of that is 0.5.
    // With the ambient blue of 0.25 added, lit ground is (0.5, 0.5, 0.75), and shaded ground keeps
    // only the blue.
    sun->GetTransform()->SetEulerAngles({0, 60, 0});
    sun->shadowStrength = 1;
    AddSquare(Tinted(kWhite, ShaderNames::kLit))->GetTransform()->SetLocalScale(Vector3(8));
    // Three units back along the light from the origin, so the shadow falls on the origin. Being
    // ShadowsOnly, it does not itself hide the ground.
    const Ref<MeshRenderer> caster = AddSquare(nullptr, sun->GetTransform()->Forward() * -3.0f);
    caster->shadowMode = ShadowMode::ShadowsOnly;
    RenderSettings& settings = RenderSettings::Current();
    settings.ambientSky = settings.ambientGround = {0, 0, 0.25f, 1};
    EXPECT_THAT(ColorAt({2, 0, 0}), LooksLike(Color{0.5f, 0.5f, 0.75f, 1}));
    EXPECT_THAT(ColorAt(), LooksLike(Color{0, 0, 0.25f, 1}));
    RenderQuality::Current().softShadows = false;
    EXPECT_THAT(ColorAt({2, 0, 0}), LooksLike(Color{0.5f, 0.5f, 0.75f, 1}));
    EXPECT_THAT(ColorAt(), LooksLike(Color{0, 0, 0.25f, 1}));
    RenderQuality::Current() = {};

    settings.sky = Material::Create(ShaderNames::kSky);
    settings.fog = true;
    settings.fogColor = kRed;
    settings.fogStart = 5;
    settings.fogEnd = 15;
    // The ground is 10 away, halfway from the fog's start at 5 to its end at 15, so half of the
    // shaded blue mixes with half of the red.
    EXPECT_THAT(ColorAt(), LooksLike(Color{0.5f, 0, 0.125f, 1}));
    // The ground ends at y = -4. Past it the sky shows, which takes the colour of the fog low down
    // and its own blue high up.
    EXPECT_THAT(ColorAt({0, -5, 0}), LooksLike(kRed));
    EXPECT_GT(ColorAt({0, 5, 0}).b, 0.8f);
    settings = {};
}

TEST_F(Drawing, SoftShadowsLookAroundTheEdgesThatHardOnesDrawAsTheyFall) {
    camera->orthographic = false;
    const Ref<Light> sun = Add<Light>();
    sun->GetTransform()->SetEulerAngles({0, 60, 0});
    sun->shadowStrength = 1;
    AddSquare(Tinted(kWhite, ShaderNames::kLit))->GetTransform()->SetLocalScale(Vector3(8));
    const Ref<MeshRenderer> caster = AddSquare(nullptr, sun->GetTransform()->Forward() * -3.0f);
    caster->shadowMode = ShadowMode::ShadowsOnly;
    // Texels as large as a pixel or two, so that the looks around each one reach past the edge.
    RenderQuality::Current().shadowMapSize = 256;
    const Ref<Texture> soft = Graphics::CaptureScreen();
    RenderQuality::Current().softShadows = false;
    const Ref<Texture> hard = Graphics::CaptureScreen();
    // The same scene with only softShadows changed, so the shadow's edge is all that can differ.
    EXPECT_FALSE(std::ranges::equal(soft->Pixels(), hard->Pixels()));
    RenderQuality::Current() = {};
}

TEST_F(Drawing, ShadowsAreDrawnAgainOnlyWhenWhatCastsThemMoves) {
    camera->orthographic = false;
    const Ref<Light> sun = Add<Light>();
    sun->GetTransform()->SetEulerAngles({0, 60, 0});
    sun->shadowStrength = 1;
    AddSquare(Tinted(kWhite, ShaderNames::kLit))->GetTransform()->SetLocalScale(Vector3(8));
    const Vector3 towardsLight = sun->GetTransform()->Forward() * -3.0f;
    const Ref<MeshRenderer> caster = AddSquare(nullptr, towardsLight);
    caster->shadowMode = ShadowMode::ShadowsOnly;
    // The light adds 0.5, as it falls at 60 degrees, to the ambient 0.5, so lit ground is fully
    // white.
    const Color lit{1, 1, 1, 1}, shaded{0.5f, 0.5f, 0.5f, 1};
    RenderSettings::Current().ambientSky = RenderSettings::Current().ambientGround = shaded;

    EXPECT_THAT(ColorAt(), LooksLike(shaded));
    const int32_t drawn = Graphics::Statistics().drawCalls;
    // The light's depths are there already.
    EXPECT_THAT(ColorAt(), LooksLike(shaded));
    EXPECT_THAT(ColorAt({2, 0, 0}), LooksLike(lit));
    // One draw fewer than the first frame: the caster has not moved, so its depths are not drawn
    // again.
    EXPECT_EQ(Graphics::Statistics().drawCalls, drawn - 1);

    // Moves the shadow by the same 2 units, from the origin to x = 2. The depths must be drawn
    // anew, which brings the count back to that of the first frame.
    caster->GetTransform()->SetPosition(towardsLight + Vector3(2, 0, 0));
    EXPECT_THAT(ColorAt({2, 0, 0}), LooksLike(shaded));
    EXPECT_EQ(Graphics::Statistics().drawCalls, drawn);
    EXPECT_THAT(ColorAt(), LooksLike(lit));
    // Now the caster's shadow falls 2.6 to the left of it, and a larger one reaches further down.
    sun->GetTransform()->SetEulerAngles({0, -60, 0});
    EXPECT_THAT(ColorAt({2, 0, 0}), LooksLike(lit));
    EXPECT_THAT(ColorAt({-3.2f, 0, 0}), LooksLike(shaded));
    EXPECT_THAT(ColorAt({-3.5f, -1, 0}), LooksLike(lit));
    // The square's shadow ends half a unit below its middle, so y = -1 was lit. This triangle
    // reaches 4 down on its left side, and covers that point without the caster having moved.
    caster->mesh = New<Mesh>(MeshData{.positions = {{-4, -4, 0}, {-4, 4, 0}, {4, -4, 0}}, .subMeshes = {{0, 1, 2}}});
    EXPECT_THAT(ColorAt({-3.5f, -1, 0}), LooksLike(shaded));
    RenderSettings::Current() = {};
}

/// A perspective camera over lit scenery that casts a shadow, and the sky, drawn with one sample a pixel as the low
/// tier draws; and an interface over them that owes the next frame a clear of its depths.
class KeptScenery : public Drawing {
public:
    using Drawing::camera;

    void SetUp() override {
        Drawing::SetUp();
        RenderQuality::Current().antiAliasing = 1;
        RenderSettings::Current().sky = Material::Create(ShaderNames::kSky);
        camera->orthographic = false;
        const Ref<Light> sun = Add<Light>();
        sun->GetTransform()->SetEulerAngles({0, 60, 0});
        sun->shadowStrength = 1;
        AddSquare(Tinted(kWhite, ShaderNames::kLit))->GetTransform()->SetLocalScale(Vector3(8));
        caster = AddSquare(nullptr, sun->GetTransform()->Forward() * -3.0f);
        caster->shadowMode = ShadowMode::ShadowsOnly;
        post = AddSquare(Tinted(kBlue, ShaderNames::kLit), {-1, 1, -1});
        const Ref<Camera> interface = AddCamera();
        interface->clearMode = ClearMode::Depth;
        interface->cullingMask = 0;
        interface->depth = 1;
        // Stays off until Fresh or a test needs a second camera.
        stranger = AddCamera();
        stranger->SetEnabled(false);
    }

    void TearDown() override {
        RenderQuality::Current() = {};
        RenderSettings::Current() = {};
        Drawing::TearDown();
    }

    /// The picture, and the draws that it took.
    static std::pair<Ref<Texture>, int32_t> Picture() {
        // The statistics tell of the last frame drawn, so they must be read before any other.
        const Ref<Texture> picture = Graphics::CaptureScreen();
        return {picture, Graphics::Statistics().drawCalls};
    }

    /// The picture once the scenery has stood still long enough to be kept.
    static std::pair<Ref<Texture>, int32_t> Kept() {
        for (int32_t frame = 0; frame < 10; ++frame) Graphics::CaptureScreen();
        return Picture();
    }

    /// What `draw` gives with a camera in the place of `camera` that has kept nothing of its picture. It has drawn its
    /// shadows once, and keeps them as `camera` keeps its own.
    template <class Draw>
    auto Fresh(const Draw& draw) {
        // Copied at each call, so that the stranger follows what a test has since changed on
        // `camera`, its place included.
        stranger->CopyFrom(camera);
        camera->SetEnabled(false);
        stranger->SetEnabled(true);
        Graphics::DrawFrame();
        // Drops the picture but not the shadows, so a fresh frame has no draw for the light's
        // depths.
        stranger->Kept().Drop();
        const auto drawn = draw();
        stranger->SetEnabled(false);
        camera->SetEnabled(true);
        return drawn;
    }

    /// What the window holds once drawn into, and the draws that it took.
    std::pair<std::vector<Pixel>, int32_t> InWindow() const {
        Graphics::DrawFrame();
        std::vector<Pixel> pixels(static_cast<size_t>(options.width * options.height));
        glBindFramebuffer(GL_READ_FRAMEBUFFER, gpu::kWindowFramebuffer);
        glReadPixels(0, 0, options.width, options.height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        return {pixels, Graphics::Statistics().drawCalls};
    }

    /// Gives `ripple` the next colour of a loop of three where it runs, or white, and gives the picture, the draws that
    /// it took, and the picture of a camera that has kept nothing.
    std::tuple<Ref<Texture>, int32_t, Ref<Texture>> ShowRipple(MeshRenderer& ripple, bool runs) {
        // The step lasts from call to call and moves only while the loop runs, so after a rest the
        // loop goes on with the colour that was due.
        PropertyBlock block;
        block.SetColor("_Color", runs ? std::array{kRed, kGreen, kBlue}[rippleStep++ % 3] : kWhite);
        ripple.SetPropertyBlock(block);
        const auto [shown, draws] = Picture();
        return {shown, draws, Fresh(Picture).first};
    }

    static bool AreAlike(const Ref<Texture>& one, const Ref<Texture>& other) {
        return std::ranges::equal(one->Pixels(), other->Pixels());
    }

    Ref<MeshRenderer> caster;
    // The square that most tests here change while the rest stands still.
    Ref<MeshRenderer> post;
    Ref<Camera> stranger;
    int32_t rippleStep = 0;
};

TEST_F(KeptScenery, AKeptFrameLooksAsAFreshOneAndDrawsNoneOfIt) {
    const auto [first, firstDraws] = Picture();
    const auto [kept, keptDraws] = Kept();
    const auto [fresh, freshDraws] = Fresh(Picture);
    EXPECT_TRUE(AreAlike(kept, first));
    EXPECT_TRUE(AreAlike(kept, fresh));
    // The light's depths, the ground, the post and the sky.
    EXPECT_EQ(firstDraws, 4);
    EXPECT_EQ(keptDraws, 0);
    // Three and not four, as Fresh leaves the stranger its shadows: the ground, the post and the
    // sky.
    EXPECT_EQ(freshDraws, 3);
}

TEST_F(KeptScenery, TheWindowShowsAKeptFrameAsAFreshOne) {
    for (int32_t frame = 0; frame < 10; ++frame) InWindow();
    const auto [kept, keptDraws] = InWindow();
    const auto [fresh, freshDraws] = Fresh([&] { return InWindow(); });
    EXPECT_TRUE(kept == fresh);
    EXPECT_EQ(keptDraws, 0);
    EXPECT_EQ(freshDraws, 3);
}

TEST_F(KeptScenery, TwoCamerasThatLookFromApartKeepTheirShadowsEach) {
    stranger->CopyFrom(camera);
    // Seen from another place, the scenery needs shadow depths of its own. If the two cameras
    // shared them, the first frame would take 7 draws and not 8.
    stranger->GetTransform()->SetPosition({2, 0, -10});
    stranger->viewport = {0, 0, 0.5f, 1};
    stranger->depth = 1;
    stranger->SetEnabled(true);
    const auto [first, firstDraws] = Picture();
    const auto [kept, keptDraws] = Kept();
    EXPECT_TRUE(AreAlike(kept, first));
    // The light's depths, the ground, the post and the sky, for each.
    EXPECT_EQ(firstDraws, 8);
    EXPECT_EQ(keptDraws, 0);
}

TEST_F(KeptScenery, ACameraWhosePictureALaterOnePaintsOverDrawsNothing) {
    const auto [alone, aloneDraws] = Kept();
    stranger->CopyFrom(camera);
    stranger->GetTransform()->SetPosition({2, 0, -10});
    // Drawn before `camera`, which then paints over the whole screen, so the stranger's work would
    // never be seen.
    stranger->depth = -1;
    stranger->SetEnabled(true);
    const auto [covered, coveredDraws] = Picture();
    EXPECT_TRUE(AreAlike(covered, alone));
    EXPECT_EQ(coveredDraws, aloneDraws);
    // The camera and the interface.
    EXPECT_EQ(Graphics::Statistics().cameras, 2);

    // One that paints over a part of the screen leaves the rest to what lies below it.
    camera->viewport = {0, 0, 0.5f, 1};
    const auto [shared, sharedDraws] = Kept();
    EXPECT_FALSE(AreAlike(shared, alone));
    EXPECT_EQ(Graphics::Statistics().cameras, 3);

    // One that draws into a texture is drawn before the screen, whatever paints all of it over.
    camera->viewport = {0, 0, 1, 1};
    // Its picture goes to a texture now, so covering the screen no longer hides it and it counts
    // as a third camera again.
    stranger->target = New<RenderTexture>(64, 64);
    Graphics::DrawFrame();
    EXPECT_EQ(Graphics::Statistics().cameras, 3);
}

TEST_F(KeptScenery, ACameraThatALaterOnePaintsOverLetsGoOfWhatItKept) {
    stranger->CopyFrom(camera);
    stranger->depth = -1;
    camera->SetEnabled(false);
    stranger->SetEnabled(true);
    const auto [alone, aloneDraws] = Kept();
    // Here Kept() is the camera's own store, not the helper of the same name that draws frames. It
    // must hold something now, or finding it empty later would prove nothing.
    EXPECT_FALSE(stranger->Kept().IsEmpty());
    EXPECT_FALSE(stranger->KeptShadows().IsEmpty());

    camera->SetEnabled(true);
    Kept();
    EXPECT_TRUE(stranger->Kept().IsEmpty());
    EXPECT_TRUE(stranger->KeptShadows().IsEmpty());
    EXPECT_FALSE(camera->Kept().IsEmpty());

    // Shown again, it draws all of it once and then keeps it again.
    camera->SetEnabled(false);
    const auto [again, againDraws] = Picture();
    EXPECT_TRUE(AreAlike(again, alone));
    // All four, the light's depths among them, since the shadows were let go of with the picture.
    EXPECT_EQ(againDraws, 4);
    EXPECT_EQ(Kept().second, 0);
}

TEST_F(KeptScenery, WhatOnlyACameraPaintedOverLooksAtIsOutOfView) {
    constexpr int32_t kLayer = 9;
    const Ref<MeshRenderer> figure = AddSquare(Tinted(kRed, ShaderNames::kLit));
    figure->Owner()->SetLayer(kLayer);
    camera->cullingMask &= ~(1 << kLayer);
    stranger->CopyFrom(camera);
    stranger->cullingMask = -1;
    stranger->depth = -1;
    stranger->SetEnabled(true);
    // No frame is drawn between the two answers, so visibility must follow from the cameras as
    // they stand, including which of them are painted over.
    EXPECT_FALSE(figure->IsVisible());
    camera->viewport = {0, 0, 0.5f, 1};
    EXPECT_TRUE(figure->IsVisible());
}

TEST_F(KeptScenery, AFigureThatWalksOverItIsDrawnWhereItIsNow) {
    // From over the sky, along the ground, until the post hides it.
    const Ref<MeshRenderer> figure = AddSquare(Tinted(kRed, ShaderNames::kLit));
    figure->GetTransform()->SetLocalScale(Vector3(0.5f));
    std::vector<Ref<Texture>> walked;
    Kept();
    for (int32_t step = 0; step < 6; ++step) {
        // The figure goes from x = 5 to -1 in steps of 1.2. At the last it is behind the post,
        // which is nearer.
        figure->GetTransform()->SetPosition({5 - 1.2f * static_cast<float>(step), 1, -0.5f});
        const auto [walking, walkingDraws] = Picture();
        const auto [fresh, freshDraws] = Fresh(Picture);
        EXPECT_TRUE(AreAlike(walking, fresh)) << step;
        // Once it is kept, all but the figure.
        if (step >= 3) EXPECT_EQ(walkingDraws, 1) << step;
        // The ground, the post, the figure and the sky.
        EXPECT_EQ(freshDraws, 4) << step;
        // Makes sure that the figure shows somewhere else at each step; otherwise the comparison
        // with a fresh picture could pass without any motion.
        EXPECT_TRUE(
            std::ranges::none_of(walked, [&](const Ref<Texture>& before) { return AreAlike(before, walking); }));
        walked.push_back(walking);
    }
}

TEST_F(KeptScenery, WhatComesOutOtherwiseInAnotherOrderIsDrawnBeforeItAndTheSky) {
    // Solid by its queue, and nearer than the ground, so drawn before it: the ground covers it then, as it writes no
    // depth. The post comes first, and is kept.
    const Ref<Material> glass = Tinted(kRed.WithAlpha(0.5f), ShaderNames::kTransparent);
    glass->SetQueue(DrawQueue::kOpaque);
    AddSquare(glass, {0.5f, -0.5f, -0.5f})->GetTransform()->SetLocalScale(Vector3(9));
    const auto [kept, keptDraws] = Kept();
    const auto [fresh, freshDraws] = Fresh(Picture);
    EXPECT_TRUE(AreAlike(kept, fresh));
    // The glass, the ground and the sky. Only the post can be kept, as it comes before the glass,
    // and the other two must still be drawn after it.
    EXPECT_EQ(keptDraws, 3);
    EXPECT_EQ(freshDraws, 4);
}

TEST_F(KeptScenery, WhatTiesInDepthWithSomethingDrawnEachFrameIsDrawnAfterIt) {
    // A second material draws the post's square again, and wins each tie of depth as it comes later; the first is
    // drawn each frame.
    const auto flat =
        [](std::string_view name, std::string_view color) {
            return New<Material>(Shader::Decode("@shader Test/" + std::string(name) + R"(
@vertex
void main() { gl_Position = ToClip(WorldPosition(ObjectToWorld())); }
@fragment
void main() { oColor = )" + std::string(color) + "; }"));
        };
    // Multiplied by zero, uEye.w changes no colour, but the shader still reads the clock, which is
    // enough to have it drawn each frame. If the green were kept and the red drawn over it, red
    // would win the tie.
    post->materials = {flat("ClockRed", "vec4(1.0, 0.0, 0.0 * uEye.w, 1.0)"),
                       flat("Green", "vec4(0.0, 1.0, 0.0, 1.0)")};
    const auto [kept, keptDraws] = Kept();
    const auto [fresh, freshDraws] = Fresh(Picture);
    EXPECT_TRUE(AreAlike(kept, fresh));
    // Both materials of the post; the ground and the sky are kept.
    EXPECT_EQ(keptDraws, 2);
    EXPECT_EQ(freshDraws, 4);
}

/// What happens to the scenery, or to what draws it, once it is kept.
struct SceneryChange {
    std::string_view name;
    // Must change the picture visibly, since the test also checks that it looks different from
    // before. What it does to shared settings is undone in TearDown.
    void (*make)(KeptScenery& test);
};

const SceneryChange kSceneryChanges[] = {
    {"TheCameraMoves",
     [](KeptScenery& test) {
         test.camera->GetTransform()->SetPosition({0.5f, 0, -10});
     }},
    {"AMaterialValue", [](KeptScenery& test) { test.post->SharedMaterial()->SetMainColor(kGreen); }},
    {"AValueOfTheRenderer",
     [](KeptScenery& test) {
         PropertyBlock block;
         block.SetColor("_Color", kGreen);
         test.post->SetPropertyBlock(block);
     }},
    {"AStillThingMoves",
     [](KeptScenery& test) {
         test.post->GetTransform()->SetPosition({1, 1, -1});
     }},
    {"TheFog",
     [](KeptScenery&) {
         RenderSettings& settings = RenderSettings::Current();
         settings.fog = true;
         settings.fogColor = kRed;
         settings.fogStart = 5;
         settings.fogEnd = 15;
     }},
    {"TheLight", [](KeptScenery&) { Light::All().First()->intensity = 0.5f; }},
    {"WhatCastsTheShadow",
     [](KeptScenery& test) {
         // Only the shadow can show this, as the caster itself is never seen.
         test.caster->GetTransform()->SetPosition({2, 1, -3});
     }},
    {"TheSky", [](KeptScenery&) { RenderSettings::Current().sky->SetColor("_ZenithColor", kRed); }},
};

class KeptSceneryChanging : public KeptScenery, public testing::WithParamInterface<SceneryChange> {};

TEST_P(KeptSceneryChanging, ShowsAtOnceAndIsKeptAgain) {
    const Ref<Texture> before = Kept().first;
    GetParam().make(*this);
    // The first frame after the change, which must already be right: not one frame may show the
    // old picture.
    const Ref<Texture> changed = Picture().first;
    const Ref<Texture> freshlyChanged = Fresh(Picture).first;
    const auto [kept, keptDraws] = Kept();
    const auto [fresh, freshDraws] = Fresh(Picture);
    EXPECT_FALSE(AreAlike(changed, before));
    EXPECT_TRUE(AreAlike(changed, freshlyChanged));
    EXPECT_TRUE(AreAlike(kept, fresh));
    EXPECT_EQ(keptDraws, 0);
}

INSTANTIATE_TEST_SUITE_P(Drawing, KeptSceneryChanging, testing::ValuesIn(kSceneryChanges),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(KeptScenery, WhatRunsThroughALoopIsLaidInFromPicturesOfItOnceItComesRound) {
    Kept();
    const auto show = [&](int32_t frame) {
        PropertyBlock block;
        block.SetColor("_Color", std::array{kRed, kGreen, kBlue}[frame % 3]);
        post->SetPropertyBlock(block);
    };
    // The first two draw the ground and the sky again, which are kept anew without the post.
    for (int32_t frame = 0; frame < 3; ++frame) {
        show(frame);
        EXPECT_EQ(Picture().second, frame < 2 ? 3 : 1) << frame;
    }
    for (int32_t frame = 3; frame < 9; ++frame) {
        show(frame);
        const auto [looped, draws] = Picture();
        const Ref<Texture> fresh = Fresh(Picture).first;
        EXPECT_TRUE(AreAlike(looped, fresh)) << frame;
        // Frames 3 to 5 show each colour for the second time and still draw the post. From frame
        // 6, the third time round, nothing is drawn.
        EXPECT_EQ(draws, frame < 6 ? 1 : 0) << frame;
    }
}

// A flash that lights all of it for a few frames, and strikes again, is drawn once: a picture of the lit scenery is
// kept beside that of the unlit one, and serves for the rest of that stroke and all of the next; and what is kept of
// the unlit scenery, and of a loop that runs over it, serves again from the first frame after each stroke.
TEST_F(KeptScenery, AFlashIsDrawnOnceAndWhatComesBackFromItIsKeptAgainAtOnce) {
    const Ref<Light> flash = Add<Light>();
    flash->GetTransform()->SetEulerAngles({30, -60, 0});
    flash->intensity = 2;
    flash->SetEnabled(false);
    const Ref<MeshRenderer> ripple = AddSquare(Tinted(kWhite, ShaderNames::kLit), {1, -1, -1});
    const auto show = [&](bool ripples) { return ShowRipple(*ripple, ripples); };
    // Frames lit, then frames dark, of each stroke.
    constexpr std::array<std::pair<int32_t, int32_t>, 2> kStrokes{{{2, 2}, {4, 3}}};
    for (const bool ripples : {false, true}) {
        for (int32_t frame = 0; frame < 12; ++frame) show(ripples);
        // Set anew for the ripple at rest and for the ripple that runs, so each of the two may
        // draw the lit scenery once.
        bool isFirst = true;
        for (size_t stroke = 0; stroke < kStrokes.size(); ++stroke) {
            for (const bool isLit : {true, false}) {
                flash->SetEnabled(isLit);
                for (int32_t frame = 0; frame < (isLit ? kStrokes[stroke].first : kStrokes[stroke].second); ++frame) {
                    const auto [shown, draws, fresh] = show(ripples);
                    EXPECT_TRUE(AreAlike(shown, fresh)) << ripples << stroke << isLit << frame;
                    // The ripple is drawn over the lit picture, which no picture of its loop holds yet.
                    if (std::exchange(isFirst, false)) {
                        EXPECT_GT(draws, 1) << ripples;
                    } else {
                        // After that first frame, only a ripple running over lit scenery may still
                        // take a draw, its own. Dark frames take none.
                        EXPECT_LE(draws, ripples && isLit ? 1 : 0) << ripples << stroke << isLit << frame;
                    }
                }
            }
        }
    }
}

// Where the pictures of a loop take all the room that they may, the few frames of a flash, whose own looks of the loop
// would be let go of before they come round again, put none of them out.
TEST_F(KeptScenery, AFlashLeavesThePicturesOfALoopAsTheyWere) {
    // A picture of this size holds a third of what the pictures of all loops may hold together.
    camera->target = New<RenderTexture>(4096, 2048);
    const Ref<Light> flash = Add<Light>();
    flash->GetTransform()->SetEulerAngles({30, -60, 0});
    flash->intensity = 2;
    flash->SetEnabled(false);
    int32_t frame = 0;
    // Each look for two frames, as a surface whose picture runs at half the rate of the frames.
    const auto draws = [&] {
        PropertyBlock block;
        // `frame` counts on through all the calls, so the flash falls into the running loop
        // without shifting it. Each colour lasts two frames, and the loop comes round after six.
        block.SetColor("_Color", std::array{kRed, kGreen, kBlue}[frame++ / 2 % 3]);
        post->SetPropertyBlock(block);
        Graphics::DrawFrame();
        return Graphics::Statistics().drawCalls;
    };
    // Four times round, enough for its pictures to be kept. The 4 lit frames below are fewer than
    // one round, and the 12 after them check two full ones.
    for (int32_t round = 0; round < 24; ++round) draws();
    flash->SetEnabled(true);
    for (int32_t lit = 0; lit < 4; ++lit) draws();
    flash->SetEnabled(false);
    for (int32_t after = 0; after < 12; ++after) EXPECT_EQ(draws(), 0) << after;
}

// Two lights that flash in turn give the scenery a second lit look, and the picture that makes way for it is the
// first flash's, shown least lately: that of the unlit scenery serves from the first frame after each, and so it does
// once a loop that ran over it all along has stopped.
TEST_F(KeptScenery, OfTwoLightsThatFlashInTurnThePictureShownLeastLatelyMakesWay) {
    std::array<Ref<Light>, 2> flashes;
    for (size_t light = 0; light < flashes.size(); ++light) {
        flashes[light] = Add<Light>();
        // Different directions, so the second flash gives the scenery a look that no picture kept
        // so far can serve.
        flashes[light]->GetTransform()->SetEulerAngles({30, light == 0 ? -60.0f : 30.0f, 0});
        flashes[light]->intensity = 2;
        flashes[light]->SetEnabled(false);
    }
    const Ref<MeshRenderer> ripple = AddSquare(Tinted(kWhite, ShaderNames::kLit), {1, -1, -1});
    const auto show = [&](bool ripples) { return ShowRipple(*ripple, ripples); };
    for (const bool ripples : {false, true}) {
        for (int32_t frame = 0; frame < 12; ++frame) show(ripples);
        for (size_t light = 0; light < flashes.size(); ++light) {
            flashes[light]->SetEnabled(true);
            for (int32_t frame = 0; frame < 2; ++frame) show(ripples);
            flashes[light]->SetEnabled(false);
            for (int32_t frame = 0; frame < 10; ++frame) {
                const auto [shown, draws, fresh] = show(ripples);
                EXPECT_TRUE(AreAlike(shown, fresh)) << ripples << light << frame;
                // No draw even in the first dark frame, so the picture of the unlit scenery must
                // have outlasted both flashes.
                EXPECT_EQ(draws, 0) << ripples << light << frame;
            }
        }
        // The ripple, at rest, is drawn over the picture of the rest.
        const auto [shown, draws, fresh] = show(false);
        EXPECT_TRUE(AreAlike(shown, fresh)) << ripples;
        EXPECT_LE(draws, 1) << ripples;
    }
}

// Unlike one that goes back and forth every few frames, to a new look each time, which is soon drawn over what is kept
// of the rest: whether its own values change so, or a light that falls on it alone.
TEST_F(KeptScenery, WhatGoesBackAndForthIsSoonDrawnOverTheRest) {
    constexpr int32_t kLayer = 9;
    // Dimmer than the sun, which lights the rest as before.
    constexpr float kLampAtRest = 0.4f;
    const Ref<Light> lamp = Add<Light>();
    lamp->cullingMask = 1 << kLayer;
    lamp->intensity = kLampAtRest;
    lamp->SetEnabled(false);
    for (const bool byLight : {false, true}) {
        if (byLight) {
            post->SetPropertyBlock({});
            post->Owner()->SetLayer(kLayer);
            // The sun leaves this layer to the lamp. Changing the lamp then changes the post and
            // nothing else.
            Light::All().First()->cullingMask = ~lamp->cullingMask;
            lamp->SetEnabled(true);
        }
        Kept();
        for (int32_t frame = 0; frame < 40; ++frame) {
            const bool isAside = frame / 2 % 2 == 1;
            // Whole-number division makes a new shade every four frames. The post is at rest in
            // frames 0 and 1, aside with 0 in 2 and 3, and aside with 0.1 in 6 and 7, so no look
            // aside comes back and no loop forms.
            const float shade = static_cast<float>(frame / 4) / 10;
            if (byLight) {
                lamp->intensity = isAside ? kLampAtRest + 0.1f + shade / 2 : kLampAtRest;
            } else {
                PropertyBlock block;
                if (isAside) block.SetColor("_Color", Color(shade, 1, 0, 1));
                post->SetPropertyBlock(block);
            }
            const auto [shown, draws] = Picture();
            // The first 24 frames may cost more while the camera finds out what keeps changing.
            // From then on only the post may be drawn.
            if (frame < 24) continue;
            EXPECT_TRUE(AreAlike(shown, Fresh(Picture).first)) << byLight << frame;
            EXPECT_LE(draws, 1) << byLight << frame;
        }
    }
}

/// Laid in from the pictures of its loop while the rest stands still, and drawn anew as soon as aught else changes.
class KeptLoopChanging : public KeptSceneryChanging {};

TEST_P(KeptLoopChanging, ShowsAtOnceAndIsKeptAgain) {
    const Ref<MeshRenderer> ripple = AddSquare(Tinted(kWhite, ShaderNames::kLit), {1, -1, -1});
    const auto show = [&](int32_t frame, const std::vector<Color>& loop) {
        PropertyBlock block;
        block.SetColor("_Color", loop[static_cast<size_t>(frame) % loop.size()]);
        ripple->SetPropertyBlock(block);
        const auto [shown, draws] = Picture();
        return std::tuple(shown, draws, Fresh(Picture).first);
    };
    Kept();
    const std::vector<Color> three{kRed, kGreen, kBlue};
    for (int32_t frame = 0; frame < 9; ++frame) {
        const auto [shown, draws, fresh] = show(frame, three);
        EXPECT_TRUE(AreAlike(shown, fresh)) << frame;
        // The third time round, so each colour must come from a picture already kept.
        if (frame >= 6) EXPECT_EQ(draws, 0) << frame;
    }
    // Strikes while the loop's pictures are in use. Each of them shows the scenery as it was
    // before, so none may be shown again unless it still fits.
    GetParam().make(*this);
    // Then the loop goes on as it was, then runs shorter from another place in it, then stops.
    for (const std::vector<Color>& loop : {three, {kBlue, kGreen}, {kGreen}}) {
        for (int32_t frame = 0; frame < 9; ++frame) {
            const auto [shown, draws, fresh] = show(frame, loop);
            EXPECT_TRUE(AreAlike(shown, fresh)) << loop.size() << " " << frame;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Drawing, KeptLoopChanging, testing::ValuesIn(kSceneryChanges),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(KeptScenery, PicturesOfALoopAreKeptOnlyAsFarAsTheirMemoryAllows) {
    // A picture of this size holds a third of what the pictures of all loops may hold together.
    camera->target = New<RenderTexture>(4096, 2048);
    for (int32_t frame = 0; frame < 10; ++frame) Graphics::DrawFrame();
    const auto drawsOnceRound = [&](int32_t length) {
        int32_t draws = 0;
        for (int32_t frame = 0; frame < 6 * length; ++frame) {
            PropertyBlock block;
            block.SetColor("_Color", std::array{kRed, kGreen, kBlue, kWhite}[frame % length]);
            post->SetPropertyBlock(block);
            Graphics::DrawFrame();
            // Counts the last two of six rounds, once the pictures have had time to be kept. With
            // three colours these are frames 12 to 17, with four 16 to 23.
            if (frame >= 4 * length) draws += Graphics::Statistics().drawCalls;
        }
        return draws;
    };
    EXPECT_EQ(drawsOnceRound(3), 0);
    // Four pictures of a third each are more than the room allows, so some of them must be drawn
    // again in every round counted.
    EXPECT_GT(drawsOnceRound(4), 0);
}

TEST_F(KeptScenery, WhatReadsTheClockOnlyInAVariantIsKeptWhereThatVariantIsNotDrawn) {
    post->SharedMaterial()->shader = Shader::Decode(R"(@shader Test/ClockVariant
@float _Ticks 0
@variant TICKING _Ticks
@vertex
void main() { gl_Position = ToClip(WorldPosition(ObjectToWorld())); }
@fragment
void main() {
#ifdef TICKING
    oColor = vec4(fract(uEye.w), 0.0, 0.0, 1.0);
#else
    oColor = vec4(0.0, 0.0, 1.0, 1.0);
#endif
})");
    EXPECT_EQ(Kept().second, 0);
    // Turns on the variant that reads uEye.w, so the post alone is drawn in each frame from here
    // on.
    post->SharedMaterial()->SetFloat("_Ticks", 1);
    EXPECT_EQ(Kept().second, 1);
}

// The sky too.
TEST_F(KeptScenery, WhatReadsTheClockOrAPictureDrawnEachFrameIsDrawnEachFrame) {
    post->SharedMaterial()->shader = Shader::Decode(R"(@shader Test/Clock
@vertex
void main() { gl_Position = ToClip(WorldPosition(ObjectToWorld())); }
@fragment
void main() { oColor = vec4(fract(uEye.w), 0.0, 0.0, 1.0); })");
    // Placed on the far plane, with z equal to w, and writing no depth, so it fills only what the
    // scenery leaves open.
    RenderSettings::Current().sky = New<Material>(Shader::Decode(R"(@shader Test/ClockSky
@depthWrite off
@cull off
@vertex
void main() { gl_Position = vec4(aPosition.xy, 1.0, 1.0); }
@fragment
void main() { oColor = vec4(0.0, fract(uEye.w), 0.0, 1.0); })"));
    const Ref<Camera> studio = AddCamera();
    studio->target = RenderTexture::TakeTemporary(8, 8, true);
    studio->clearMode = ClearMode::Color;
    studio->cullingMask = 0;
    studio->depth = -1;
    const Ref<MeshRenderer> screen = AddSquare(Tinted(kWhite), {1, 1, -1});
    screen->SharedMaterial()->SetMainTexture(studio->target);

    const Ref<Texture> before = Kept().first;
    RunFrames(10);
    // The material of `screen` stays as it was; only what lies in its texture changes, and the
    // picture must follow that too.
    studio->backgroundColor = kGreen;
    const auto [kept, keptDraws] = Kept();
    const auto [fresh, freshDraws] = Fresh(Picture);
    EXPECT_FALSE(AreAlike(kept, before));
    // Two shaders read the clock, so this can hold only while the clock stands still between the
    // captures.
    EXPECT_TRUE(AreAlike(kept, fresh));
    // The post, the screen and the sky; the ground is all that is kept, and a fresh camera draws
    // it as the fourth.
    EXPECT_EQ(keptDraws, 3);
    EXPECT_EQ(freshDraws, 4);
    RenderTexture::ReleaseTemporary(studio->target);
}

}  // namespace
