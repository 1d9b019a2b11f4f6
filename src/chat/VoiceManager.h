#pragma once

#include "base/Log.h"
#include "core/Singleton.h"

/// The voice channels.
class VoiceManager final : public Singleton<VoiceManager> {
public:
    void Init() { Unbuilt("VoiceManager::Init"); }
    void LeaveChannel() { Unbuilt("VoiceManager::LeaveChannel"); }
};
