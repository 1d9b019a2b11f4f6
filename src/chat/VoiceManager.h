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

    /// The voice channel of the anchor, to which gifts go.
    [[clang::no_destroy]] static inline std::string AnchorChannel = "quorin";
    /// The name of the region setting of the voice service.
    static std::string RegionName() { return "RTC_HK_SERVER"; }
    /// The channel gives up the microphone while a voice message records, and takes it back after.
    static void ReleaseMicSync() { Unbuilt("VoiceManager::ReleaseMicSync"); }
    static void ResumeMicSync() { Unbuilt("VoiceManager::ResumeMicSync"); }
};
