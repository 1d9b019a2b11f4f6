#pragma once

#include "base/Dictionary.h"
#include "core/Messenger.h"
#include "engine/render/renderers/MeshRenderer.h"
#include "map/scenery/AutoLoadObjectByPosition.h"

enum class eLevelLoadState : int32_t;

/// Readies the scenery under its object: gives it its baked light, batches it, and dresses it for the map's camp.
class MapLightData final : public Component {
public:
    struct LightData {
        Ref<MeshRenderer> Render;
        int32_t LightMapIndex = 0;
        Vector4 LightmapScaleOffset{1, 1, 0, 0};

        LightData() = default;
        /// With the values that the renderer has now.
        explicit LightData(const Ref<MeshRenderer>& render)
            : Render(render), LightMapIndex(render->lightMapIndex), LightmapScaleOffset(render->lightMapScaleOffset) {}
    };

    struct LightDatas {
        List<LightData> Datas;
    };

    struct ReplaceMaterialInfo {
        Ref<Material> SharedMaterial;
        Ref<Material> ReplacedMaterial;
    };

    struct MaterialReplaceByCamp {
        AutoLoadObjectByPosition::eCampType Camp = AutoLoadObjectByPosition::eCampType::None;
        List<ReplaceMaterialInfo> Infos;
    };

    List<LightDatas> SceneObjLightDatas;
    List<MaterialReplaceByCamp> MaterialReplaceArray;

    static void SetLightMapDataAndMaterial(const List<LightData>& lightDatas);
    /// Hides the renderers' objects, and has `combineMeshObj`, which should stand at the origin, draw them as one.
    static void CombineMesh(const List<LightData>& lightDatas, const Ref<SceneObject>& combineMeshObj);
    void DoMaterialReplace();

private:
    /// From the materials that are shown to those that should be.
    using Replacements = Dictionary<Ref<Material>, Ref<Material>>;

    void OnCreate() override;
    void OnDispose() override { mSubscriptions.RemoveAll(); }
    void OnLevelLoadState(const std::string& levelName, eLevelLoadState loadState);
    Replacements CacheReplaceMaterialDic();
    void CacheReplaceMaterialDic(int32_t camp, Replacements& replacements) const;

    int32_t mLastCampId = 0;
    List<Ref<Renderer>> mAllRenderers;
    Subscriptions mSubscriptions;
};
