#pragma once

#include "app/ManagerBasic.h"
#include "base/Log.h"
#include "data/TableHandler.h"

/// Plays the game's sounds and music.
class AudioManager final : public Manager<AudioManager> {
public:
    void OnLoadConfig(std::string_view, ByteView) { Unbuilt("AudioManager::OnLoadConfig"); }
};
