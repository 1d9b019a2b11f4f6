// The input is a datagram from the voice service: the head of a packet and the compressed frame that it carries.

#include "engine/audio/VoiceCodec.h"
#include "fuzz/Fuzzer.h"
#include "host/desktop/VoicePacket.h"

namespace {

void Feed(ByteView input) {
    const std::optional<VoicePacket> packet = VoicePacket::Read(input);
    if (!packet) return;
    if (packet->Write() != Bytes(input.begin(), input.end())) throw std::logic_error("A packet read is not as it came");
    if (packet->kind == VoiceKind::Hello) return;
    for (const VoiceFormat& format : {VoiceFormat::kSpeech, VoiceFormat::kMusic}) {
        VoiceDecoder decoder(format);
        const std::optional<std::vector<int16_t>> frame = decoder.Decode(packet->frame);
        if (frame && frame->size() != format.FrameSamples()) throw std::logic_error("A frame that is not whole");
        if (decoder.Conceal().size() != format.FrameSamples()) throw std::logic_error("A made-up frame not whole");
    }
}

const Fuzzer kFuzzer("VoicePackets", Feed);

}  // namespace
