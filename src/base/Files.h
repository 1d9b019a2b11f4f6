#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string_view>

#include "base/Bytes.h"

/// `relative` beneath `root`. Throws `FileError` unless it is a plain relative path that stays inside:
/// every path that comes from a server, a list or a script passes here.
std::filesystem::path ConfinedPath(const std::filesystem::path& root, std::string_view relative);

/// Whether `ConfinedPath` would accept it.
bool IsConfined(std::string_view relative);

/// Whole files. Safe on any thread.
namespace Files {

/// A regular file, or a link to one.
bool Exists(const std::filesystem::path& path);
/// Anything at all, even a link that leads nowhere.
bool IsPresent(const std::filesystem::path& path);

/// Only regular files are read: anything else, such as a folder or a pipe, reads as missing, at once.
/// Throws `FileError`.
Bytes Read(const std::filesystem::path& path);
std::string ReadText(const std::filesystem::path& path);
std::optional<Bytes> TryRead(const std::filesystem::path& path);
/// Hands the file that `TryRead` would read to `take` a piece at a time, so that a long one costs no more memory than
/// a piece. Gives its length, or nothing when it was not read to its end.
std::optional<uint64_t> ReadInPieces(const std::filesystem::path& path, const std::function<void(ByteView)>& take);

/// Makes the folder, writes under a temporary name and renames, so that a reader never sees half a file.
/// Throws `FileError`.
void Write(const std::filesystem::path& path, ByteView content);
void WriteText(const std::filesystem::path& path, std::string_view text);

inline constexpr std::string_view kSetAsideSuffix = ".damaged";

/// Renames whatever is at `path`, a file that could not be read, to the same name with `kSetAsideSuffix`, in place of
/// one set aside before. Gives the new name, or nothing when it could not be renamed; with nothing at `path`, what was
/// set aside before stays.
std::optional<std::filesystem::path> SetAside(const std::filesystem::path& path);

/// False when there was nothing that could be removed.
bool Remove(const std::filesystem::path& path);

}  // namespace Files
