/*
 * Checks the data side of rendering: textures, packing, meshes, materials, shader variants, camera
 * conversions, skinned poses, visibility and particles. The tests build objects and assets in
 * memory, many through the two fixture helpers, and compare the values read back with ones worked
 * out by hand or afresh. Malformed input is expected to throw or to return false, while tolerated
 * faults, such as missing art, are read from the log, which is emptied by being taken. Several
 * tests are sequences in which a line relies on the state left by the one before, so their
 * statements cannot be reordered freely.
 */
#include "engine/platform/Screen.h"
#include "engine/render/PaletteRows.h"
#include "engine/render/RenderHooks.h"
#include "engine/render/StandIn.h"
#include "engine/render/renderers/MeshRenderer.h"
#include "engine/render/renderers/ParticleSystem.h"
#include "engine/render/renderers/SkinnedRenderer.h"
#include "engine/scene/Template.h"
#include "support/engine/SceneTest.h"

namespace {

using testing::ElementsAre;
using testing::HasSubstr;

constexpr Color kRed{1, 0, 0, 1};
constexpr Color kBlue{0, 0, 1, 1};

// The tolerance is an absolute distance of 0.01, not a share of the value. It serves three- and
// four-part vectors alike, so one matcher covers positions, normals and tangents.
MATCHER_P(IsNear, expected, "") { return glm::distance(arg, expected) < 1e-2f; }

/// Everything here works with no graphics device.
class RenderData : public SceneTest {
protected:
    // Every call makes an object of its own, so two components added this way never share a
    // transform. The position is set before the component exists, and defaults to the origin.
    template <class T>
    Ref<T> Add(Vector3 position = {}) {
        const Ref<SceneObject> object = SceneObject::Create("Object");
        object->GetTransform()->SetPosition(position);
        return object->AddComponent<T>();
    }

    static Ref<Texture> Filled(int32_t width, int32_t height, Color color) {
        const Ref<Texture> texture = New<Texture>(width, height);
        texture->Fill({0, 0, width, height}, color);
        return texture;
    }
};

TEST_F(RenderData, PicturesKeepTheirTopRowFirstAndTexturesLast) {
    // One pixel wide: red above blue.
    const Bytes png = {0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A, 0x00, 0x00, 0x00, 0x0D, 0x49, 0x48,
                       0x44, 0x52, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x02, 0x08, 0x02, 0x00, 0x00,
                       0x00, 0x16, 0xE3, 0x21, 0x70, 0x00, 0x00, 0x00, 0x0D, 0x49, 0x44, 0x41, 0x54, 0x78,
                       0x9C, 0x63, 0xF8, 0xCF, 0x00, 0x02, 0xFF, 0x01, 0x08, 0x00, 0x01, 0xFF, 0xD9, 0x90,
                       0xBB, 0x35, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4E, 0x44, 0xAE, 0x42, 0x60, 0x82};
    // The file holds red in its first row, and pixel rows are counted from the bottom, so red must
    // arrive at y = 1 and blue at y = 0.
    const Ref<Texture> texture = Texture::Decode(png);
    EXPECT_EQ(texture->GetPixel(0, 1), kRed);
    EXPECT_EQ(texture->GetPixel(0, 0), kBlue);
    // Encoding has to turn the rows over again. If just one of the two directions did so, red
    // would come back at y = 0.
    EXPECT_EQ(Texture::Decode(texture->EncodePng())->GetPixel(0, 1), kRed);

    // The signature takes 8 bytes and the header chunk 25, so 30 bytes end inside the header's
    // checksum. Load answers false and leaves the earlier picture in place, still two rows high;
    // Decode has no earlier picture to keep and throws.
    EXPECT_FALSE(texture->Load(ByteView(png).first(30)));
    EXPECT_EQ(texture->Height(), 2);
    EXPECT_THROW(Texture::Decode(AsBytes("GIF89a")), FormatError);
}

TEST_F(RenderData, APictureLongerThanAskedIsScaledDownOrRefusedByItsHeader) {
    const Bytes wide = Filled(40, 20, kRed)->EncodePng();
    const auto texture = New<Texture>(1, 1);
    // The longer side is brought down to the limit and the other follows in proportion: 40 by 20
    // under a limit of 10 becomes 10 by 5, and under 30 becomes 30 by 15. A limit of 40 changes
    // nothing.
    for (const auto& [largestSide, width, height] : {std::tuple(40, 40, 20), {10, 10, 5}, {30, 30, 15}}) {
        // The texture starts at 1 by 1 and is used again in each round, so Load must resize it.
        // The assertion ends the test on failure, since the pixel read below would otherwise fall
        // outside a picture of the wrong size.
        ASSERT_TRUE(texture->Load(wide, largestSide)) << largestSide;
        EXPECT_EQ(glm::ivec2(texture->Width(), texture->Height()), glm::ivec2(width, height));
        EXPECT_EQ(texture->GetPixel(width - 1, height - 1), kRed);
    }
    // A refused load must not disturb the texture: it keeps the width of 30 that the last round of
    // the loop gave it.
    EXPECT_FALSE(texture->Load(wide, 9));
    EXPECT_EQ(texture->Width(), 30);
}

TEST_F(RenderData, TexturesRefusePlacesOutsideThem) {
    Texture texture(4, 4);
    // One area for each way to be outside: a negative start, an end at 3 + 2 = 5 in a width of 4,
    // a width that overflows 32 bits when 1 is added to it, and a negative height. The third would
    // slip past a check that adds start and width as plain 32-bit numbers.
    for (const PixelRect area : {PixelRect{-1, 0, 1, 1}, {3, 3, 2, 1}, {1, 1, INT32_MAX, 1}, {0, 0, 1, -1}})
        EXPECT_THROW(texture.Fill(area, kRed), ArgumentError);
    // An area of 2 by 2 needs four pixels and three are given, so the count has to be checked
    // before anything is copied.
    EXPECT_THROW(texture.SetPixels({0, 0, 2, 2}, std::vector<Pixel>(3)), ArgumentError);
    EXPECT_THROW(texture.Resize(0, 4), ArgumentError);
    // The place itself lies inside the target, so the error is about the target's state, not about
    // the argument.
    EXPECT_THROW(RenderTexture(4, 4).GetPixel(0, 0), StateError);
}

TEST_F(RenderData, PackingGrowsToFitAndThenShrinksTheParts) {
    const List<Ref<Texture>> parts = {Filled(30, 30, kRed), Filled(30, 20, kBlue)};
    // Side by side the parts need at least 60 pixels of width. The first limit leaves room for an
    // atlas of 64 by 32 at full size; the second holds it to 32 by 32, where the parts must
    // shrink.
    for (const int32_t largestSide : {2048, 32}) {
        Texture atlas(1, 1);
        const List<Rect> places = atlas.Pack(parts, 1, largestSide);
        const Vector2 size(atlas.Width(), atlas.Height());
        EXPECT_EQ(size, Vector2(std::min(largestSide, 64), 32));
        // Places are fractions of the atlas, so they are multiplied by its size to get pixels.
        // Comparing two truths covers both rounds: the first part is exactly 30 pixels wide under
        // the large limit and must not be under the small one.
        EXPECT_EQ(places[0].width * size.x == 30, largestSide == 2048);
        for (int32_t index = 0; index < 2; ++index) {
            // The middle is sampled because it lies away from the padding and from edges that
            // shrinking may have blended.
            const glm::ivec2 middle(places[index].Center() * size);
            EXPECT_EQ(atlas.GetPixel(middle.x, middle.y), parts[index]->GetPixel(0, 0));
        }
    }
}

TEST_F(RenderData, TemporaryTargetsAreReusedBySize) {
    const Ref<RenderTexture> first = RenderTexture::TakeTemporary(16, 8);
    RenderTexture::ReleaseTemporary(first);
    // The second release must do nothing. Were the target noted as free twice, the two requests
    // for 16 by 8 below would both get it, and two users would draw into the same target.
    RenderTexture::ReleaseTemporary(first);
    // A free target of another size does not serve: this request gets a different one and leaves
    // the 16 by 8 target free for the next line.
    EXPECT_NE(RenderTexture::TakeTemporary(8, 8), first);
    EXPECT_EQ(RenderTexture::TakeTemporary(16, 8), first);
    EXPECT_NE(RenderTexture::TakeTemporary(16, 8), first);
}

TEST_F(RenderData, MeshesCombineAndDeriveTheirNormalsAndTangents) {
    // The first quad is moved two to the right and the second is mirrored in x. Mirroring reverses
    // the winding of its triangles, so combining has to turn them back, or the normals derived
    // from them below would point the other way.
    const Mesh::Piece pieces[] = {{Mesh::Quad(), ComposeMatrix({2, 0, 0}, {}, Vector3(1))},
                                  {Mesh::Quad(), ComposeMatrix({}, {}, {-1, 1, 1})}};
    const Ref<Mesh> mesh = Mesh::Combine(pieces);
    // Bounds are written as centre and size. The quads reach from -0.5 to 0.5 and from 1.5 to 2.5
    // in x, which together gives a centre of 1 and a size of 3.
    EXPECT_EQ(mesh->GetBounds(), (Bounds{{1, 0, 0}, {3, 1, 0}}));
    mesh->RecalculateNormals();
    EXPECT_THAT(mesh->Data().normals, testing::Each(IsNear(-kForward)));
    mesh->RecalculateTangents();
    // The front vertex belongs to the plain quad and the back one to the mirrored quad. Mirroring
    // turns the tangent round and also flips the sign in w, which tells on which side the
    // bitangent lies.
    EXPECT_THAT(mesh->Data().tangents.front(), IsNear(Vector4(1, 0, 0, -1)));
    EXPECT_THAT(mesh->Data().tangents.back(), IsNear(Vector4(-1, 0, 0, 1)));
}

TEST_F(RenderData, FaultyMeshesAreReportedOnceAndNotDrawn) {
    // Each case has one vertex and one fault: an index of 1 where only 0 exists, two indices that
    // make no whole triangle, two texture coordinates for a single vertex, and a bone weight with
    // no bind pose to refer to.
    const std::pair<MeshData, const char*> cases[] = {
        {{.positions = {{}}, .subMeshes = {{0, 0, 1}}}, "a vertex"},
        {{.positions = {{}}, .subMeshes = {{0, 0}}}, "unfinished"},
        {{.positions = {{}}, .uvs = {{}, {}}}, "lengths"},
        {{.positions = {{}}, .boneWeights = {{}}}, "a bone"},
    };
    for (const auto& [data, fault] : cases) {
        const Mesh mesh(data);
        // Two questions are put to the mesh, yet the log must hold a single entry, so the outcome
        // of the check has to be remembered. A faulty mesh answers with empty bounds instead of
        // throwing.
        EXPECT_FALSE(mesh.IsDrawable());
        EXPECT_EQ(mesh.GetBounds(), Bounds());
        EXPECT_THAT(log.Take(), ElementsAre(HasSubstr(fault)));
    }
}

TEST_F(RenderData, MaterialsReadTheirFilesAndFallBackOnTheShader) {
    // Stands for an asset source that has nothing, so that each name looked up through it takes
    // the path for missing art.
    const auto findNothing = [](std::string_view, std::string_view) { return nullptr; };
    const Ref<Material> material = Material::Decode(
        R"({"shader": "Lit/Figure", "queue": 2001, "_Emission": "#0000FF", "_Area": [1, 2, 3], "_MainTex": "bark"})",
        "Tree", findNothing);
    EXPECT_EQ(material->Queue(), 2001);
    EXPECT_EQ(material->GetColor("_Emission"), kBlue);
    // Three numbers fill x, y and z, and w becomes 1. The value can be read although HasProperty,
    // asked about the same name below, answers false.
    EXPECT_EQ(material->GetVector("_Area"), Vector4(1, 2, 3, 1));
    // The file does not mention this one; the value comes from the shader's defaults.
    EXPECT_EQ(material->GetFloat("_AlphaScale"), 1);
    EXPECT_FALSE(material->HasProperty("_Area"));
    EXPECT_EQ(material->MainTexture(), StandIn::ForTexture());
    EXPECT_EQ(Material::Decode(R"({"shader": "Gone"})", "", findNothing)->shader, StandIn::ForShader());
    // A missing texture or shader is logged and replaced, and the material stays usable. The
    // entries come in the order of the two decodes.
    EXPECT_THAT(log.Take(), ElementsAre(R"(The texture "bark" is missing)", R"(The shader "Gone" is missing)"));

    // Unlike missing art, a malformed file is refused outright: no text, a list in place of an
    // object, a number as the shader's name, and a colour with too few digits.
    for (const char* json : {"", "[]", R"({"shader": 1})", R"({"shader": "Lit/Color", "_Color": "#F"})"})
        EXPECT_THROW(Material::Decode(json, "", findNothing), FormatError) << json;
    // Order counts as well as syntax: a variant that names _Later before the line declaring it is
    // refused even though the declaration follows. Names are checked too, so neither a semicolon
    // after the variant's name nor a digit at its start gets through.
    for (const char* text : {"", "@shader A\n@blend oddly", "@shader A\n@include ../A", "@shader A\n@color _A 1",
                             "@shader A\n@variant B _Later\n@float _Later 0", "@shader A\n@float _A 0\n@variant B",
                             "@shader A\n@float _A 0\n@variant B; _A", "@shader A\n@float _A 0\n@variant 1B _A",
                             "@shader A\n@float _A 0\n@variant B _A\n@variant C _A\n@variant D _A\n@variant E _A",
                             "@shader A\n@float _A 0\n@variant B _A _Later"})
        EXPECT_THROW(Shader::Decode(text), FormatError) << text;
}

TEST_F(RenderData, AShaderReadsTheClockInTheVariantsWhoseCodeReadsIt) {
    // Variants are numbered by bits in the order they are declared, so TICKING is 0b01 and SWAYING
    // 0b10. In this source the clock is uEye.w, read by the vertex code under SWAYING and by the
    // fragment code under TICKING.
    const Ref<Shader> shader = Shader::Decode(R"(@shader Clocks
@float _Ticks 0
@float _Sways 0
@variant TICKING _Ticks
@variant SWAYING _Sways
@vertex
void main() {
#ifndef SWAYING
    gl_Position = vec4(0.0);
#elif 1
    gl_Position = vec4(uEye.w);
#endif
}
@fragment
void main() {
#ifdef TICKING
#ifdef SOFT_SHADOWS
    oColor = vec4(0.0);
#else
    oColor = vec4(uEye.w);
#endif
#else
    oColor = vec4(1.0);
#endif
})");
    // With neither bit set the vertex code takes the ifndef branch and the fragment code the last
    // else, and both write constants.
    EXPECT_FALSE(shader->ReadsTime(0b00));
    // SOFT_SHADOWS is not one of the declared variants, so the mask does not settle it. One of its
    // two branches reads the clock, and that is enough for a yes.
    EXPECT_TRUE(shader->ReadsTime(0b01));
    // SWAYING rules out the ifndef branch, which leaves the elif with its constant condition to be
    // followed as taken.
    EXPECT_TRUE(shader->ReadsTime(0b10));
    EXPECT_TRUE(shader->ReadsTime(0b11));
    // Without a mask the question covers all variants together, and one that reads the clock makes
    // the answer yes.
    EXPECT_TRUE(shader->ReadsTime());
    EXPECT_FALSE(Shader::Find(ShaderNames::kLit)->ReadsTime());

    // A name for the clock, made outside every variant, reads it wherever it is used.
    const Ref<Shader> named = Shader::Decode(R"(@shader NamedClock
@float _Ticks 0
@variant TICKING _Ticks
@vertex
#define NOW uEye.w
void main() { gl_Position = vec4(NOW); }
@fragment
void main() { oColor = vec4(1.0); })");
    EXPECT_TRUE(named->ReadsTime(0b0));
    EXPECT_TRUE(named->ReadsTime(0b1));
}

TEST_F(RenderData, TemplatesLoadWithStandInsForMissingArt) {
    struct NoAssets final : AssetResolver {
        Ref<EngineObject> Resolve(std::string_view, std::string_view) override { return nullptr; }
    } assets;
    const auto renderer = LoadTemplate(R"({"MeshRenderer": {"mesh": "rock", "materials": "moss"}})", "Rock", assets)
                              ->GetComponent<MeshRenderer>();
    EXPECT_EQ(renderer->mesh, StandIn::ForMesh());
    EXPECT_EQ(renderer->SharedMaterial(), StandIn::ForMaterial());
    // The order in which the template's fields are read is not part of the promise, so the entries
    // may come either way round.
    EXPECT_THAT(log.Take(), testing::UnorderedElementsAre(HasSubstr("mesh \"rock\""), HasSubstr("material \"moss\"")));
}

TEST_F(RenderData, ARendererCopiesASharedMaterialOnce) {
    const Ref<Material> shared = Material::Create(ShaderNames::kLit);
    const Ref<MeshRenderer> renderer = Add<MeshRenderer>();
    renderer->SetSharedMaterial(shared);
    // The first request for an own material makes the copy. The second must return that same copy,
    // or the red just set would be lost; the shared one stays white throughout.
    renderer->OwnMaterial()->SetMainColor(kRed);
    EXPECT_EQ(renderer->OwnMaterial()->MainColor(), kRed);
    EXPECT_EQ(shared->MainColor(), Color::White());

    const Ref<Material> own = renderer->SharedMaterial();
    EXPECT_EQ(renderer->OwnMaterial(), own);
    const Ref<MeshRenderer> other = Add<MeshRenderer>();
    // Taking over the list does not take over ownership. The second renderer must make its own
    // copy, or a change through either would show on both.
    other->materials = renderer->materials;
    EXPECT_NE(other->OwnMaterial(), own);
}

TEST_F(RenderData, CamerasConvertBetweenScreenAndWorld) {
    // The viewport is the right half of the screen, 400 by 400 pixels starting at x = 400. The
    // camera stands at height 1 and looks along +x, so the point lies 10 ahead, 10 to the right
    // and 5 up. The tiny scale on its transform must not enter the result.
    Screen::SetResolution(800, 400);
    const Ref<Camera> camera = Add<Camera>({0, 1, 0});
    camera->GetTransform()->SetEulerAngles({0, 90, 0});
    camera->GetTransform()->SetLocalScale(Vector3(0.01f));
    camera->viewport = {0.5f, 0, 0.5f, 1};
    camera->fieldOfView = 90;
    camera->orthographicSize = 20;

    const Vector3 world(10, 6, -10);
    // In perspective, 90 degrees show 10 to each side at depth 10, so the point is at the right
    // edge, x = 800, and halfway up the upper half, y = 300. Orthographic, the half height is 20:
    // x = 600 + 200 * 10 / 20 = 700 and y = 200 + 200 * 5 / 20 = 250. The third number is the
    // depth.
    for (const auto& [orthographic, screen] : {std::pair(false, Vector3(800, 300, 10)), {true, {700, 250, 10}}}) {
        camera->orthographic = orthographic;
        EXPECT_THAT(camera->WorldToScreenPoint(world), IsNear(screen));
        EXPECT_THAT(camera->ScreenToWorldPoint(screen), IsNear(world));
        const Ray ray = camera->ScreenPointToRay(Vector2(screen));
        // The distance is measured from the ray's own origin, so the check holds wherever along
        // the line of sight the ray begins.
        EXPECT_THAT(ray.PointAt(glm::distance(ray.origin, world)), IsNear(world));
    }
}

TEST_F(RenderData, SkinnedBoundsFollowThePose) {
    const Ref<SkinnedRenderer> renderer = Add<SkinnedRenderer>({1, 0, 0});
    // The cube's data is copied into a new mesh, so the edits below do not reach the one that
    // Mesh::Cube hands out.
    renderer->mesh = New<Mesh>(Mesh::Cube()->Data());
    // One entry for each vertex: six faces of four corners make 24.
    renderer->mesh->Edit().boneWeights.resize(24);
    renderer->mesh->Edit().bindPoses = {ComposeMatrix({0, -1, 0}, {}, Vector3(1))};
    // With no bone the mesh rests at the renderer, and the bind pose's shift of -1 must cancel
    // out.
    EXPECT_THAT(renderer->WorldBounds().center, IsNear(Vector3(1, 0, 0)));

    renderer->bones = {SceneObject::Create("Bone")->GetTransform()};
    renderer->bones[0]->SetPosition({0, 5, 0});
    // Once there is a bone the renderer's own position no longer counts: 5 from the bone and -1
    // from the bind pose give 4. The local bounds are the same box seen from the renderer at x =
    // 1, hence the -1.
    EXPECT_THAT(renderer->WorldBounds().center, IsNear(Vector3(0, 4, 0)));
    EXPECT_THAT(renderer->LocalBounds().center, IsNear(Vector3(-1, 4, 0)));

    // Bounds and bone list are the products of the placements, to the bit, with a bone or at rest without one.
    renderer->mesh->Edit().bindPoses = {ComposeMatrix({0.2f, -1.3f, 0.4f}, FromEuler({10, 20, 30}), Vector3(0.9f))};
    const Bounds box = *renderer->mesh->BoneBounds()[0];
    const Matrix4 bindPose = renderer->mesh->Data().bindPoses[0];
    const Ref<Camera> camera = Add<Camera>();
    renderer->bones[0]->SetPosition({0.3f, 5.1f, -2.7f});
    renderer->bones[0]->SetEulerAngles({31, 47, 13});
    renderer->bones[0]->SetLocalScale({1.1f, 2.3f, 0.7f});
    renderer->GetTransform()->SetEulerAngles({0, 21, 0});
    for (const bool bound : {true, false}) {
        if (!bound) renderer->bones = {};
        // Without a bone its place is worked backwards from the renderer, so that multiplying by
        // the bind pose leads back to the renderer's placement. The comparisons below are exact,
        // so even a regrouping of these products could fail them.
        const Matrix4 toWorld = bound ? renderer->bones[0]->LocalToWorld()
                                      : renderer->GetTransform()->LocalToWorld() * glm::inverse(bindPose);
        const Bounds posed = box.Transformed(toWorld);
        EXPECT_EQ(renderer->WorldBounds(), Bounds::FromCorners(posed.Min(), posed.Max()));
        // Transposing and then cutting to mat3x4 keeps the first three rows of the matrix. The
        // fourth is 0, 0, 0, 1 for such placements and is not stored.
        EXPECT_EQ(renderer->GeometryFor(*camera).bones[0], glm::mat3x4(glm::transpose(toWorld * bindPose)));
    }
}

TEST_F(RenderData, AFigureThatStandsStillKeepsItsPoseUntilAnythingItFollowsChanges) {
    const Ref<SkinnedRenderer> renderer = Add<SkinnedRenderer>({1, 0, 0});
    renderer->mesh = New<Mesh>(Mesh::Cube()->Data());
    renderer->mesh->Edit().boneWeights.resize(24);
    renderer->mesh->Edit().bindPoses = {ComposeMatrix({0.2f, -1.3f, 0.4f}, FromEuler({10, 20, 30}), Vector3(0.9f))};
    const Ref<SceneObject> parent = SceneObject::Create("Parent");
    const Ref<SceneObject> bone = SceneObject::Create("Bone");
    bone->SetParent(parent);
    bone->GetTransform()->SetLocalPosition({0.3f, 5.1f, -2.7f});
    renderer->bones = {bone->GetTransform()};
    const Ref<Camera> camera = Add<Camera>();

    // What the renderer must give now, worked out afresh from what it follows, asked for apart or, as a camera asks,
    // together; then the pose comes with the bounds when the figure was drawn the time before.
    const auto expectFollows = [&](std::string_view change, bool togetherFirst) {
        const Matrix4 bindPose = renderer->mesh->Data().bindPoses[0];
        // A bone that was destroyed reads as null here, so it is handled like an empty list and
        // the figure is expected at rest.
        const Ref<Transform> placed = renderer->bones.IsEmpty() ? nullptr : renderer->bones[0];
        const Matrix4 toWorld =
            placed ? placed->LocalToWorld() : renderer->GetTransform()->LocalToWorld() * glm::inverse(bindPose);
        const Bounds posed = renderer->mesh->BoneBounds()[0]->Transformed(toWorld);
        const Bounds bounds = Bounds::FromCorners(posed.Min(), posed.Max());
        const glm::mat3x4 rows(glm::transpose(toWorld * bindPose));
        // Asked twice with nothing changed between, so that an answer kept from the first round is
        // compared as well as one freshly worked out.
        const auto apart = [&] {
            for (int32_t call = 0; call < 2; ++call) {
                EXPECT_EQ(renderer->WorldBounds(), bounds) << change;
                EXPECT_EQ(renderer->GeometryFor(*camera).bones[0], rows) << change;
            }
        };
        const auto together = [&] {
            // Drawn, not drawn and drawn again: the middle round must leave the geometry empty,
            // and the last must still give the right bones after a round that skipped them.
            for (const bool drawn : {true, false, true}) {
                std::optional<Renderer::Geometry> geometry;
                const auto wanted = [&](const Bounds& seen) {
                    EXPECT_EQ(seen, bounds) << change;
                    return drawn;
                };
                EXPECT_EQ(renderer->WorldBoundsAndGeometry(*camera, wanted, geometry), bounds) << change;
                // An assertion inside a lambda leaves just that lambda, so the remaining checks of
                // this change still run.
                ASSERT_EQ(geometry.has_value(), drawn) << change;
                if (geometry) EXPECT_EQ(geometry->bones[0], rows) << change;
            }
        };
        if (togetherFirst) together();
        apart();
        if (!togetherFirst) together();
    };
    const Ref<SceneObject> other = SceneObject::Create("Other");
    other->GetTransform()->SetPosition({-4, 2, 1});
    const Ref<Mesh> another = New<Mesh>(renderer->mesh->Data());
    another->Edit().bindPoses = {ComposeMatrix({1, 2, 3}, FromEuler({0, 45, 0}), Vector3(1.5f))};
    // The changes build on one another and must keep their order. For example, destroying the
    // other object takes away the bone only because an earlier entry put it into the list, and
    // moving the renderer matters only while no bone is there.
    const std::pair<std::string_view, std::function<void()>> kChanges[] = {
        {"nothing", [] {}},
        {"the bone's parent moved",
         [&] {
             parent->GetTransform()->SetPosition({2, 0, 0});
         }},
        {"the bone turned",
         [&] {
             bone->GetTransform()->SetLocalEulerAngles({31, 47, 13});
         }},
        // What the pose is worked out from must be noted with it, even when the bounds, worked out anew, noted
        // something else.
        {"the bone was swapped between the bounds and the pose, and back",
         [&] {
             bone->GetTransform()->SetLocalPosition({-1, 2, 0.5f});
             renderer->WorldBounds();
             renderer->bones[0] = other->GetTransform();
             renderer->GeometryFor(*camera);
             renderer->bones[0] = bone->GetTransform();
         }},
        {"the bone was replaced", [&] { renderer->bones[0] = other->GetTransform(); }},
        {"the bind pose was edited",
         [&] {
             renderer->mesh->Edit().bindPoses[0] = ComposeMatrix({0, -1, 0}, {}, {1, 2, 1});
         }},
        {"the mesh was replaced", [&] { renderer->mesh = another; }},
        {"the bone was destroyed",
         [&] {
             DestroyNow(other);
             EXPECT_FALSE(renderer->bones[0]);
         }},
        {"the renderer moved without its bone",
         [&] {
             renderer->GetTransform()->SetEulerAngles({0, 21, 0});
         }},
        {"the bone came back", [&] { renderer->bones = {bone->GetTransform()}; }},
        {"the bone was replaced between the bounds and the pose",
         [&] {
             bone->GetTransform()->SetLocalPosition({0.3f, 5.1f, -2.7f});
             renderer->WorldBounds();
             renderer->bones[0] = parent->GetTransform();
             renderer->GeometryFor(*camera);
         }},
    };
    // The parity alternates which way of asking meets the change first, since whichever comes
    // second may find the pose already brought up to date.
    for (size_t index = 0; index < std::size(kChanges); ++index) {
        const auto& [change, make] = kChanges[index];
        make();
        expectFollows(change, index % 2 == 0);
    }
}

TEST_F(RenderData, PosesTakeTheLowestFreePlaceOfABlockOfTheirSizeAndKeepTheirBones) {
    PaletteRows::Row first;
    PaletteRows::Row second;
    first.Resize(3);
    second.Resize(3);
    // The pointer to a row's first bone identifies its block. The expected places 1, 2 and 0 below
    // hold only if no other row of three bones is alive when the test begins.
    const std::optional<PaletteRows::Span> block = PaletteRows::BlockOf(first.Bones().data(), 3);
    ASSERT_TRUE(block);
    EXPECT_EQ(block->PlaceOf(second.Bones().data()), 1u);
    first.Bones()[2] = glm::mat3x4(2);
    // A copy takes a place of its own, the third, and brings the bones along.
    const PaletteRows::Row copy = first;
    EXPECT_EQ(block->PlaceOf(copy.Bones().data()), 2u);
    EXPECT_EQ(copy.Bones()[2], glm::mat3x4(2));

    // Growing to four bones moves the row to a block of another size and frees place 0 here. The
    // bones it had are carried over and the added one is zero.
    first.Resize(4);
    EXPECT_THAT(first.Bones(), ElementsAre(glm::mat3x4(0), glm::mat3x4(0), glm::mat3x4(2), glm::mat3x4(0)));
    EXPECT_FALSE(block->PlaceOf(first.Bones().data()));
    PaletteRows::Row third;
    third.Resize(3);
    EXPECT_EQ(block->PlaceOf(third.Bones().data()), 0u);
    // Place 0 was last used by a row whose third bone was not zero, so a reused place has to be
    // cleared when it is handed out.
    EXPECT_THAT(third.Bones(), testing::Each(glm::mat3x4(0)));
    // A pointer into the middle of a row is not the start of a place, and memory outside the
    // blocks belongs to none.
    EXPECT_FALSE(block->PlaceOf(third.Bones().data() + 1));
    const glm::mat3x4 elsewhere[3]{};
    EXPECT_FALSE(PaletteRows::BlockOf(elsewhere, 3));
}

TEST_F(RenderData, VisibilityIsToldInFramesThatAreNotDrawn) {
    struct Watcher final : ViewWatcher {
        std::string heard;
        void OnEnterView() override { heard += "+"; }
        void OnLeaveView() override { heard += "-"; }
    };
    const Ref<Camera> camera = Add<Camera>();
    const Ref<Watcher> watcher = Add<Watcher>({0, 0, 5});
    watcher->Owner()->AddComponent<MeshRenderer>()->mesh = Mesh::Cube();
    RunFrames(2);
    // The camera starts at the origin facing the cube at z = 5, which gives the first plus.
    // Turning away gives a minus, turning back a plus, and the mask without bit 0 leaves out the
    // object's layer for the last minus.
    camera->GetTransform()->SetEulerAngles({0, 180, 0});
    RunFrames(2);
    camera->GetTransform()->SetEulerAngles({});
    RunFrames(2);
    camera->cullingMask = ~1;
    RunFrames(2);
    EXPECT_EQ(watcher->heard, "+-+-");
}

TEST_F(RenderData, ParticlesComeByRateAndBurstAndStartAfreshWhenShown) {
    const Ref<ParticleSystem> system = Add<ParticleSystem>();
    system->duration = 1;
    system->looping = false;
    system->rate = 10.5f;
    system->bursts = {{0, 5}, {0.5f, 3}};
    system->startLifetime = {2};
    RunSeconds(0.44);
    // 10.5 a second for 0.44 seconds makes 4.62, of which the 4 whole particles have come, plus
    // the burst of 5 at time 0.
    EXPECT_EQ(system->ParticleCount(), 4 + 5);
    RunSeconds(1);
    // Emission stops at the duration of 1 second, so the rate adds 10 in all and both bursts have
    // come. The oldest particles are 1.44 seconds old, short of their 2, so none is gone yet.
    EXPECT_EQ(system->ParticleCount(), 10 + 5 + 3);
    EXPECT_FALSE(system->IsEmitting());
    RunSeconds(2);
    // At 3.44 seconds even a particle born at the very end of emission has outlived its 2 seconds.
    // Playing ends with the last particle, not with the emission.
    EXPECT_FALSE(system->IsPlaying());

    system->maxParticles = 2;
    system->Owner()->SetActive(false);
    // Hiding and showing restarts the clock, so the burst of 5 at time 0 comes again and is cut to
    // the new limit of 2.
    system->Owner()->SetActive(true);
    RunFrames();
    EXPECT_EQ(system->ParticleCount(), 2);
}

TEST_F(RenderData, ParticlesInWorldSpaceStayBehind) {
    for (const auto& [space, x] : {std::pair(ParticleSystem::Space::World, 0), {ParticleSystem::Space::Local, 7}}) {
        const Ref<ParticleSystem> system = Add<ParticleSystem>();
        // Stopped first so that the system adds nothing by itself. The bounds then hold just the
        // emitted particle, which has no speed and can move only with the system.
        system->Stop();
        system->space = space;
        system->startSpeed = {0};
        system->EmitAt({0, 2, 0}, 0, 1);
        system->GetTransform()->SetPosition({7, 0, 0});
        EXPECT_THAT(system->WorldBounds().center, IsNear(Vector3(x, 2, 0)));
    }
}

}  // namespace
