#pragma once

#include "assets/AssetLoadTool.h"
#include "engine/scene/Transform.h"

/// Loads a list of objects into the scene, a few at a time, and announces each with "Key_SceneObjLoad".
class SceneObjectLoadOpt final : public Component {
public:
    struct ObjectLoadData {
        Ref<Transform> parent;
        std::string abName;
        std::string resName;
        Ref<AssetHolder> assetHolder;
        Ref<SceneObject> sceneObject;
    };

    List<ObjectLoadData> LoadDatas;
    int32_t SameTimeLoadCount = 3;

private:
    void OnCreate() override;
    void OnDispose() override;
    void LoadSceneObj(int32_t index);
    void OnAssetLoaded(const Ref<AssetHolder>& holder);
    static void ReleaseSceneObject(ObjectLoadData& entry);

    int32_t mLoadIndex = 0;
};
