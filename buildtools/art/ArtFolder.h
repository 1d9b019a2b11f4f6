#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string_view>

/// The folder that the generator fills. A file that already holds the right bytes is left alone, so that the
/// packer has nothing to do again.
class ArtFolder {
public:
    explicit ArtFolder(std::filesystem::path root) : mRoot(std::move(root)) {}

    void Write(const std::filesystem::path& path, std::string_view bytes) const;
    /// `rgba` holds four bytes a pixel, top row first.
    void WritePng(const std::filesystem::path& path, int width, int height, std::span<const uint8_t> rgba) const;

private:
    std::filesystem::path mRoot;
};
