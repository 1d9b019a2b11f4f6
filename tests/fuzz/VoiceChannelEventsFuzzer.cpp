// The input is the voice service's event texts, one a line.

#include "base/MainThread.h"
#include "base/Text.h"
#include "chat/VoiceManager.h"
#include "engine/scene/FrameLoop.h"
#include "fuzz/Fuzzer.h"
#include "host/HostServices.h"
#include "host/desktop/LoopbackVoice.h"

namespace {

void Feed(ByteView input) {
    if (!HostServices::voice) HostServices::voice = New<LoopbackVoice>();
    VoiceManager& voice = VoiceManager::Instance();
    for (const std::string& line : Text::Split(AsText(input), '\n')) {
        voice.OnEvent(line);
        if (voice.CurJoinChannel() != Chat::eVoiceChannel::None &&
            voice.WaitJoinChannel() != Chat::eVoiceChannel::Count)
            throw std::logic_error("A joined channel is also being joined");
    }
    // What the service tells the manager back, so that nothing waits beyond this input.
    MainThread::RunPosted();
    DestroyNow(voice.Owner());
    // The frame lets go of the manager, which would otherwise wait for it to start, so that none outlives its input.
    FrameLoop::RunFrame();
}

const Fuzzer kFuzzer("VoiceChannelEvents", Feed);

}  // namespace
