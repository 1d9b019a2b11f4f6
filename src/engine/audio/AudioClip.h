#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Asset.h"

/// A decoded sound that is not a clip yet. It is no engine object, so a worker may make one and hand it on.
struct AudioSamples {
    std::vector<int16_t> samples;
    int32_t channels = 0;
    int32_t frequency = 0;
    /// The sound went on beyond the seconds asked for, and was cut there.
    bool isCut = false;
};

/// A sound, as interleaved 16-bit samples of one or two channels.
class AudioClip final : public Asset {
public:
    /// Decodes a WAV, Ogg, MP3, AAC, FLAC or AMR file. Throws when the bytes are none of these.
    static Ref<AudioClip> Decode(std::string_view bytes);
    /// What `Decode` makes its clip of. It makes no clip, so a worker may decode; `Make` then makes the clip on the
    /// main thread.
    NOT_REFLECTED static AudioSamples DecodeSamples(std::string_view bytes);
    /// What `Decode` makes its clip of, converted to that many channels and that frequency; 0 keeps the file's own.
    NOT_REFLECTED static AudioSamples DecodeSamplesInto(std::string_view bytes, int32_t channels, int32_t frequency);
    /// Decodes no more than `seconds` of a sound of the formats that `DecodeSamples` takes, nor more than
    /// `mostSamples` samples of all its channels.
    NOT_REFLECTED static AudioSamples DecodeSamplesUpTo(std::string_view bytes, float seconds, size_t mostSamples);
    NOT_REFLECTED static Ref<AudioClip> Make(AudioSamples sound);
    /// Whether `Decode` would take the bytes. It makes no clip, so a worker may ask.
    NOT_REFLECTED static bool IsSound(std::string_view bytes);

    AudioClip(std::vector<int16_t> samples, int32_t channels, int32_t frequency);

    NOT_REFLECTED std::span<const int16_t> Samples() const { return mSamples; }
    int32_t Channels() const { return mChannels; }
    int32_t Frequency() const { return mFrequency; }
    /// In seconds.
    float Length() const;
    /// The samples as a 16-bit PCM WAV file.
    std::string ToWav() const;

private:
    std::vector<int16_t> mSamples;
    int32_t mChannels;
    int32_t mFrequency;
};
