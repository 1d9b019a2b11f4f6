#pragma once

#include <optional>
#include <string>

#include "base/Bytes.h"

namespace Digest {

Bytes Md5(ByteView content);
Bytes Sha1(ByteView content);
Bytes Sha256(ByteView content);
Bytes HmacSha1(ByteView key, ByteView content);

/// Lower case.
std::string Hex(ByteView bytes);
inline std::string Md5Hex(ByteView content) { return Hex(Md5(content)); }

std::string Base64(ByteView bytes);
std::optional<Bytes> FromBase64(std::string_view text);

}  // namespace Digest
