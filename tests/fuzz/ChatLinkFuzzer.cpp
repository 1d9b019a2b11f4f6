// The input is a link type and the bytes of its payload, as a peer's message carries them.

#include "chat/ChatInfo.h"
#include "chat/ChatLinkProcess.h"
#include "fuzz/Fuzzer.h"
#include "support/game/WorldStage.h"

namespace {

void Feed(ByteView input) {
    if (input.empty()) return;
    StandaloneWorld();
    const Ref<Chat::ChatInfo> line = CSPool<Chat::ChatInfo>::GetInstance().Spawn();
    line->Target = "阿明";
    line->ChatContent = "前";
    // Back to the pool even when the payload is refused, or the pool would keep making more.
    Attempt([&] { Chat::ChatLinkProcess::Instance().ParseLinkData(input[0], input.subspan(1), 0, line); });
    CSPool<Chat::ChatInfo>::GetInstance().Despawn(line);
}

const Fuzzer kFuzzer("ChatLink", Feed);

}  // namespace
