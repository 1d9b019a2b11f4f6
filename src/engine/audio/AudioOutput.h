#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "base/Ref.h"

class AudioSource;
class AudioStream;

/// The sound device, and the sources that are playing on it.
class AudioOutput {
public:
    enum class Mode : uint8_t {
        Silent,
        /// Silent too, when the machine has no sound device.
        Speakers,
        /// Mixes only when `Record` asks.
        Recorded,
    };

    static constexpr int32_t kRecordedFrequency = 44100;

    static void Open(Mode mode);
    static void Close();
    /// Scales everything that is heard, from 0 to 1.
    static void SetVolume(float volume) { mVolume = volume; }
    static float Volume() { return mVolume; }

    /// Moves the playing sources on by `seconds`, and gives the device their settings. Once a frame.
    static void Step(float seconds);
    /// The next `frames` pairs of left and right samples; none in any other mode than `Recorded`.
    static std::vector<int16_t> Record(int32_t frames);

    static void Add(const Ref<AudioSource>& source);
    static void Add(const Ref<AudioStream>& stream);
    static bool IsPlayingThrough(std::string_view mixerName);

private:
    static void StepStreams();

    static inline float mVolume = 1;
};
