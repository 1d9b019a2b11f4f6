#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "base/Bytes.h"

namespace Digest {

Bytes Md5(ByteView content);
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
