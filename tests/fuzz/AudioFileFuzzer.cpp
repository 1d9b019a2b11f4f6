// The input is a song downloaded from a music service, or any other sound the client decodes.

#include "engine/audio/AudioClip.h"
#include "fuzz/Fuzzer.h"

namespace {

void Feed(ByteView input) {
    try {
        const Ref<AudioClip> clip = AudioClip::Decode(AsText(input));
        (void)clip->Length();
    } catch (const FormatError&) {
        // What is no sound is refused.
    }
}

const Fuzzer kFuzzer("AudioFile", Feed);

}  // namespace
