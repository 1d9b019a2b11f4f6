#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "base/Bytes.h"

namespace Digest {

Bytes Md5(ByteView content);
/// Of a file that `Files::TryRead` would read, read a piece at a time, so that a long one costs no more memory than a
/// piece; with its length.
struct FileDigest {
    Bytes digest;
    uint64_t length = 0;
};
std::optional<FileDigest> Md5OfFile(const std::filesystem::path& path);
Bytes Sha1(ByteView content);
Bytes Sha256(ByteView content);
Bytes HmacSha1(ByteView key, ByteView content);
/// A slow digest of 32 bytes, for what must not be guessed quickly from a copied file.
Bytes Pbkdf2Sha256(std::string_view password, std::string_view salt, int32_t iterations);
/// From the system's secure random source.
Bytes RandomBytes(size_t count);
/// Takes as long whatever the texts hold, so that no prefix of a secret shows by the time it takes.
bool SameSecret(std::string_view a, std::string_view b);

/// Lower case.
std::string Hex(ByteView bytes);
inline std::string Md5Hex(ByteView content) { return Hex(Md5(content)); }

std::string Base64(ByteView bytes);
std::optional<Bytes> FromBase64(std::string_view text);

}  // namespace Digest
