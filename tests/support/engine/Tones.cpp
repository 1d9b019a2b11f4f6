/*
 * Makes and measures test sound as interleaved 16-bit samples. SineTone and Listen share one full
 * scale, so the output of the first suits the second: whole cycles at amplitude 0.25 are heard at
 * a level of about 0.177, with a purity near 1.
 */
#include "support/engine/Tones.h"

#include <cmath>
#include <numbers>

namespace {

constexpr double kFullScale = 32768;

}  // namespace

std::vector<int16_t> SineTone(float hertz, double seconds, int32_t frequency, int32_t channels, float amplitude) {
    const auto frames = static_cast<size_t>(seconds * frequency);
    std::vector<int16_t> samples;
    samples.reserve(frames * static_cast<size_t>(channels));
    for (size_t frame = 0; frame < frames; ++frame) {
        const double phase = 2 * std::numbers::pi * static_cast<double>(hertz) * static_cast<double>(frame) / frequency;
        // The default amplitude peaks at 8192; an amplitude of 1 would reach 32768, one more than
        // int16_t holds.
        const auto sample =
            static_cast<int16_t>(std::lround(static_cast<double>(amplitude) * kFullScale * std::sin(phase)));
        for (int32_t channel = 0; channel < channels; ++channel) samples.push_back(sample);
    }
    return samples;
}

Hearing Listen(std::span<const int16_t> samples, int32_t channels, int32_t frequency, float hertz) {
    const size_t frames = samples.size() / static_cast<size_t>(channels);
    if (frames == 0) return {};
    // The power at one frequency, by Goertzel's recurrence, against the power of all.
    const double coefficient = 2 * std::cos(2 * std::numbers::pi * static_cast<double>(hertz) / frequency);
    double previous = 0, beforePrevious = 0, energy = 0;
    for (size_t frame = 0; frame < frames; ++frame) {
        double mixed = 0;
        for (int32_t channel = 0; channel < channels; ++channel)
            mixed += samples[frame * static_cast<size_t>(channels) + static_cast<size_t>(channel)];
        // Averages the channels and scales to full scale; opposite sounds in two channels cancel
        // out.
        mixed /= channels * kFullScale;
        energy += mixed * mixed;
        const double next = mixed + coefficient * previous - beforePrevious;
        beforePrevious = previous;
        previous = next;
    }
    const double tonePower =
        previous * previous + beforePrevious * beforePrevious - coefficient * previous * beforePrevious;
    const auto count = static_cast<double>(frames);
    // A tone of amplitude A over N frames has a tone power near (AN/2)² and an energy near NA²/2,
    // which makes the purity 1. Silence skips the division and gives 0.
    return {.level = static_cast<float>(std::sqrt(energy / count)),
            .purity = energy > 0 ? static_cast<float>(2 * tonePower / (count * energy)) : 0.0f};
}
