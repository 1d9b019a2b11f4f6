/*
 * Turns encoded sound files into 16-bit samples, and clips back into WAV files. The static
 * decoding methods differ only in the limits or the target format they hand to `DecodeWhole`,
 * which gathers the pieces of a `SoundDecoder` until the sound ends or is cut. The result is plain
 * data until `Make` moves it into a clip, whose constructor checks the channels and the frequency.
 */
#include "engine/audio/AudioClip.h"

#include <algorithm>

#include "engine/audio/SoundDecoder.h"

namespace {

// 134,217,728 samples, counted over all channels. It is compared after each decoded piece, so a
// sound is refused as soon as it grows past this.
constexpr size_t kMostSamples = 128 << 20;
// Clips come from the network too, and some of the other formats name further files to open.
constexpr const char* kAllowedFormats = "wav,ogg,mp3,aac,mov,flac,amr";

/// The whole track, or no more than `seconds` of it, nor more than `mostSamples` samples, where these are above 0.
AudioSamples DecodeWhole(SoundDecoder&& decoder, float seconds = 0, size_t mostSamples = 0) {
    AudioSamples sound;
    bool goesOn = true;
    while (goesOn && !sound.isCut) {
        goesOn = decoder.DecodeNext(sound.samples);
        if (sound.samples.size() > kMostSamples) throw FormatError("cannot decode the sound: File too large");
        // Without a limit this equals the present size, so nothing is cut.
        size_t most = mostSamples > 0 ? mostSamples : sound.samples.size();
        // 2 seconds of stereo at 44,100 Hz allow 88,200 instants, or 176,400 samples. With both
        // limits given, the lower one holds.
        if (seconds > 0)
            most = std::min(most, static_cast<size_t>(static_cast<double>(seconds) * decoder.Frequency()) *
                                      static_cast<size_t>(decoder.Channels()));
        // A sound of exactly the limit is not cut yet; only a further sample shows that it goes
        // on.
        if (sound.samples.size() <= most) continue;
        // The samples of the channels are interleaved; the cut comes between two instants.
        sound.samples.resize(most - most % static_cast<size_t>(decoder.Channels()));
        sound.isCut = true;
    }
    // A limit too short for a single instant leaves no samples, and ends here as well.
    if (sound.samples.empty() || decoder.Frequency() < 1) throw FormatError("cannot decode the sound: Invalid data");
    sound.channels = decoder.Channels();
    sound.frequency = decoder.Frequency();
    return sound;
}

}  // namespace

Ref<AudioClip> AudioClip::Decode(std::string_view bytes) { return Make(DecodeSamples(bytes)); }

AudioSamples AudioClip::DecodeSamples(std::string_view bytes) {
    return DecodeWhole(SoundDecoder(bytes, kAllowedFormats));
}

AudioSamples AudioClip::DecodeSamplesUpTo(std::string_view bytes, float seconds, size_t mostSamples) {
    return DecodeWhole(SoundDecoder(bytes, kAllowedFormats), seconds, mostSamples);
}

AudioSamples AudioClip::DecodeSamplesInto(std::string_view bytes, int32_t channels, int32_t frequency) {
    if (channels < 0 || channels > 2 || frequency < 0) throw ArgumentError("no such sound to decode into");
    return DecodeWhole(SoundDecoder(bytes, kAllowedFormats, channels, frequency));
}

Ref<AudioClip> AudioClip::Make(AudioSamples sound) {
    return New<AudioClip>(std::move(sound.samples), sound.channels, sound.frequency);
}

bool AudioClip::IsSound(std::string_view bytes) {
    try {
        // Decodes the whole sound and drops it, so asking costs as much as decoding. Only a
        // `FormatError` means no; other exceptions pass through.
        DecodeWhole(SoundDecoder(bytes, kAllowedFormats));
        return true;
    } catch (const FormatError&) {
        return false;
    }
}

AudioClip::AudioClip(std::vector<int16_t> samples, int32_t channels, int32_t frequency)
    : mSamples(std::move(samples)), mChannels(channels), mFrequency(frequency) {
    if (channels < 1 || channels > 2 || frequency < 1) {
        throw ArgumentError("a clip needs one or two channels and a frequency");
    }
}

float AudioClip::Length() const {
    // The whole-number division gives instants: 88,200 stereo samples at 44,100 Hz are 44,100
    // instants, or 1 second.
    return static_cast<float>(mSamples.size() / mChannels) / static_cast<float>(mFrequency);
}

std::string AudioClip::ToWav() const {
    constexpr uint32_t kFormatSize = 16;
    constexpr uint16_t kPcm = 1;
    constexpr uint16_t kBitsPerSample = 16;
    const auto dataSize = static_cast<uint32_t>(mSamples.size() * sizeof(int16_t));
    const auto frameSize = static_cast<uint16_t>(mChannels * sizeof(int16_t));
    std::string wav;
    wav.reserve(44 + dataSize);
    const auto put = [&wav](uint32_t value, int32_t bytes) {
        // Lowest byte first, as WAV wants it, whatever the machine's own order: 44,100 in 4 bytes
        // becomes 44 AC 00 00 in hexadecimal.
        for (int32_t i = 0; i < bytes; ++i) wav += static_cast<char>(value >> (8 * i));
    };
    wav += "RIFF";
    // Counts all that follows this field: the word WAVE, the format chunk and the data chunk, each
    // chunk with 8 bytes of header. That is 36 bytes more than the data.
    put(4 + 8 + kFormatSize + 8 + dataSize, 4);
    wav += "WAVEfmt ";
    put(kFormatSize, 4);
    put(kPcm, 2);
    put(static_cast<uint32_t>(mChannels), 2);
    put(static_cast<uint32_t>(mFrequency), 4);
    // Bytes per second: stereo at 44,100 Hz has frames of 4 bytes, which makes 176,400.
    put(static_cast<uint32_t>(mFrequency) * frameSize, 4);
    put(frameSize, 2);
    put(kBitsPerSample, 2);
    wav += "data";
    put(dataSize, 4);
    for (const int16_t sample : mSamples) put(static_cast<uint16_t>(sample), 2);
    return wav;
}
