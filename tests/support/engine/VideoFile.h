#pragma once

#include <cstdint>
#include <filesystem>
#include <span>

/// Small video files for tests, written with the codec library.
namespace TestVideo {

/// The pictures are this many pixels square.
inline constexpr int kSide = 32;
inline constexpr int kFramesPerSecond = 10;

/// The sound track's samples are interleaved stereo at this rate, which the recorded output has too.
inline constexpr int32_t kSoundFrequency = 44100;

/// Writes a second of pictures: red for the first half, blue for the second, with `sound` as its track in 16-bit PCM
/// when there is any. Gtest assertions report a failure.
void WriteVideo(const std::filesystem::path& path, std::span<const int16_t> sound = {});
/// The same pictures in a Matroska file, with a track of `seconds` of silence, one channel at `frequency`, that
/// takes next to nothing however long it lasts.
void WriteVideoWithSilence(const std::filesystem::path& path, double seconds, int32_t frequency);

}  // namespace TestVideo
