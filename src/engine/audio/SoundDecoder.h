#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

/// Decodes a sound track a packet at a time, into interleaved 16-bit samples of one or two channels. It makes no
/// engine object, so a worker may decode. Throws `FormatError` where no sound comes of what it reads.
class SoundDecoder {
public:
    /// From bytes that outlast it, in one of `formats`, FFmpeg's short names apart by commas. A count of channels
    /// or a frequency of 0 keeps the track's own.
    SoundDecoder(std::string_view bytes, const char* formats, int32_t channels = 0, int32_t frequency = 0);
    /// From a file, read a piece at a time and no further than `mostGap` bytes past the track's last packet, at the
    /// track's own frequency.
    SoundDecoder(const std::string& path, const char* formats, int64_t mostGap);
    SoundDecoder(const SoundDecoder&) = delete;
    ~SoundDecoder();

    /// Appends the samples of the next packet, if any; false once the track has ended, after the last of them.
    bool DecodeNext(std::vector<int16_t>& samples);
    /// Known from the first samples on; 0 before.
    int32_t Channels() const { return mChannels; }
    int32_t Frequency() const { return mFrequency; }

private:
    struct Codec;

    std::unique_ptr<Codec> mCodec;
    int32_t mWantedChannels = 0;
    int32_t mWantedFrequency = 0;
    int32_t mChannels = 0;
    int32_t mFrequency = 0;
    bool mHasEnded = false;
};
