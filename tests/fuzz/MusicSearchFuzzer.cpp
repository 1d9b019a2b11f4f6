// The input is a search answer of the music web service.

#include "chat/music/OnlineMusicChannel.h"
#include "fuzz/Fuzzer.h"

namespace {

void Feed(ByteView input) {
    for (const MusicInfo& music : OnlineMusicChannel::Instance()->ParseSearchResult(input)) (void)music.ToString();
}

const Fuzzer kFuzzer("MusicSearch", Feed);

}  // namespace
