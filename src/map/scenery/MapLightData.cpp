/*
 * On creation, dresses the scenery's renderers in the materials of the map's camp, applies the
 * baked light map values and then batches what is under its object. When a level reports that its
 * scene is loaded, the dressing runs again, from the camp remembered in mLastCampId to the present
 * one. Without replacement lists there is no subscription and no renderer is gathered, so only the
 * light and the batching remain.
 */
#include "map/scenery/MapLightData.h"

#include "assets/LoadStates.h"
#include "base/Numbers.h"
#include "core/MessengerKeyDefine.h"
#include "engine/render/renderers/SkinnedRenderer.h"
#include "engine/render/renderers/StaticBatch.h"
#include "map/LevelManager.h"

void MapLightData::OnCreate() {
    if (!MaterialReplaceArray.IsEmpty()) {
        mSubscriptions.Add<std::string, eLevelLoadState>(MessengerKeyDefine::Key_LevelLoadState,
                                                         {this, &MapLightData::OnLevelLoadState});
        mAllRenderers = Owner()->GetComponentsInChildren<Renderer>();
        DoMaterialReplace();
    }
    for (const LightDatas& group : SceneObjLightDatas) SetLightMapDataAndMaterial(group.Datas);
    StaticBatch::Combine(Owner());
}

void MapLightData::OnLevelLoadState(const std::string&, eLevelLoadState loadState) {
    if (loadState != eLevelLoadState::SceneLoaded) return;
    // Read before the replacement, which overwrites mLastCampId; afterwards the two would be equal
    // and the batch would not be rebuilt.
    const int32_t shownCamp = mLastCampId;
    DoMaterialReplace();
    // A renderer that changes its material leaves its batch.
    if (mLastCampId != shownCamp) StaticBatch::Combine(Owner());
}

void MapLightData::SetLightMapDataAndMaterial(const List<LightData>& lightDatas) {
    for (const LightData& data : lightDatas) {
        data.Render->lightMapIndex = data.LightMapIndex;
        data.Render->lightMapScaleOffset = data.LightmapScaleOffset;
    }
}

void MapLightData::CombineMesh(const List<LightData>& lightDatas, const Ref<SceneObject>& combineMeshObj) {
    if (lightDatas.Count() < 2) return SetLightMapDataAndMaterial(lightDatas);

    // The pieces are placed in world space, and each brings its own light map rectangle. The
    // merged renderer has one light map index, from the first entry, and one material, the first
    // found, so a group should share both.
    std::vector<Mesh::Piece> pieces;
    Ref<Material> material;
    for (const LightData& data : lightDatas) {
        pieces.push_back({data.Render->mesh, data.Render->GetTransform()->LocalToWorld(), data.LightmapScaleOffset});
        if (!material) material = data.Render->SharedMaterial();
        data.Render->Owner()->SetActive(false);
    }
    const Ref<MeshRenderer> merged = combineMeshObj->GetOrAddComponent<MeshRenderer>();
    merged->mesh = Mesh::Combine(pieces);
    merged->mesh->SetName("combinemesh_" + combineMeshObj->Name());
    merged->lightMapIndex = lightDatas.First().LightMapIndex;
    merged->SetSharedMaterial(material);
}

void MapLightData::DoMaterialReplace() {
    if (mAllRenderers.IsEmpty()) return;
    const Replacements replacements = CacheReplaceMaterialDic();
    for (const Ref<Renderer>& renderer : mAllRenderers) {
        if (!renderer) continue;
        const Ref<SkinnedRenderer> skinned = renderer.As<SkinnedRenderer>();
        // Only a skinned mesh with several submeshes has all its materials looked up; other
        // renderers have just the first replaced.
        const bool replacesAll = skinned && skinned->mesh && skinned->mesh->SubMeshCount() > 1;
        for (Ref<Material>& material : renderer->materials) {
            if (const Ref<Material>* replaced = replacements.Find(material)) material = *replaced;
            if (!replacesAll) break;
        }
    }
}

MapLightData::Replacements MapLightData::CacheReplaceMaterialDic() {
    const Ref<MapSettingInfo> map = LevelManager::Instance().loadMapInfo;
    const int32_t camp = map ? map->nCampId : 0;
    Replacements replacements;
    if (camp != mLastCampId) CacheReplaceMaterialDic(mLastCampId, replacements);
    CacheReplaceMaterialDic(camp, replacements);
    mLastCampId = camp;
    return replacements;
}

void MapLightData::CacheReplaceMaterialDic(int32_t camp, Replacements& replacements) const {
    const MaterialReplaceByCamp* dress =
        MaterialReplaceArray.Find([camp](const MaterialReplaceByCamp& each) { return Underlying(each.Camp) == camp; });
    if (!dress) return;
    for (const ReplaceMaterialInfo& info : dress->Infos) {
        // The key must be what the renderers show now. If the last camp turned S into A, the first
        // pass stores S to A; when the new camp turns S into B, this finds A, drops S and stores A
        // to B.
        const Ref<Material> shown = replacements.GetOr(info.SharedMaterial, info.SharedMaterial);
        replacements.Remove(info.SharedMaterial);
        replacements.Set(shown, info.ReplacedMaterial);
    }
}
