/*
 * Turns the triangle primitives of a glTF mesh into one engine mesh and a matching list of
 * materials. Meshes and materials are kept in maps, so asking again gives the same object, and
 * each new one also goes into the list shared with the importer. Vertices are converted on the
 * way: x is mirrored, the winding turned, v flipped and colours brought to display gamma.
 */
#include "engine/animation/GltfMeshes.h"

#include <glm/gtc/type_ptr.hpp>
#include <numeric>

#include "base/Numbers.h"

namespace {

constexpr float kGamma = 2.2f;

// `MeshOf` and `MaterialsOf` must both skip by this same test, or the materials would no longer
// line up with the sub-meshes. `AddPrimitive` also relies on it for the positions.
bool IsTriangles(const tinygltf::Primitive& primitive) {
    return primitive.mode == TINYGLTF_MODE_TRIANGLES && primitive.attributes.contains("POSITION");
}

/// glTF gives colours in linear light, and the engine shades them as they are displayed.
Color Displayed(Vector4 linear) {
    // Negative values are raised to 0 first, since a power of a negative base is undefined. A
    // linear 0.5 is shown as about 0.73; alpha is not converted.
    const Vector3 shown = glm::pow(glm::max(Vector3(linear), 0.0f), Vector3(1 / kGamma));
    return {shown.x, shown.y, shown.z, linear.w};
}

BoneWeights HeaviestFirst(Vector4 joints, Vector4 weights) {
    std::array order{0, 1, 2, 3};
    // The place breaks ties, so equal weights always come out in the same order.
    std::ranges::sort(order, {}, [&](int place) { return std::pair(-weights[place], place); });
    const float total = glm::dot(glm::max(weights, 0.0f), Vector4(1));
    BoneWeights sorted;
    // Stops at the first weight that is not positive, so `total` is above zero whenever it
    // divides. Weights 0.1, 0.6, 0, 0.1 come out as 0.75, 0.125, 0.125 for places 1, 0 and 3.
    for (int place = 0; place < Vector4::length() && weights[order[place]] > 0; ++place) {
        sorted.bones[place] = CheckedCast<uint8_t>(ToInt(joints[order[place]]));
        sorted.weights[place] = weights[order[place]] / total;
    }
    return sorted;
}

}  // namespace

void GltfMeshes::AddPrimitive(MeshData& data, const tinygltf::Primitive& primitive) const {
    const std::vector<Vector4> positions = mFile.ReadVectors(primitive.attributes.at("POSITION"));
    // A missing attribute gives one `fill` for each vertex, which keeps the arrays as long as the
    // positions. `fill` also completes short elements, so a colour of three numbers gets alpha 1.
    const auto attribute = [&](const char* name, Vector4 fill = {}) {
        const auto found = primitive.attributes.find(name);
        if (found == primitive.attributes.end()) return std::vector(positions.size(), fill);
        std::vector<Vector4> values = mFile.ReadVectors(found->second, fill);
        if (values.size() != positions.size()) throw FormatError("the attributes of a mesh differ in length");
        return values;
    };
    // Taken before anything is appended: the primitives share the vertex arrays, and this is where
    // this one's vertices start.
    const auto first = static_cast<uint32_t>(data.positions.size());
    for (const Vector4& position : positions) data.positions.push_back(MirroredPoint(position));
    for (const Vector4& normal : attribute("NORMAL")) data.normals.push_back(MirroredPoint(normal));
    for (const Vector4& uv : attribute("TEXCOORD_0")) data.uvs.emplace_back(uv.x, 1 - uv.y);
    // Each primitive of a mesh that has light-map coordinates gives some: its own, or else its first set.
    if (primitive.attributes.contains("TEXCOORD_1")) {
        // Fills in for earlier primitives that had no second set. The list is either empty or
        // `first` long here: after primitives of 100 and 50 vertices without one, 150 are copied;
        // if it is already filled, none are.
        data.lightMapUvs.insert(data.lightMapUvs.end(), data.uvs.begin() + std::ssize(data.lightMapUvs),
                                data.uvs.begin() + first);
        for (const Vector4& uv : attribute("TEXCOORD_1")) data.lightMapUvs.emplace_back(uv.x, 1 - uv.y);
    } else if (!data.lightMapUvs.empty()) {
        data.lightMapUvs.insert(data.lightMapUvs.end(), data.uvs.begin() + first, data.uvs.end());
    }
    for (const Vector4& color : attribute("COLOR_0", Vector4(1))) data.colors.push_back(Pixel::From(Displayed(color)));
    if (!data.bindPoses.empty())
        std::ranges::transform(attribute("JOINTS_0"), attribute("WEIGHTS_0"), std::back_inserter(data.boneWeights),
                               HeaviestFirst);

    std::vector<float> corners(positions.size());
    std::iota(corners.begin(), corners.end(), 0.0f);
    if (primitive.indices >= 0) corners = mFile.ReadNumbers(primitive.indices, 1);
    std::vector<uint32_t>& indices = data.subMeshes.emplace_back();
    // The last two corners are swapped because mirroring x reverses the winding. Corners left over
    // are dropped, so 7 of them make 2 triangles.
    for (size_t triangle = 0; triangle + 2 < corners.size(); triangle += 3)
        for (const size_t corner : {triangle, triangle + 2, triangle + 1}) {
            // Checked against this primitive's own vertices, before `first` moves it: with `first`
            // at 100, corner 5 becomes 105.
            CheckIndex(ToInt(corners[corner]), std::ssize(positions));
            indices.push_back(first + ToInt(corners[corner]));
        }
}

std::vector<Matrix4> GltfMeshes::BindPosesOf(const tinygltf::Skin& skin) const {
    constexpr int kNumbers = 16;
    std::vector<Matrix4> poses(skin.joints.size());
    if (skin.inverseBindMatrices < 0) return poses;
    const std::vector<float> numbers = mFile.ReadNumbers(skin.inverseBindMatrices, kNumbers);
    // `ReadNumbers` gives whole matrices, so when the first number of one exists, its other 15 do
    // too.
    for (size_t joint = 0; joint < poses.size(); ++joint)
        poses[joint] = MirroredMatrix(glm::make_mat4(&At(numbers, joint * kNumbers)));
    return poses;
}

Ref<Mesh> GltfMeshes::MeshOf(int index, int skin) {
    // The skin is part of the key because its bind poses are stored in the mesh. If the making
    // throws, the slot stays null and a later call starts again.
    Ref<Mesh>& mesh = mMeshes[{index, skin}];
    if (mesh) return mesh;

    const tinygltf::Mesh& source = At(mFile->meshes, index);
    MeshData data;
    // Must come before the primitives, as `AddPrimitive` reads bone weights only when there are
    // bind poses.
    if (skin >= 0) data.bindPoses = BindPosesOf(At(mFile->skins, skin));
    bool hasNormals = true;
    for (const tinygltf::Primitive& primitive : source.primitives) {
        if (!IsTriangles(primitive)) continue;
        AddPrimitive(data, primitive);
        hasNormals &= primitive.attributes.contains("NORMAL");
    }
    if (const auto fault = data.Fault()) throw FormatError("mesh '" + source.name + "': " + *fault);

    mesh = New<Mesh>(std::move(data));
    mesh->SetName(source.name);
    // One primitive without normals is enough to have those of the whole mesh computed anew.
    if (!hasNormals) mesh->RecalculateNormals();
    mMade.Add(mesh);
    return mesh;
}

Ref<Material> GltfMeshes::MakeMaterial(int index, bool isSkinned) const {
    const tinygltf::Material source = index < 0 ? tinygltf::Material() : At(mFile->materials, index);
    const std::string_view solid = isSkinned ? ShaderNames::kFigure : ShaderNames::kLit;
    const Ref<Material> material = Material::Create(source.alphaMode == "BLEND" ? "Lit/Transparent" : solid);
    material->SetName(source.name);

    const tinygltf::PbrMetallicRoughness& paint = source.pbrMetallicRoughness;
    if (paint.baseColorFactor.size() == Vector4::length())
        material->SetMainColor(Displayed(glm::make_vec4(paint.baseColorFactor.data())));
    if (paint.baseColorTexture.index >= 0) {
        const tinygltf::Image& image = At(mFile->images, At(mFile->textures, paint.baseColorTexture.index).source);
        // The parse leaves an image empty when its URI names another file.
        if (image.image.empty()) throw FormatError("image '" + image.uri + "' is not inside the file");
        const Ref<Texture> texture = Texture::Decode(image.image, image.name);
        texture->wrap = TextureWrap::Repeat;
        texture->filter = TextureFilter::Mipmapped;
        material->SetMainTexture(texture);
    }
    return material;
}

List<Ref<Material>> GltfMeshes::MaterialsOf(int mesh, bool isSkinned) {
    List<Ref<Material>> materials;
    for (const tinygltf::Primitive& primitive : At(mFile->meshes, mesh).primitives) {
        if (!IsTriangles(primitive)) continue;
        // Skinned and rigid uses need different shaders, so they get a material each. Primitives
        // without a material share the one at index -1.
        Ref<Material>& material = mMaterials[{primitive.material, isSkinned}];
        if (!material) mMade.Add(material = MakeMaterial(primitive.material, isSkinned));
        materials.Add(material);
    }
    return materials;
}
