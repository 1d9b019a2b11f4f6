// The input is the voice service's answer to a poll for notices.

#include "fuzz/Fuzzer.h"
#include "host/desktop/LoopbackVoice.h"

namespace {

void Feed(ByteView input) {
    try {
        for (const LoopbackVoice::Notice& notice : LoopbackVoice::ReadNotices(AsText(input)).read) {
            if (notice.method.empty()) throw std::logic_error("A notice for nobody");
            if (notice.text.size() > LoopbackVoice::kLongestNotice) throw std::logic_error("A notice too long");
        }
    } catch (const FormatError&) {
        // An answer of too many notices is refused.
    }
}

const Fuzzer kFuzzer("VoiceNotices", Feed);

}  // namespace
