#pragma once

#include <string>

#include "base/Log.h"
#include "core/Singleton.h"

/// The voice channels.
class VoiceManager final : public Singleton<VoiceManager> {
public:
    void Init() { Unbuilt("VoiceManager::Init"); }
    void LeaveChannel() { Unbuilt("VoiceManager::LeaveChannel"); }
    /// Plays a music file into the channel once; true when it started.
    bool PlayBackgroundMusic(const std::string& /*path*/) {
        Unbuilt("VoiceManager::PlayBackgroundMusic");
        return false;
    }
    void StopBackgroundMusic() { Unbuilt("VoiceManager::StopBackgroundMusic"); }
    void PauseBackgroundMusic(bool /*pause*/) { Unbuilt("VoiceManager::PauseBackgroundMusic"); }
};
