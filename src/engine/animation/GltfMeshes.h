#pragma once

#include <map>

#include "engine/animation/GltfFile.h"
#include "engine/render/Mesh.h"
#include "engine/render/shaders/Material.h"

/// Makes the meshes and materials of a glTF file, each once, and lists them in `made`. For the importer only.
class GltfMeshes {
public:
    GltfMeshes(const GltfFile& file, List<Ref<EngineObject>>& made) : mFile(file), mMade(made) {}

    /// With one sub-mesh for each primitive of triangles. `skin` is -1 for none.
    Ref<Mesh> MeshOf(int mesh, int skin);
    /// One for each sub-mesh.
    List<Ref<Material>> MaterialsOf(int mesh, bool isSkinned);

private:
    void AddPrimitive(MeshData& data, const tinygltf::Primitive& primitive) const;
    std::vector<Matrix4> BindPosesOf(const tinygltf::Skin& skin) const;
    Ref<Material> MakeMaterial(int index, bool isSkinned) const;

    const GltfFile& mFile;
    List<Ref<EngineObject>>& mMade;
    std::map<std::pair<int, int>, Ref<Mesh>> mMeshes;
    std::map<std::pair<int, bool>, Ref<Material>> mMaterials;
};
