#pragma once

#include <filesystem>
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

bool Exists(const std::filesystem::path& path);

/// Throws `FileError`.
Bytes Read(const std::filesystem::path& path);
std::string ReadText(const std::filesystem::path& path);
std::optional<Bytes> TryRead(const std::filesystem::path& path);

/// Makes the folder, writes under a temporary name and renames, so that a reader never sees half a file.
/// Throws `FileError`.
void Write(const std::filesystem::path& path, ByteView content);
void WriteText(const std::filesystem::path& path, std::string_view text);

/// False when there was nothing that could be removed.
bool Remove(const std::filesystem::path& path);

}  // namespace Files
