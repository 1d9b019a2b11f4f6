#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "base/Bytes.h"

/// What a stream of compressed sound is made of: speech, or music, in frames of `kFrameSeconds`.
struct VoiceFormat {
    /// The length of every frame, in seconds.
    static constexpr double kFrameSeconds = 0.02;
    /// Mono speech at the microphone's frequency, and music in stereo.
    static const VoiceFormat kSpeech;
    static const VoiceFormat kMusic;

    int32_t channels = 1;
    int32_t frequency = 16000;
    bool isMusic = false;

    /// Samples in a frame, of all channels together.
    size_t FrameSamples() const;
};

/// Compresses one frame of sound at a time. A frame must be whole: `FrameSamples` interleaved samples.
class VoiceEncoder {
public:
    explicit VoiceEncoder(VoiceFormat format);
    VoiceEncoder(VoiceEncoder&&) noexcept;
    VoiceEncoder& operator=(VoiceEncoder&&) noexcept;
    ~VoiceEncoder();

    const VoiceFormat& Format() const { return mFormat; }
    /// Throws `ArgumentError` for a frame that is not whole.
    Bytes Encode(std::span<const int16_t> frame);

private:
    struct Codec;
    VoiceFormat mFormat;
    std::unique_ptr<Codec> mCodec;
};

/// Makes one frame of sound of each packet that an encoder of the same format made.
class VoiceDecoder {
public:
    explicit VoiceDecoder(VoiceFormat format);
    VoiceDecoder(VoiceDecoder&&) noexcept;
    VoiceDecoder& operator=(VoiceDecoder&&) noexcept;
    ~VoiceDecoder();

    /// Whether the bytes are the packet of exactly one frame of this format, so that they may wait their turn. It
    /// looks only at their head: a packet that passes may still fail to decode.
    bool IsFrame(ByteView packet) const;
    /// One frame; nothing when the packet is damaged.
    std::optional<std::vector<int16_t>> Decode(ByteView packet);
    /// A frame that goes on smoothly from the last, for one that was lost.
    std::vector<int16_t> Conceal();

private:
    struct Codec;
    VoiceFormat mFormat;
    std::unique_ptr<Codec> mCodec;
};
