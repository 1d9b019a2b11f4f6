#pragma once

#include <cstdint>
#include <span>
#include <vector>

/// A sine tone, as interleaved samples with the same sound in each channel.
std::vector<int16_t> SineTone(float hertz, double seconds, int32_t frequency, int32_t channels = 1,
                              float amplitude = 0.25f);

/// What a stretch of sound holds of one tone.
struct Hearing {
    /// The root mean square of the samples, where a full-scale square wave is 1.
    float level = 0;
    /// The share of the sound's power that is in the tone: near 1 for the tone alone, near 0 for anything else.
    float purity = 0;
};

/// Channels are mixed before they are heard.
Hearing Listen(std::span<const int16_t> samples, int32_t channels, int32_t frequency, float hertz);
