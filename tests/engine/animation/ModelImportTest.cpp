/*
 * Imports a small glTF model written out as text, and checks that nodes, meshes and clips are all
 * mirrored along x in the same way. The faulty models are made from the same text by replacing one
 * piece at a time, so the sound model and its byte sizes are what both tests rest on.
 */
#include "engine/animation/ModelImport.h"

#include "base/Text.h"
#include "engine/animation/AnimationClip.h"
#include "engine/render/renderers/MeshRenderer.h"
#include "engine/scene/Template.h"
#include "support/engine/Near.h"
#include "support/engine/SceneTest.h"

namespace {

// The buffer holds the floats 0 0 0, 1 0 0, 0 1 0, and then 0 2.
constexpr std::string_view kModel = R"({
    "asset": {"version": "2.0"}, "scenes": [{"nodes": [0]}],
    "nodes": [{"name": "Base", "children": [1, 2], "matrix": [0,0,-2,0, 0,2,0,0, 2,0,0,0, 3,4,5,1]},
              {"name": "Twin", "extras": {"wayfarer": "{\"layer\": 15}"}}, {"name": "Twin", "mesh": 0}],
    "meshes": [{"name": "Sail", "primitives": [{"attributes": {"POSITION": 0}}]}],
    "animations": [{"name": "Slide", "samplers": [{"input": 1, "output": 2}],
                    "channels": [{"sampler": 0, "target": {"node": 2, "path": "translation"}}]}],
    "accessors": [{"bufferView": 0, "componentType": 5126, "count": 3, "type": "VEC3"},
                  {"bufferView": 0, "byteOffset": 36, "componentType": 5126, "count": 2, "type": "SCALAR"},
                  {"bufferView": 0, "componentType": 5126, "count": 2, "type": "VEC3"}],
    "bufferViews": [{"buffer": 0, "byteLength": 44}],
    "buffers": [{"byteLength": 44,
        "uri": "data:application/octet-stream;base64,AAAAAAAAAAAAAAAAAACAPwAAAAAAAAAAAAAAAAAAgD8AAAAAAAAAAAAAAEA="}]})";

using ModelImportTest = SceneTest;

Ref<SceneObject> Import(std::string_view text) {
    // The importer gets a resolver without assets, so a model must bring all that it needs.
    NoAssets assets;
    return ImportModel(AsBytes(text), "Boat", assets);
}

TEST_F(ModelImportTest, MirrorsNodesMeshesAndClipsAlike) {
    const Ref<SceneObject> model = Import(kModel);
    // Two siblings share the name Twin. The second becomes Twin_2, and the clip's track must use
    // that new name to reach it.
    EXPECT_EQ(model->Find("Base/Twin")->Layer(), 15);

    const Ref<SceneObject> sail = model->Find("Base/Twin_2");
    const MeshData& mesh = sail->GetComponent<MeshRenderer>()->mesh->Data();
    // The matrix is stored by columns, so the point (1, 0, 0) becomes (3, 4, 5) + (0, 0, -2) = (3,
    // 4, 3), and mirroring makes x -3.
    EXPECT_THAT(sail->GetTransform()->TransformPoint(mesh.positions[1]), IsNear(Vector3(-3, 4, 3), 1e-4));
    // The file gives no normals, so this one comes from the triangle. Mirroring the points without
    // also reversing their order would turn it round.
    EXPECT_THAT(mesh.normals[0], IsNear(kForward, 1e-4)) << "the front is still the front";

    const auto clip = model->GetComponent<ModelContents>()->Find("Slide", "AnimationClip").Cast<AnimationClip>();
    EXPECT_EQ(clip->Length(), 2);
    EXPECT_EQ(clip->tracks[0].path, "Base/Twin_2");
    // Halfway between the keys at 0 and 2 seconds x is 0.5, mirrored like the mesh.
    EXPECT_EQ(clip->tracks[0].Sample(1), Vector4(-0.5f, 0, 0, 0));
}

TEST_F(ModelImportTest, RefusesMalformedFiles) {
    // Each first text must occur in the model, or nothing is replaced and the import succeeds. The
    // first three faults reach 48 bytes into a buffer of 44; the fourth makes a node its own
    // child.
    const std::pair<std::string_view, std::string_view> faults[] = {
        {R"("count": 3)", R"("count": 4)"},
        {R"("byteOffset": 36)", R"("byteOffset": 40)"},
        {R"("buffer": 0, "byteLength": 44)", R"("buffer": 0, "byteLength": 48)"},
        {R"("children": [1, 2])", R"("children": [1, 0])"},
        {R"("mesh": 0)", R"("mesh": 1)"},
        {R"("output": 2)", R"("output": 0)"},
        {R"({"POSITION": 0}})", R"({"POSITION": 0, "NORMAL": 2}})"},
        {"data:application/octet-stream;base64,", "../"},
    };
    for (const auto& [sound, faulty] : faults)
        EXPECT_THROW(Import(Text::Replace(kModel, sound, faulty)), FormatError) << faulty;
    // Nesting this deep must end in an error, not in an exhausted stack.
    EXPECT_THROW(Import(std::string(100000, '[')), FormatError);
    // The chunk claims 255 bytes where 4 follow. The length is passed because the literal contains
    // zeros.
    EXPECT_THROW(Import(std::string_view("glTF\2\0\0\0\x18\0\0\0\xFF\0\0\0JSON{}  ", 24)), FormatError);
}

}  // namespace
