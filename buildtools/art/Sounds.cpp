/*
 * Synthesizes the sample's audio from sine waves and random noise. A Track has its length fixed
 * when it is made, and the voices add into its samples, most of them through Mix, so sounds layer
 * and calls chain. Sums may pass 1 while a track is built; clipping waits until Pcm or ToWav turns
 * it into 16-bit samples. WriteSounds stores WAV files, while SampleSong hands back bare samples.
 * The generators start from fixed seeds or from numbers passed in, so a repeated run draws the
 * same random values.
 */
#include "art/Sounds.h"

#include "art/ArtFolder.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr int kSampleRate = 22050;
constexpr double kTwoPi = 2 * std::numbers::pi;

/// The pitch of a step of the five-note scale that starts on middle C.
double Pitch(int step) {
    constexpr int kSemitones[] = {0, 2, 4, 7, 9};
    // Counting from two octaves down keeps the index and the remainder from going negative, which
    // holds for steps from -10 up. Step 0 becomes 10, two octaves above 65.406 Hz, or about 261.6
    // Hz; step -7 becomes 3, the fourth note of the lowest octave, about 98 Hz.
    const int fromBass = step + 10;
    return 65.406 * std::exp2(fromBass / 5 + kSemitones[fromBass % 5] / 12.0);
}

/// A mono recording. What runs past its end comes round to its start, so a tune loops without a seam.
class Track {
public:
    // The sample count is rounded down. It must not be zero if a voice is to be mixed in, because
    // Mix takes positions modulo the size.
    explicit Track(double seconds) : mSamples(static_cast<size_t>(seconds * kSampleRate)) {}

    /// A plucked string that has died away after `seconds`.
    Track& Pluck(double start, double pitch, double seconds, double volume) {
        return Mix(start, seconds, [=](double time) {
            double sum = 0;
            for (const int partial : {1, 2, 3}) {
                // Higher partials start weaker and die sooner, as on a real string. At the end the
                // first is down to exp(-4), about 0.02, and the fade in Mix takes away the rest.
                sum += std::sin(kTwoPi * pitch * partial * time) * std::exp(-4 * partial * time / seconds) / partial;
            }
            // The volume rises over the first 1/300 second, because a sudden start would click.
            return sum * volume * std::min(1.0, time * 300);
        });
    }

    /// A spoken syllable: a voice at `pitch` that glides down a little, shaped by the two formants of its vowel.
    Track& Speak(double start, double seconds, double pitch, double first, double second, double volume) {
        return Mix(start, seconds, [=](double time) {
            const double glide = pitch * (1 - 0.15 * time / seconds);
            double sum = 0;
            // Harmonics stop at 4000 Hz, far below half the sample rate, so none folds back as a
            // false tone. A voice at 190 Hz starts with 21 of them.
            for (int harmonic = 1; harmonic * glide < 4000; ++harmonic) {
                const double frequency = harmonic * glide;
                const auto resonance = [&](double formant) {
                    // A harmonic 120 Hz away from a formant gets half the gain of one that hits
                    // it.
                    const double off = (frequency - formant) / 120;
                    return 1 / (1 + off * off);
                };
                sum += std::sin(kTwoPi * frequency * time) * (resonance(first) + 0.6 * resonance(second)) / harmonic;
            }
            return sum * volume * std::sin(std::numbers::pi * time / seconds);
        });
    }

    /// A tone that falls from `pitch`.
    Track& Thump(double pitch, double seconds, double volume) {
        return Mix(0, seconds, [=](double time) {
            // The falling factor multiplies the elapsed time inside the sine, so the heard
            // frequency drops by twice the 0.35: a thump at 170 Hz ends near 51 Hz.
            return volume * std::sin(kTwoPi * pitch * time * (1 - 0.35 * time / seconds)) * (1 - time / seconds);
        });
    }

    /// Noise that is loudest at `peak` seconds; `brightness` runs from 0 to 1.
    Track& Hiss(double peak, double seconds, double brightness, double volume) {
        std::mt19937 random;
        double filtered = 0;
        // The voice captures by reference because the generator and the filter must carry on from
        // one sample to the next. This relies on Mix calling it once a sample, in order of time.
        return Mix(0, seconds, [&](double time) {
            // A low-pass filter: the value moves by the share `brightness` towards fresh noise. At
            // 1 the noise passes unchanged; small values leave a dull and quieter rumble.
            filtered += (static_cast<double>(random()) / std::mt19937::max() * 2 - 1 - filtered) * brightness;
            // The rise works against the linear fade in Mix, so the loudest moment falls on `peak`
            // only if that lies in the first half of the sound.
            return filtered * volume * std::min(1.0, time / peak);
        });
    }

    /// Noise without beginning or end, whose brightness swells by the share `gust` and sinks again, `gusts` times.
    Track& Rush(double brightness, double gust, int gusts, double volume) {
        // The seed differs with the number of gusts, so two layers on one track, such as 2 and 3
        // in the blizzard, do not repeat the same noise.
        std::mt19937 random(static_cast<uint32_t>(gusts));
        double filtered = 0;
        // This goes round Mix, whose fade would leave a gap each time the track loops.
        for (size_t i = 0; i < mSamples.size(); ++i) {
            const double phase = static_cast<double>(i) / static_cast<double>(mSamples.size());
            const double white = static_cast<double>(random()) / std::mt19937::max() * 2 - 1;
            // A whole number of gusts brings the swell back to its starting point at the end of
            // the loop. With a brightness of 0.04 and a gust of 0.7, the filter's share moves
            // between 0.012 and 0.068.
            filtered += (white - filtered) * brightness * (1 - gust * std::cos(kTwoPi * gusts * phase));
            mSamples[i] += filtered * volume;
        }
        return *this;
    }

    /// 16-bit samples, clipped.
    std::vector<int16_t> Pcm() const {
        std::vector<int16_t> pcm;
        pcm.reserve(mSamples.size());
        for (const double sample : mSamples) {
            // Layered voices can sum to more than 1, and without the clamp the cast to 16 bits
            // would wrap loud peaks to the opposite sign.
            pcm.push_back(static_cast<int16_t>(std::lround(std::clamp(sample, -1.0, 1.0) * INT16_MAX)));
        }
        return pcm;
    }

    std::string ToWav() const {
        const auto dataSize = static_cast<uint32_t>(mSamples.size() * 2);
        std::string wav;
        // Writes the lowest byte first, as WAV demands, whatever the byte order of the machine.
        const auto put = [&wav](uint32_t value, int bytes) {
            for (int i = 0; i < bytes; ++i) {
                wav += static_cast<char>(value >> 8 * i);
            }
        };
        constexpr uint32_t kFormatSize = 16;
        wav += "RIFF";
        // Counts everything after this field: 4 bytes of "WAVE", 8 + 16 of the format chunk, 8 of
        // the data chunk's head, and the samples.
        put(20 + kFormatSize + dataSize, 4);
        wav += "WAVEfmt ";
        put(kFormatSize, 4);
        put(1, 2);  // PCM
        put(1, 2);  // channels
        put(kSampleRate, 4);
        put(kSampleRate * 2, 4);  // bytes a second
        put(2, 2);                // bytes a frame
        put(16, 2);               // bits a sample
        wav += "data";
        put(dataSize, 4);
        for (const double sample : mSamples) {
            // Negative samples survive the cast to unsigned, since their low two bytes are the
            // 16-bit two's complement: -1 is written as FF FF.
            put(static_cast<uint32_t>(std::lround(std::clamp(sample, -1.0, 1.0) * INT16_MAX)), 2);
        }
        return wav;
    }

private:
    // Adds `voice`, called with the seconds since its own start, under a linear fade to silence.
    // In the 13.44-second tune, a bass note at 12.6 seconds that lasts 2 rings on over the first
    // 1.16 seconds.
    template <class Voice>
    Track& Mix(double start, double seconds, Voice voice) {
        const auto first = static_cast<size_t>(start * kSampleRate);
        for (size_t i = 0; i < static_cast<size_t>(seconds * kSampleRate); ++i) {
            const double time = static_cast<double>(i) / kSampleRate;
            mSamples[(first + i) % mSamples.size()] += voice(time) * (1 - time / seconds);
        }
        return *this;
    }

    std::vector<double> mSamples;
};

Track Tune() {
    constexpr double kBeat = 0.42;
    // Lies outside the range that Pitch accepts, so it has to be tested for before each call.
    constexpr int kRest = -99;
    constexpr int kMelody[] = {2, 3, 4, kRest, 5, 4, 3, kRest, 2, 3, 2, 1,  0, kRest, kRest, kRest,
                               1, 2, 3, kRest, 4, 3, 2, kRest, 1, 2, 1, -1, 0, kRest, kRest, kRest};
    // One entry serves four beats, so the 32 beats of the melody use exactly these eight; a longer
    // melody needs more.
    constexpr int kBass[] = {-5, -6, -5, -7, -4, -6, -7, -5};
    Track tune(kBeat * std::size(kMelody));
    for (size_t beat = 0; beat < std::size(kMelody); ++beat) {
        const double start = static_cast<double>(beat) * kBeat;
        if (kMelody[beat] != kRest) {
            tune.Pluck(start, Pitch(kMelody[beat]), 1.6, 0.22);
        }
        if (beat % 2 == 0) {
            // The first beat of four plays the entry itself and the third a note three steps
            // higher: beat 6 reads -6 and plays -3.
            tune.Pluck(start, Pitch(kBass[beat / 4] + (beat % 4 == 0 ? 0 : 3)), 2, 0.14);
        }
    }
    return tune;
}

/// A few words of a voice message, in syllables of the vowels a, i, u, e and o.
Track Voice() {
    constexpr double kFormants[][2] = {{800, 1200}, {300, 2300}, {350, 800}, {500, 1900}, {500, 900}};
    constexpr int kSyllables[] = {0, 3, 1, 4, 2, 0, 4, 3, 1, 0, 2, 4};
    constexpr double kSyllable = 0.22;
    Track voice(3.2);
    double start = 0.1;
    for (size_t i = 0; i < std::size(kSyllables); ++i) {
        const double* formant = kFormants[kSyllables[i]];
        voice.Speak(start, kSyllable, 190 + 25 * std::sin(static_cast<double>(i)), formant[0], formant[1], 0.25);
        // A pause between the words.
        start += kSyllable + (i % 4 == 3 ? 0.18 : 0.02);
    }
    return voice;
}

Track Chime() {
    Track chime(1.2);
    double start = 0;
    // The notes climb from about 523 to 1047 Hz. The last starts at 0.3 seconds and ends at 1.1,
    // within the track, so nothing wraps round to the start.
    for (const int step : {5, 7, 8, 10}) {
        chime.Pluck(start, Pitch(step), 0.8, 0.25);
        start += 0.1;
    }
    return chime;
}

/// A letter arrives: two bright notes, the second held.
Track Letter() {
    Track letter(0.9);
    letter.Pluck(0, Pitch(12), 0.15, 0.3);
    letter.Pluck(0.12, Pitch(17), 0.7, 0.3);
    return letter;
}

Track Rain() {
    constexpr double kSeconds = 4;
    constexpr int kDrops = 90;
    Track rain(kSeconds);
    std::mt19937 random;
    const auto draw = [&] { return static_cast<double>(random()) / std::mt19937::max(); };
    for (int drop = 0; drop < kDrops; ++drop) {
        const double start = draw() * kSeconds;
        rain.Pluck(start, 900 + draw() * 2200, 0.02, 0.04);
    }
    return rain.Rush(0.55, 0.1, 1, 0.14).Rush(0.05, 0.2, 2, 0.3);
}

}  // namespace

void WriteSounds(const ArtFolder& folder) {
    // The chained calls return a reference to a temporary track, and each pair copies it before
    // the temporary goes.
    const std::pair<const char*, Track> sounds[] = {
        {"Click", Track(0.08).Pluck(0, Pitch(9), 0.08, 0.4)},
        {"Step", Track(0.1).Hiss(0.005, 0.1, 0.12, 0.7)},
        {"Swing", Track(0.25).Hiss(0.1, 0.25, 0.35, 1)},
        {"Hit", Track(0.2).Thump(170, 0.2, 0.6).Hiss(0.002, 0.08, 0.6, 0.5)},
        {"Chime", Chime()},
        {"Letter", Letter()},
        {"Theme", Tune()},
        {"Rain", Rain()},
        {"Voice", Voice()},
        {"Blizzard", Track(8).Rush(0.04, 0.7, 2, 0.7).Rush(0.12, 0.8, 3, 0.2)},
    };
    for (const auto& [name, track] : sounds) {
        folder.Write(std::string("audio/") + name + ".wav", track.ToWav());
    }
}

std::vector<int16_t> SampleSong(int number, double seconds) {
    // The samples are made at one rate and announced to callers at the other, so the two must stay
    // equal.
    static_assert(kSongSampleRate == kSampleRate);
    // Each song walks the scale by steps of its own, over a bass that changes every four beats.
    std::mt19937 random(static_cast<uint32_t>(number));
    const double beat = 0.3 + 0.05 * (number % 4);
    // Only whole beats are kept: 10 seconds of song 1, at 0.35 a beat, give 28 beats or 9.8
    // seconds. Less than one beat gives an empty result.
    const int beats = static_cast<int>(seconds / beat);
    Track song(beat * beats);
    int step = 2;
    for (int index = 0; index < beats; ++index) {
        const double start = index * beat;
        if (random() % 5 != 0) {
            // The cast comes before the subtraction because the generator's numbers are unsigned.
            // The melody moves by at most two steps, and about one beat in five is a rest that
            // leaves `step` alone.
            step = std::clamp(step + static_cast<int>(random() % 5) - 2, -2, 7);
            song.Pluck(start, Pitch(step), 1.4, 0.2);
        }
        if (index % 2 == 0) {
            const int chord = -5 - static_cast<int>((index / 4 + number) % 3);
            song.Pluck(start, Pitch(chord + (index % 4 == 0 ? 0 : 3)), 1.8, 0.13);
        }
    }
    return song.Pcm();
}
