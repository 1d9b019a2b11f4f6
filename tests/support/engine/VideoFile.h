#pragma once

#include <filesystem>

/// Small video files for tests, written with the codec library.
namespace TestVideo {

/// The pictures are this many pixels square.
inline constexpr int kSide = 32;
inline constexpr int kFramesPerSecond = 10;

/// Writes a second of pictures: red for the first half, blue for the second. Gtest assertions report a failure.
void WriteVideo(const std::filesystem::path& path);

}  // namespace TestVideo
