#pragma once

#include "app/ManagerBasic.h"
#include "base/Log.h"
#include "base/Math.h"
#include "data/TableHandler.h"

/// One row of the map list.
struct MapSettingInfo final : Object {
    int32_t offsetX = 0;
    int32_t offsetY = 0;
    Vector3 shadowDirection;

    int32_t nMapId = 0;
    std::string name;
    int32_t sameMapAniId = 0;

    int32_t mapType = 0;
};

/// Every map and its rules.
class MapManager final : public Manager<MapManager> {
public:
    void OnLoadConfig(std::string_view, ByteView) { Unbuilt("MapManager::OnLoadConfig"); }
    void LoadMapInfo(const TableSet&) { Unbuilt("MapManager::LoadMapInfo"); }
    Ref<MapSettingInfo> GetMapSettingInfo(int32_t /*mapId*/) const {
        Unbuilt("MapManager::GetMapSettingInfo");
        return nullptr;
    }
};
