#include "engine/bundle/BundleFile.h"

#include <fcntl.h>
#include <lz4.h>
#include <sys/stat.h>
#include <unistd.h>
#include <xxh_x86dispatch.h>
#include <zstd.h>

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cstring>
#include <system_error>

static_assert(std::endian::native == std::endian::little);

namespace {

constexpr std::string_view kMagic = "WFB1";
constexpr size_t kChecksumAt = kMagic.size();
constexpr size_t kLengthAt = kChecksumAt + sizeof(uint64_t);
constexpr size_t kHeaderSize = kLengthAt + sizeof(uint32_t);
constexpr uint32_t kLargestAsset = 256 << 20;
/// Four of the largest assets; a header that claims more is not believed, so that nothing near it is read.
constexpr uint32_t kLargestBundle = 1 << 30;
/// Reads are no longer than this, so that the system's limit on one read never applies.
constexpr size_t kLongestRead = 16 << 20;
constexpr uint64_t kBestLz4Ratio = 255;
constexpr int kCompactLevel = 9;

enum Method : uint8_t { kPlain, kLz4, kZstd };

void Require(bool isSound, const char* fault) {
    if (!isSound) throw BundleError(fault);
}

class Reader {
public:
    explicit Reader(std::string_view bytes) : mRest(bytes) {}

    std::string_view Take(size_t count) {
        Require(count <= mRest.size(), "the bundle is cut short");
        const std::string_view taken = mRest.substr(0, count);
        mRest.remove_prefix(count);
        return taken;
    }

    template <class T>
    T Number() {
        T value;
        std::memcpy(&value, Take(sizeof value).data(), sizeof value);
        return value;
    }

    std::string_view Run() { return Take(Number<uint32_t>()); }

private:
    std::string_view mRest;
};

template <class T>
void AppendNumber(std::string& out, T value) {
    out.append(reinterpret_cast<const char*>(&value), sizeof value);
}

void AppendRun(std::string& out, std::string_view bytes) {
    AppendNumber(out, static_cast<uint32_t>(bytes.size()));
    out += bytes;
}

/// A file open for reading, closed when it goes.
class InputFile {
public:
    /// Opening does not wait, so that a pipe or a device in a bundle's place is refused rather than waited on.
    explicit InputFile(const std::string& path) : mDescriptor(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC)) {
        if (mDescriptor < 0) throw BundleError(std::generic_category().message(errno));
    }
    InputFile(const InputFile&) = delete;
    InputFile& operator=(const InputFile&) = delete;
    ~InputFile() { ::close(mDescriptor); }

    uint64_t Size() const {
        struct stat status {};
        if (::fstat(mDescriptor, &status) != 0) throw BundleError(std::generic_category().message(errno));
        // A folder opens like a file, and is told apart here as the system would tell it.
        if (S_ISDIR(status.st_mode)) throw BundleError(std::generic_category().message(EISDIR));
        Require(S_ISREG(status.st_mode), "the bundle cannot be read");
        return static_cast<uint64_t>(status.st_size);
    }

    /// Whether the file holds data, rather than a gap that reads as zeros, from `offset` to `end`. A file system that
    /// does not tell gaps apart has none.
    bool HoldsData(uint64_t offset, uint64_t end) const {
        const off_t gap = ::lseek(mDescriptor, static_cast<off_t>(offset), SEEK_HOLE);
        return gap < 0 || static_cast<uint64_t>(gap) >= end;
    }

    /// Fills `out` from `offset` on.
    void Read(char* out, size_t count, uint64_t offset) const {
        while (count > 0) {
            const ssize_t read = ::pread(mDescriptor, out, std::min(count, kLongestRead), static_cast<off_t>(offset));
            if (read < 0 && errno == EINTR) continue;
            Require(read > 0, "the bundle cannot be read");
            out += read;
            count -= static_cast<size_t>(read);
            offset += static_cast<uint64_t>(read);
        }
    }

private:
    int mDescriptor;
};

struct Header {
    uint64_t checksum;
    uint32_t length;
};

Header ReadHeader(std::string_view bytes) {
    Reader reader(bytes);
    Require(reader.Take(kMagic.size()) == kMagic, "not a bundle");
    const Header header{reader.Number<uint64_t>(), reader.Number<uint32_t>()};
    Require(header.length >= kHeaderSize, "the bundle is corrupt");
    return header;
}

/// The widest vectors that the processor has give the same sum sooner.
uint64_t Checksum(std::string_view bundle) {
    return XXH3_64bits_dispatch(bundle.data() + kLengthAt, bundle.size() - kLengthAt);
}

std::string CompressFast(std::string_view bytes) {
    const auto size = static_cast<int>(bytes.size());
    std::string out(LZ4_compressBound(size), '\0');
    out.resize(LZ4_compress_default(bytes.data(), out.data(), size, static_cast<int>(out.size())));
    return out;
}

std::string CompressCompact(std::string_view bytes) {
    std::string out(ZSTD_compressBound(bytes.size()), '\0');
    const size_t size = ZSTD_compress(out.data(), out.size(), bytes.data(), bytes.size(), kCompactLevel);
    Require(!ZSTD_isError(size), "compression failed");
    out.resize(size);
    return out;
}

/// The compact encoding takes the shortest of all that the fast one may choose and one more, so it is never longer.
void AppendEntry(std::string& out, const BundleItem& item, BundleEncoding encoding) {
    if (item.bytes.size() > kLargestAsset) throw BundleError(item.path + " is too large for a bundle");
    Method method = kPlain;
    std::string stored = item.bytes;
    const auto consider = [&](Method other, std::string bytes) {
        if (bytes.size() >= stored.size()) return;
        method = other;
        stored = std::move(bytes);
    };
    consider(kLz4, CompressFast(item.bytes));
    if (encoding == BundleEncoding::Compact) consider(kZstd, CompressCompact(item.bytes));
    AppendRun(out, item.path);
    AppendNumber(out, method);
    AppendNumber(out, static_cast<uint32_t>(item.bytes.size()));
    AppendRun(out, stored);
}

bool IsPlausible(const BundleFile::Entry& entry) {
    if (entry.size > kLargestAsset || entry.stored.size() > entry.size) return false;
    switch (entry.method) {
        case kPlain: return entry.size == entry.stored.size();
        case kLz4: return entry.size <= entry.stored.size() * kBestLz4Ratio;
        case kZstd: return entry.size == ZSTD_getFrameContentSize(entry.stored.data(), entry.stored.size());
        default: return false;
    }
}

}  // namespace

std::string BundleFile::Encode(std::string_view name, std::span<const BundleItem> items, BundleEncoding encoding) {
    std::string out(kMagic);
    out.resize(kHeaderSize);
    AppendRun(out, name);
    AppendNumber(out, static_cast<uint32_t>(items.size()));
    for (const BundleItem& item : items) AppendEntry(out, item, encoding);
    Seal(out);
    return out;
}

void BundleFile::Seal(std::string& bytes) {
    Require(bytes.size() >= kHeaderSize && bytes.size() <= kLargestBundle, "no bundle has this length");
    const auto length = static_cast<uint32_t>(bytes.size());
    std::memcpy(&bytes[kLengthAt], &length, sizeof length);
    const uint64_t checksum = Checksum(bytes);
    std::memcpy(&bytes[kChecksumAt], &checksum, sizeof checksum);
}

AssetBytes BundleFile::ReadBytes(const std::string& path, uint64_t offset) {
    const InputFile file(path);
    const uint64_t fileSize = file.Size();
    Require(offset <= fileSize, "the bundle is cut short");
    Require(fileSize - offset >= kHeaderSize, "the bundle cannot be read");

    char header[kHeaderSize];
    file.Read(header, kHeaderSize, offset);
    const uint32_t length = ReadHeader({header, kHeaderSize}).length;
    Require(length <= fileSize - offset, "the bundle is cut short");
    // A bundle is read whole before its checksum can refuse it, so one that claims too much, or bytes that the file
    // only leaves a gap for, is refused first.
    Require(length <= kLargestBundle, "the bundle is too large");
    Require(file.HoldsData(offset, offset + length), "the bundle is cut short");
    AssetBytes bytes = AssetBytes::ForOverwrite(length);
    std::memcpy(bytes.Data(), header, kHeaderSize);
    file.Read(bytes.Data() + kHeaderSize, length - kHeaderSize, offset + kHeaderSize);
    return bytes;
}

BundleFile::BundleFile(AssetBytes bytes) : mBytes(std::move(bytes)) {
    const std::string_view all = mBytes;
    const Header header = ReadHeader(all);
    const std::string_view whole = Reader(all).Take(header.length);
    Require(Checksum(whole) == header.checksum, "the bundle is corrupt");

    Reader reader(whole.substr(kHeaderSize));
    mName = reader.Run();
    for (auto count = reader.Number<uint32_t>(); count > 0; --count) {
        mEntries.push_back({reader.Run(), reader.Number<uint8_t>(), reader.Number<uint32_t>(), reader.Run()});
        Require(IsPlausible(mEntries.back()), "the bundle is corrupt");
    }
}

AssetBytes BundleFile::Extract(size_t index) const {
    const Entry& entry = mEntries.at(index);
    const std::string_view stored = entry.stored;
    AssetBytes out = AssetBytes::ForOverwrite(entry.size);
    size_t size = 0;
    switch (entry.method) {
        case kPlain: size = stored.copy(out.Data(), stored.size()); break;
        case kZstd: size = ZSTD_decompress(out.Data(), out.Size(), stored.data(), stored.size()); break;
        default:
            size = static_cast<size_t>(LZ4_decompress_safe(stored.data(), out.Data(), static_cast<int>(stored.size()),
                                                           static_cast<int>(out.Size())));
    }
    Require(size == out.Size(), "the asset is corrupt");
    return out;
}

std::vector<BundleItem> BundleFile::ExtractAll() const {
    std::vector<BundleItem> items;
    for (size_t index = 0; index < mEntries.size(); ++index) {
        items.push_back({std::string(mEntries[index].path), std::string(Extract(index).View())});
    }
    return items;
}

std::string BundleFile::Reencode(BundleEncoding encoding) const { return Encode(mName, ExtractAll(), encoding); }
