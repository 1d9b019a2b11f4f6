#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

/// The bytes of a bundle file or of one of its assets. Unlike a string's, those made by `ForOverwrite` are not
/// cleared first, so that a file is read, and an asset decompressed, straight into the bytes that are kept.
class AssetBytes {
public:
    AssetBytes() = default;
    AssetBytes(std::string text) : mText(std::move(text)) {}

    /// `size` bytes of no particular value, for the caller to write over.
    static AssetBytes ForOverwrite(size_t size) {
        AssetBytes bytes;
        bytes.mBlock = std::make_unique_for_overwrite<char[]>(size);
        bytes.mBlockSize = size;
        return bytes;
    }

    char* Data() { return mBlock ? mBlock.get() : mText.data(); }
    size_t Size() const { return mBlock ? mBlockSize : mText.size(); }
    std::string_view View() const { return mBlock ? std::string_view(mBlock.get(), mBlockSize) : mText; }
    operator std::string_view() const { return View(); }

private:
    std::string mText;
    std::unique_ptr<char[]> mBlock;
    size_t mBlockSize = 0;
};
