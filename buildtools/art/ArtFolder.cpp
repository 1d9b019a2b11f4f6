/*
 * Puts bytes or encoded pictures under the root folder; WritePng encodes in memory first, so that
 * a picture goes through the same comparison with the old file in Write as other bytes do.
 */
#include "art/ArtFolder.h"

#include <stb/stb_image_write.h>

#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>

void ArtFolder::Write(const std::filesystem::path& path, std::string_view bytes) const {
    const std::filesystem::path file = mRoot / path;
    if (std::ifstream old{file, std::ios::binary}; old && std::string(std::istreambuf_iterator(old), {}) == bytes) {
        return;
    }
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary);
    // Flushed here, because the stream's destructor would swallow a failed write.
    if (!out.write(bytes.data(), std::ssize(bytes)).flush()) {
        throw std::runtime_error("cannot write " + file.string());
    }
}

void ArtFolder::WritePng(const std::filesystem::path& path, int width, int height,
                         std::span<const uint8_t> rgba) const {
    constexpr int kChannels = 4;
    std::string png;
    // stb takes a plain function pointer, so the string arrives through its context argument and
    // not by capture.
    const auto append = [](void* text, void* data, int size) {
        static_cast<std::string*>(text)->append(static_cast<const char*>(data), size);
    };
    // The size is checked before stb reads the span: 2 by 2 pixels need 16 bytes.
    if (std::ssize(rgba) != width * height * kChannels ||
        !stbi_write_png_to_func(append, &png, width, height, kChannels, rgba.data(), width * kChannels)) {
        throw std::runtime_error("cannot encode " + path.string());
    }
    Write(path, png);
}
