#pragma once

#include "app/ManagerBasic.h"
#include "base/Log.h"
#include "data/TableHandler.h"

/// Switches scenes when the server moves the player.
class LevelManager final : public Manager<LevelManager> {
public:
    void OnLoadConfig(std::string_view, ByteView) { Unbuilt("LevelManager::OnLoadConfig"); }

    /// The next position of the own character places it and resets the camera.
    bool playerNewWorld = false;

    bool isLoadingMap() const {
        Unbuilt("LevelManager::isLoadingMap");
        return false;
    }
};
