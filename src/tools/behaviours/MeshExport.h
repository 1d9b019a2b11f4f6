#pragma once

#include <string>

#include "engine/scene/Component.h"

class AvatarMeshHolder;
class Material;
class SkinnedRenderer;

/// Holds what an export of a player's avatar meshes needs: the four parts with their materials and their
/// low-quality materials. The export itself is the scene editor's tooling, outside the client.
class MeshExport final : public Component {
public:
    static constexpr const char* baseDir = "Assets/BuildRes/ActorMesh/Player/";
    /// The last one that the scene editor drew.
    [[clang::no_destroy]] static inline WeakRef<MeshExport> instance;

    bool isMale = false;
    int32_t id = 0;
    int32_t factionId = 0;
    Ref<SkinnedRenderer> body;
    List<Ref<Material>> bodyMats;
    List<Ref<Material>> lowBodyMats;
    Ref<SkinnedRenderer> hair;
    List<Ref<Material>> hairMats;
    List<Ref<Material>> lowHairMats;
    Ref<SkinnedRenderer> head;
    List<Ref<Material>> headMats;
    List<Ref<Material>> lowHeadMats;
    Ref<SkinnedRenderer> weapon;
    List<Ref<Material>> weaponMats;
    List<Ref<Material>> lowWeaponMats;

    void OnDrawGizmos() { instance = this; }
    /// The renderer's mesh and the names of its bones in bone order, and `mats` when given.
    static void FillMesh(const Ref<SkinnedRenderer>& smr, const Ref<AvatarMeshHolder>& meshHolder,
                         const List<Ref<Material>>& mats);
    void ExportAll() { Export(); }
    // The files are written by the editor's tooling, which the client does not carry.
    void Export() {}
    void ExportMesh(const std::string& /*assetMaleName*/, const std::string& /*assetFemaleName*/,
                    const Ref<SkinnedRenderer>& /*smr*/, const List<Ref<Material>>& /*mats*/,
                    const List<Ref<Material>>& /*lowMats*/) {}
};
