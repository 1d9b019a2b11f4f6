/*
 * Unpacks a stream of named entries into a folder, one entry per pass of a single loop, until the
 * stream runs out or an entry cannot be used. The format has no index, so each entry's data is
 * read in full just to reach the next. A file error ends the loop and comes back as text beside
 * the names written so far.
 */
#include "app/download/Container.h"

#include <fstream>

#include "base/Errors.h"
#include "base/Files.h"
#include "base/Format.h"

namespace {

constexpr int32_t kLongestName = 10'240;
constexpr size_t kPieceSize = 10'240;

template <class Integer>
bool ReadLength(std::istream& input, Integer& length) {
    return static_cast<bool>(input.read(reinterpret_cast<char*>(&length), sizeof length));
}

/// Grows piece by piece, so that a false length costs no memory.
bool ReadBytes(std::istream& input, int32_t length, std::string& bytes) {
    bytes.clear();
    while (std::ssize(bytes) < length && input) {
        const size_t start = bytes.size();
        // A length of 25,000 is read as 10,240, 10,240 and 4,520 bytes. If the stream ends early,
        // the loop stops with at most one unfilled piece allocated.
        bytes.resize(std::min<size_t>(start + kPieceSize, length));
        input.read(&bytes[start], static_cast<std::streamsize>(bytes.size() - start));
    }
    return static_cast<bool>(input);
}

}  // namespace

Unpacked UnpackContainer(std::istream& container, const std::filesystem::path& folder) {
    Unpacked unpacked;
    std::string name;
    std::string data;
    for (int16_t nameLength = 0; ReadLength(container, nameLength);) {
        if (nameLength < 1 || nameLength > kLongestName || !ReadBytes(container, nameLength, name)) break;
        try {
            const std::filesystem::path target = ConfinedPath(folder, name);
            int32_t dataLength = 0;
            if (!ReadLength(container, dataLength) || !ReadBytes(container, dataLength, data))
                throw FileError("The container ends inside an entry");
            // Checked only after the data was read, so the stream already stands at the next
            // entry.
            if (Files::Exists(target)) continue;
            Files::WriteText(target, data);
            unpacked.names.push_back(name);
        } catch (const FileError&) {
            unpacked.error = Format("unpack file:{0} failed", folder.string() + "/" + name);
            break;
        }
    }
    return unpacked;
}

Unpacked UnPack(const std::filesystem::path& container, const std::filesystem::path& folder) {
    // A pipe or a device in its place would be waited on for good.
    if (!Files::Exists(container)) return {.error = Format("unpack file:{0} failed", container.string())};
    std::ifstream file(container, std::ios::binary);
    Unpacked unpacked = UnpackContainer(file, folder);
    // Reached even when `error` is set, so a container that failed part-way is not kept.
    Files::Remove(container);
    return unpacked;
}
