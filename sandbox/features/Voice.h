#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace sandbox {

class Sandbox;

/// A member of a voice channel, as the voice service knows it.
struct VoiceMember {
    std::string user;
    bool isMicrophoneOpen = false;
};

/// For journeys: while held, the voice service takes initialisations but keeps back the notice that they finished;
/// letting go sends the notices kept.
void HoldVoiceStart(Sandbox& sandbox, bool holds);
/// For journeys: how many frames of speech of that player the service has passed on to his channel.
int64_t VoiceSpeechFrom(Sandbox& sandbox, const std::string& user);
/// For journeys: who is in the channel of that id, in the order they came.
std::vector<VoiceMember> VoiceChannelMembers(Sandbox& sandbox, const std::string& channel);

}  // namespace sandbox
