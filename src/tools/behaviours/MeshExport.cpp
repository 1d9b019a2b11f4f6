/*
 * Copies a skinned renderer's mesh and bone names, with any given materials, into an avatar mesh
 * holder.
 */
#include "tools/behaviours/MeshExport.h"

#include "actors/AvatarMeshHolder.h"
#include "engine/render/renderers/SkinnedRenderer.h"
#include "engine/scene/SceneObject.h"

void MeshExport::FillMesh(const Ref<SkinnedRenderer>& smr, const Ref<AvatarMeshHolder>& meshHolder,
                          const List<Ref<Material>>& mats) {
    // An empty list leaves the holder's materials as they were.
    if (!mats.IsEmpty()) meshHolder->mats = mats;
    meshHolder->mesh = smr->mesh;
    meshHolder->boneNames.Clear();
    for (const Ref<Transform>& bone : smr->bones) meshHolder->boneNames.Add(bone->Name());
}
