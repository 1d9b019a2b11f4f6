#pragma once

#include "app/ManagerBasic.h"
#include "base/Log.h"
#include "data/TableHandler.h"

struct MapSettingInfo;

/// Switches scenes when the server moves the player.
class LevelManager final : public Manager<LevelManager> {
public:
    void OnLoadConfig(std::string_view config, ByteView bytes);

    bool IsSmallMap(std::string_view mapAbName) const { return mSmallMapInfoDic.ContainsKey(mapAbName); }
    /// A small map whose bundle is kept for a while after it is left.
    bool IsCacheSmallMap(std::string_view mapAbName) const { return mSmallMapInfoDic.GetOr(mapAbName); }

    /// The next position of the own character places it and resets the camera.
    bool playerNewWorld = false;
    /// The settings of the present map, if there is one.
    Ref<MapSettingInfo> loadMapInfo;

    void LoadLevelScene(const std::string& /*sceneName*/) { Unbuilt("LevelManager::LoadLevelScene"); }
    static void RegistWaitLoading(const std::string& /*key*/) { Unbuilt("LevelManager::RegistWaitLoading"); }
    static void UnRegistWaitLoading(const std::string& /*key*/) { Unbuilt("LevelManager::UnRegistWaitLoading"); }
    std::string GetResNameByQuality(const Ref<MapSettingInfo>&) const {
        Unbuilt("LevelManager::GetResNameByQuality");
        return {};
    }

    bool isLoadingMap() const {
        Unbuilt("LevelManager::isLoadingMap");
        return false;
    }

    int32_t currentMapId = 0;

private:
    Dictionary<std::string, bool> mSmallMapInfoDic;
};
