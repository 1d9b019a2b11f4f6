/*
 * Makes the glaring texture, mesh, shader and material that are shown in place of missing ones,
 * and logs what was missing. Texture, mesh and material are made on first use and then shared by
 * all who ask, so a change to one shows everywhere. `For` picks by class name and leaves the rest
 * to the other functions.
 */
#include "engine/render/StandIn.h"

#include "base/Dictionary.h"
#include "base/Immortal.h"
#include "base/Log.h"

namespace {

constexpr Color kMagenta{1, 0, 1, 1};
constexpr int32_t kSquaresAcross = 8;

/// One of each, remade when it has been destroyed.
struct StandIns {
    Ref<Texture> texture;
    Ref<Mesh> mesh;
    Ref<Material> material;
    HashSet<std::string> reported;
};

void Report(std::string_view kind, std::string_view name) {
    if (name.empty()) return;
    const std::string message = Format("The {0} \"{1}\" is missing", kind, name);
    // The set holds whole messages, so a texture and a mesh of the same name are each reported
    // once.
    if (Immortal<StandIns>().reported.Add(message)) Log::Error(message);
}

}  // namespace

Ref<Texture> StandIn::ForTexture(std::string_view name) {
    Report("texture", name);
    // A reference to the shared slot, so that the assignment below is what later calls find.
    Ref<Texture>& texture = Immortal<StandIns>().texture;
    if (texture) return texture;
    texture = New<Texture>(kSquaresAcross, kSquaresAcross);
    texture->filter = TextureFilter::Nearest;
    texture->wrap = TextureWrap::Repeat;
    for (int32_t y = 0; y < kSquaresAcross; ++y)
        for (int32_t x = 0; x < kSquaresAcross; ++x) texture->SetPixel(x, y, (x + y) % 2 ? Color::Black() : kMagenta);
    return texture;
}

Ref<Mesh> StandIn::ForMesh(std::string_view name) {
    Report("mesh", name);
    Ref<Mesh>& mesh = Immortal<StandIns>().mesh;
    if (mesh) return mesh;
    mesh = New<Mesh>(Mesh::Cube()->Data());
    mesh->Edit().colors.assign(mesh->VertexCount(), Pixel::From(kMagenta));
    return mesh;
}

Ref<Shader> StandIn::ForShader(std::string_view name) {
    Report("shader", name);
    return Shader::Find("Hidden/Missing");
}

Ref<Material> StandIn::ForMaterial(std::string_view name) {
    Report("material", name);
    Ref<Material>& material = Immortal<StandIns>().material;
    // No name is passed on, so a missing material is not reported as a missing shader too.
    if (!material) material = New<Material>(ForShader());
    return material;
}

Ref<Asset> StandIn::For(std::string_view className, std::string_view name) {
    if (className == "Texture") return ForTexture(name);
    if (className == "Mesh") return ForMesh(name);
    if (className == "Shader") return ForShader(name);
    if (className == "Material") return ForMaterial(name);
    return nullptr;
}
