#include "base/Files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>

#include "base/Errors.h"
#include "base/Text.h"

namespace fs = std::filesystem;

namespace {

struct Descriptor {
    explicit Descriptor(int opened) : number(opened) {}
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor() {
        if (number >= 0) ::close(number);
    }
    const int number;
};

}  // namespace

bool IsConfined(std::string_view relative) {
    constexpr std::string_view kForbidden("\\\0", 2);
    if (relative.starts_with('/') || relative.find_first_of(kForbidden) != relative.npos) return false;
    const List<std::string> steps = Text::Split(relative, '/');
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

std::optional<Bytes> TryRead(const fs::path& path) {
    // Not blocking on the open is what keeps a pipe or a device in the file's place from hanging the reader.
    const Descriptor file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    const int descriptor = file.number;
    struct stat status {};
    if (descriptor < 0 || ::fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode)) return std::nullopt;
    Bytes content(static_cast<size_t>(status.st_size));
    for (size_t done = 0; done < content.size();) {
        const ssize_t count = ::read(descriptor, content.data() + done, content.size() - done);
        if (count < 0 && errno == EINTR) continue;
        if (count <= 0) return std::nullopt;
        done += static_cast<size_t>(count);
    }
    return content;
}

Bytes Read(const fs::path& path) {
    std::optional<Bytes> content = TryRead(path);
    if (!content) throw FileError(Format("Cannot read {0}", path.string()));
    return std::move(*content);
}

std::string ReadText(const fs::path& path) { return std::string(AsText(Read(path))); }

void Write(const fs::path& path, ByteView content) {
    std::error_code error;
    if (path.has_parent_path()) fs::create_directories(path.parent_path(), error);
    const fs::path temporary = Format("{0}.{1}.tmp", path.string(), gettid());
    std::ofstream file(temporary, std::ios::binary);
    file << AsText(content);
    file.close();
    if (file) fs::rename(temporary, path, error);
    if (file && !error) return;
    Remove(temporary);
    throw FileError(Format("Cannot write {0}", path.string()));
}

void WriteText(const fs::path& path, std::string_view text) { Write(path, AsBytes(text)); }

bool IsPresent(const fs::path& path) {
    std::error_code ignored;
    return fs::symlink_status(path, ignored).type() != fs::file_type::not_found;
}

std::optional<fs::path> SetAside(const fs::path& path) {
    const fs::path aside = path.string().append(kSetAsideSuffix);
    std::error_code error;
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
