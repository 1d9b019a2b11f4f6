#include "base/Files.h"

#include <unistd.h>

#include <fstream>

#include "base/Errors.h"
#include "base/Text.h"

namespace fs = std::filesystem;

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
    std::error_code error;
    const uintmax_t size = fs::file_size(path, error);
    if (error) return std::nullopt;
    Bytes content(size);
    std::ifstream file(path, std::ios::binary);
    if (!file.read(reinterpret_cast<char*>(content.data()), std::ssize(content))) return std::nullopt;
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

bool Remove(const fs::path& path) {
    std::error_code ignored;
    return fs::remove(path, ignored);
}

}  // namespace Files
