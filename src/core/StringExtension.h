#pragma once

#include <algorithm>
#include <cstdint>
#include <string_view>

#include "base/Marks.h"
#include "base/Numbers.h"

/// Positions count bytes.
namespace StringExtension {

inline bool FastStartsWith(std::string_view a, std::string_view value, int32_t startIndex = 0) {
    return a.substr(std::min<size_t>(std::max(startIndex, 0), a.size())).starts_with(value);
}

/// Whether `value` ends at `endIndex`, or at the end of a shorter text.
inline bool FastEndsWith(std::string_view a, std::string_view value, int32_t endIndex = INT32_MAX) {
    return a.substr(0, std::max<int64_t>(int64_t{endIndex} + 1, 0)).ends_with(value);
}

}  // namespace StringExtension

/// Each throws `FormatError` for a text that is malformed or out of range.
class REFLECTED HelpParseType {
public:
    static int32_t toInt(std::string_view text) { return Parse<int32_t>(text); }
    static uint32_t toUInt(std::string_view text) { return Parse<uint32_t>(text); }
    static uint16_t toushort(std::string_view text) { return Parse<uint16_t>(text); }
    static int16_t toshort(std::string_view text) { return Parse<int16_t>(text); }
    static uint8_t tobyte(std::string_view text) { return Parse<uint8_t>(text); }
    static int64_t tolong(std::string_view text) { return Parse<int64_t>(text); }
    static uint64_t toUint64(std::string_view text) { return Parse<uint64_t>(text); }
};
