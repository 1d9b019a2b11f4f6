// The input is the record of a gift's sender, as the messaging service hands it on.

#include <cstdlib>
#include "fuzz/Fuzzer.h"
#include "host/InstantMessaging.h"

namespace {

void Feed(ByteView input) {
    const GiftSenderInfo sender = GiftSenderInfo::FromJson(AsText(input));
    // What was read is written back the same; anything else is a finding.
    const std::string json = sender.ToJson();
    if (GiftSenderInfo::FromJson(json).ToJson() != json) std::abort();
}

const Fuzzer kFuzzer("GiftSender", Feed);

}  // namespace
