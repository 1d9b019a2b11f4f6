#pragma once

#include <string>

#include "base/List.h"
#include "base/Math.h"
#include "engine/scene/Asset.h"

class Material;
class Mesh;
class SceneObject;

/// Something that a part hangs on a bone.
struct REFLECTED BindObject {
    Ref<SceneObject> bindObject;
    std::string boneName;
    /// The copy's local rotation, in degrees.
    Vector3 bindOffset;
};

/// One swappable part of an avatar: a ".part" file of these fields.
class AvatarMeshHolder final : public Asset {
public:
    /// In the order of the mesh's bind poses.
    List<std::string> boneNames;
    List<Ref<Material>> mats;
    Ref<Mesh> mesh;
    List<BindObject> bindObjects;
};
