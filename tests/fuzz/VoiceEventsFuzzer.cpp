// The input is the answer of the messaging service to a poll: the voice, text and gift messages of others.

#include "fuzz/Fuzzer.h"
#include "host/desktop/LoopbackMessaging.h"

namespace {

void Feed(ByteView input) {
    for (const IMMessage& message : LoopbackMessaging::ParseMessages(AsText(input)).messages)
        if (message.gift) (void)message.gift->senderInfo.ToJson();
}

const Fuzzer kFuzzer("VoiceEvents", Feed);

}  // namespace
