#pragma once

#include <nlohmann/json_fwd.hpp>

#include "base/Bytes.h"

/// Turns a tree of values into bytes and back. Whatever converts to JSON can pass; the bytes are CBOR.
namespace ZebPack::Formatter {

Bytes Serialize(const nlohmann::json& obj);
/// Throws `FormatError`, or `IndexError` for a range that leaves the bytes.
nlohmann::json Deserialize(ByteView by);
nlohmann::json Deserialize(ByteView by, int32_t offset, int32_t size);

}  // namespace ZebPack::Formatter
