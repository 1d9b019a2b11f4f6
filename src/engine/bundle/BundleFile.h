#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/Errors.h"
#include "engine/bundle/AssetBytes.h"

/// A missing, cut or corrupt bundle.
class BundleError : public Error {
    using Error::Error;
};

/// `Compact` is for downloading and `Fast` for opening. Both open directly, and the fast file is never the shorter.
enum class BundleEncoding : uint8_t { Fast, Compact };

/// A file to put into a bundle.
struct BundleItem {
    std::string path;
    std::string bytes;
};

/// The bytes of one bundle, checked and indexed. Any thread may use it.
///
/// Layout, little-endian: "WFB1", a 64-bit XXH3 of all that follows it, the 32-bit length of the whole, the name, a
/// 32-bit count, and that many entries of path, 8-bit method, 32-bit size and stored bytes. A text or a run of bytes
/// is a 32-bit length and the bytes. Whatever follows the bundle in its file is ignored.
class BundleFile {
public:
    struct Entry {
        std::string_view path;
        uint8_t method = 0;
        uint32_t size = 0;
        std::string_view stored;
    };

    /// The same items always give the same bytes.
    static std::string Encode(std::string_view name, std::span<const BundleItem> items, BundleEncoding encoding);
    /// Makes the length and checksum in a header agree with the bytes.
    static void Seal(std::string& bytes);
    /// The bytes of the bundle that starts at `offset` of a file, not yet checked.
    static AssetBytes ReadBytes(const std::string& path, uint64_t offset = 0);

    explicit BundleFile(AssetBytes bytes);
    BundleFile(const BundleFile&) = delete;
    BundleFile& operator=(const BundleFile&) = delete;

    std::string_view Name() const { return mName; }
    const std::vector<Entry>& Entries() const { return mEntries; }
    AssetBytes Extract(size_t index) const;
    std::vector<BundleItem> ExtractAll() const;
    std::string Reencode(BundleEncoding encoding) const;

private:
    AssetBytes mBytes;
    std::string_view mName;
    std::vector<Entry> mEntries;
};
