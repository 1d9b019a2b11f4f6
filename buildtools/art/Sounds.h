#pragma once

#include <cstdint>
#include <vector>

class ArtFolder;

/// Writes the sound effects and a looping tune.
void WriteSounds(const ArtFolder& folder);

constexpr int kSongSampleRate = 22050;

/// A tune of about `seconds`, as mono samples at `kSongSampleRate`; each `number` gives another.
std::vector<int16_t> SampleSong(int number, double seconds);
