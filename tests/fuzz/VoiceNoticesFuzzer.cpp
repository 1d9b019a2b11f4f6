// The input is the voice service's answer to a poll for notices.

#include <nlohmann/json.hpp>

#include "base/Json.h"
#include "fuzz/Fuzzer.h"
#include "host/desktop/LoopbackVoice.h"

namespace {

void Feed(ByteView input) {
    const std::optional<nlohmann::json> answer = TryReadJson(AsText(input));
    if (!answer) return;
    for (const LoopbackVoice::Notice& notice : LoopbackVoice::ReadNotices(*answer))
        if (notice.method.empty()) throw std::logic_error("A notice for nobody");
}

const Fuzzer kFuzzer("VoiceNotices", Feed);

}  // namespace
