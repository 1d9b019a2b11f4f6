/*
 * Packs sound frames of one fixed length into Opus packets and back. A `VoiceFormat` sets the
 * channels, frequency and kind of sound, and its `FrameSamples` is the size that `Encode` demands
 * and that `Decode` and `Conceal` return. Encoder and decoder each keep an Opus state that carries
 * over from one frame to the next, so frames of one stream must pass through the same object in
 * order.
 */
#include "engine/audio/VoiceCodec.h"

#include <opus/opus.h>

#include <algorithm>
#include <cmath>

#include "base/Errors.h"

namespace {

/// The most that a frame of either format takes, well above what the bit rates below make.
constexpr int32_t kMostPacketBytes = 1275;
constexpr int32_t kSpeechBitRate = 24000;
constexpr int32_t kMusicBitRate = 96000;

void Check(int result, const char* what) {
    if (result < 0) throw StateError(std::string(what) + ": " + opus_strerror(result));
}

}  // namespace

const VoiceFormat VoiceFormat::kSpeech{.channels = 1, .frequency = 16000, .isMusic = false};
const VoiceFormat VoiceFormat::kMusic{.channels = 2, .frequency = 48000, .isMusic = true};

// Counts the samples of all channels together. Rounding comes before the multiplication, so the
// count always divides evenly by the channels.
size_t VoiceFormat::FrameSamples() const {
    return static_cast<size_t>(std::lround(kFrameSeconds * frequency)) * static_cast<size_t>(channels);
}

// ---- Encoder

struct VoiceEncoder::Codec {
    OpusEncoder* state = nullptr;
    ~Codec() { opus_encoder_destroy(state); }
};

VoiceEncoder::VoiceEncoder(VoiceFormat format) : mFormat(format), mCodec(std::make_unique<Codec>()) {
    int error = OPUS_OK;
    const int application = format.isMusic ? OPUS_APPLICATION_AUDIO : OPUS_APPLICATION_VOIP;
    mCodec->state = opus_encoder_create(format.frequency, format.channels, application, &error);
    // When this throws, `mCodec` is already built, so its destructor still runs; Opus leaves a
    // null state on failure, which may be destroyed.
    Check(error, "The sound encoder cannot start");
    Check(opus_encoder_ctl(mCodec->state, OPUS_SET_BITRATE(format.isMusic ? kMusicBitRate : kSpeechBitRate)),
          "The sound encoder takes no bit rate");
}

// Defaulted here and not in the header, because destroying the old `Codec` needs its full
// definition.
VoiceEncoder::VoiceEncoder(VoiceEncoder&&) noexcept = default;
VoiceEncoder& VoiceEncoder::operator=(VoiceEncoder&&) noexcept = default;
VoiceEncoder::~VoiceEncoder() = default;

Bytes VoiceEncoder::Encode(std::span<const int16_t> frame) {
    if (frame.size() != mFormat.FrameSamples()) throw ArgumentError("a sound frame must be whole");
    Bytes packet(kMostPacketBytes);
    // Opus counts a frame's length per channel, so 960 values in stereo are a length of 480.
    const int32_t frameLength = static_cast<int32_t>(frame.size()) / mFormat.channels;
    const opus_int32 size = opus_encode(mCodec->state, frame.data(), frameLength, packet.data(), kMostPacketBytes);
    Check(size, "A sound frame cannot be encoded");
    packet.resize(static_cast<size_t>(size));
    return packet;
}

// ---- Decoder

struct VoiceDecoder::Codec {
    OpusDecoder* state = nullptr;
    ~Codec() { opus_decoder_destroy(state); }
};

VoiceDecoder::VoiceDecoder(VoiceFormat format) : mFormat(format), mCodec(std::make_unique<Codec>()) {
    int error = OPUS_OK;
    mCodec->state = opus_decoder_create(format.frequency, format.channels, &error);
    Check(error, "The sound decoder cannot start");
}

VoiceDecoder::VoiceDecoder(VoiceDecoder&&) noexcept = default;
VoiceDecoder& VoiceDecoder::operator=(VoiceDecoder&&) noexcept = default;
VoiceDecoder::~VoiceDecoder() = default;

// Reads only the packet's header, without touching the decoder's state. The length must match
// exactly, but fewer channels are accepted, since a stereo decoder also plays mono packets.
bool VoiceDecoder::IsFrame(ByteView packet) const {
    if (packet.empty() || packet.size() > kMostPacketBytes) return false;
    const auto size = static_cast<opus_int32>(packet.size());
    const int samples = opus_packet_get_nb_samples(packet.data(), size, mFormat.frequency);
    const auto frameLength = static_cast<int>(mFormat.FrameSamples() / static_cast<size_t>(mFormat.channels));
    return samples == frameLength && opus_packet_get_nb_channels(packet.data()) <= mFormat.channels;
}

// A packet that `IsFrame` refuses never reaches the decoder, so it does not disturb the frames
// that follow.
std::optional<std::vector<int16_t>> VoiceDecoder::Decode(ByteView packet) {
    if (!IsFrame(packet)) return std::nullopt;
    std::vector<int16_t> frame(mFormat.FrameSamples());
    const int frameLength = static_cast<int>(frame.size()) / mFormat.channels;
    const int decoded =
        opus_decode(mCodec->state, packet.data(), static_cast<opus_int32>(packet.size()), frame.data(), frameLength, 0);
    // Covers errors too, as they are negative and so never equal the length.
    if (decoded != frameLength) return std::nullopt;
    return frame;
}

// Given no packet, Opus continues the sound from what it decoded before. This moves the decoder's
// state on by a frame, so it belongs in the place of the lost packet, before the next one is
// decoded.
std::vector<int16_t> VoiceDecoder::Conceal() {
    std::vector<int16_t> frame(mFormat.FrameSamples());
    const int frameLength = static_cast<int>(frame.size()) / mFormat.channels;
    // A decoder that cannot guess gives silence, never whatever the buffer held.
    if (opus_decode(mCodec->state, nullptr, 0, frame.data(), frameLength, 0) != frameLength)
        std::ranges::fill(frame, int16_t{0});
    return frame;
}
