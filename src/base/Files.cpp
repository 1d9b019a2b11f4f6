/*
 * Checks relative paths by their text, and reads and writes whole files. Reading goes through a
 * descriptor that is kept only for a regular file, and takes as many bytes as the file had when it
 * was opened. Writing fills a temporary file beside the target and renames it over the target.
 * Most failures come back as an empty result, which `Read` and `ReadText` turn into `FileError`.
 */
#include "base/Files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <fstream>
#include <utility>

#include "base/Errors.h"
#include "base/Text.h"

namespace fs = std::filesystem;

namespace {

/// A regular file open for reading; closed when the path holds none.
struct RegularFile {
    explicit RegularFile(const fs::path& path)
        // Not blocking on the open is what keeps a pipe or a device in the file's place from hanging the reader.
        : number(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC)) {
        // Asking the open descriptor rather than the path means that the file checked is the file
        // read, even if the path is replaced meanwhile.
        struct stat status {};
        if (IsOpen() && ::fstat(number, &status) == 0 && S_ISREG(status.st_mode)) {
            size = static_cast<size_t>(status.st_size);
        } else if (IsOpen()) {
            ::close(std::exchange(number, -1));
        }
    }
    // A copy would close the same descriptor twice.
    RegularFile(const RegularFile&) = delete;
    RegularFile& operator=(const RegularFile&) = delete;
    ~RegularFile() {
        if (IsOpen()) ::close(number);
    }
    bool IsOpen() const { return number >= 0; }

    int number;
    size_t size = 0;
};

/// Fills `out` from where the file was left.
template <class Whole>
bool ReadAll(const RegularFile& file, Whole& out) {
    for (size_t done = 0; done < out.size();) {
        // One call may give fewer bytes than asked for, so the loop goes on from `done`. A signal
        // only repeats the call; a count of 0 means that the file became shorter than expected,
        // which is a failure.
        const ssize_t count = ::read(file.number, out.data() + done, out.size() - done);
        if (count < 0 && errno == EINTR) continue;
        if (count <= 0) return false;
        done += static_cast<size_t>(count);
    }
    return true;
}

/// The whole file, read straight into what it is wanted as.
template <class Whole>
std::optional<Whole> TryReadAs(const fs::path& path) {
    const RegularFile file(path);
    if (!file.IsOpen()) return std::nullopt;
    Whole content(file.size, typename Whole::value_type{});
    if (!ReadAll(file, content)) return std::nullopt;
    return content;
}

}  // namespace

bool IsConfined(std::string_view relative) {
    // The length is given because the second character is a NUL, which would otherwise end the
    // text.
    constexpr std::string_view kForbidden("\\\0", 2);
    if (relative.starts_with('/') || relative.find_first_of(kForbidden) != relative.npos) return false;
    const List<std::string> steps = Text::Split(relative, '/');
    // Any ".." is refused, even in "a/../b", which would lead back inside. The last step must name
    // something, so it may be neither empty nor ".".
    return !steps.Contains("..") && !steps.Last().empty() && steps.Last() != ".";
}

fs::path ConfinedPath(const fs::path& root, std::string_view relative) {
    if (!IsConfined(relative)) throw FileError(Format("The path \"{0}\" is not inside its folder", relative));
    return root / relative;
}

namespace Files {

bool Exists(const fs::path& path) {
    std::error_code ignored;
    return fs::is_regular_file(path, ignored);
}

std::optional<Bytes> TryRead(const fs::path& path) { return TryReadAs<Bytes>(path); }

std::optional<uint64_t> ReadInPieces(const fs::path& path, const std::function<void(ByteView)>& take) {
    constexpr size_t kPiece = 1 << 20;
    const RegularFile file(path);
    if (!file.IsOpen()) return std::nullopt;
    Bytes piece(std::min(file.size, kPiece));
    // A file of 2.5 MiB comes as 1, 1 and 0.5 MiB. When a later piece fails, `take` has already
    // had the earlier ones, so a caller must discard them on an empty result.
    for (size_t left = file.size; left > 0; left -= piece.size()) {
        piece.resize(std::min(left, kPiece));
        if (!ReadAll(file, piece)) return std::nullopt;
        take(piece);
    }
    return file.size;
}

Bytes Read(const fs::path& path) {
    std::optional<Bytes> content = TryRead(path);
    if (!content) throw FileError(Format("Cannot read {0}", path.string()));
    return std::move(*content);
}

std::string ReadText(const fs::path& path) {
    std::optional<std::string> text = TryReadAs<std::string>(path);
    if (!text) throw FileError(Format("Cannot read {0}", path.string()));
    return std::move(*text);
}

void Write(const fs::path& path, ByteView content) {
    std::error_code error;
    // The error is not looked at here: without the folder the temporary file does not open, and
    // that leads to the throw below.
    if (path.has_parent_path()) fs::create_directories(path.parent_path(), error);
    // The thread's number keeps two threads that write the same path from sharing a temporary
    // file. Staying in the target's folder lets the rename replace the target in one step.
    const fs::path temporary = Format("{0}.{1}.tmp", path.string(), gettid());
    std::ofstream file(temporary, std::ios::binary);
    file << AsText(content);
    // Closing flushes the last bytes, and a full disk may show only then, so it must come before
    // the stream is tested.
    file.close();
    if (file) fs::rename(temporary, path, error);
    if (file && !error) return;
    Remove(temporary);
    throw FileError(Format("Cannot write {0}", path.string()));
}

void WriteText(const fs::path& path, std::string_view text) { Write(path, AsBytes(text)); }

bool IsPresent(const fs::path& path) {
    std::error_code ignored;
    // The link itself is examined, not its target. A look-up that fails for another reason than
    // absence counts as present.
    return fs::symlink_status(path, ignored).type() != fs::file_type::not_found;
}

std::optional<fs::path> SetAside(const fs::path& path) {
    const fs::path aside = path.string().append(kSetAsideSuffix);
    // With nothing to set aside, what was set aside before is all that is left of the damaged file.
    if (!IsPresent(path)) return std::nullopt;
    std::error_code error;
    // A folder left at the new name would block the rename. An error here is overwritten by the
    // rename's own result, which alone decides.
    fs::remove_all(aside, error);
    fs::rename(path, aside, error);
    if (error) return std::nullopt;
    return aside;
}

bool Remove(const fs::path& path) {
    std::error_code ignored;
    return fs::remove(path, ignored);
}

}  // namespace Files
