#pragma once

#include <concepts>
#include <cstdint>
#include <optional>
#include <string_view>

#include "base/Numbers.h"

/// Whole numbers as the task files write them. A text of only a few decimal or hexadecimal digits, as nearly every id
/// and count is, is read in line; any other text is read as `TryParse` and `Parse` read it, with the same results.
namespace TaskNumbers {

constexpr int32_t kDecimal = 10;
constexpr int32_t kHexadecimal = 16;

namespace detail {

/// Empty where the text is no such short run of digits.
template <std::integral T>
std::optional<T> ReadDigits(std::string_view text, int32_t base) {
    static_assert(sizeof(T) >= sizeof(int32_t));
    // So many digits always fit.
    const size_t mostDigits = base == kHexadecimal ? 7 : 9;
    if (text.empty() || text.size() > mostDigits) return std::nullopt;
    T value = 0;
    for (const char letter : text) {
        int32_t digit = kHexadecimal;
        if (letter >= '0' && letter <= '9')
            digit = letter - '0';
        else if ((letter | 0x20) >= 'a' && (letter | 0x20) <= 'f')
            digit = (letter | 0x20) - 'a' + kDecimal;
        if (digit >= base) return std::nullopt;
        value = static_cast<T>(value * base + digit);
    }
    return value;
}

}  // namespace detail

/// As `TryParse<T>(text, base)`, for base 10 or 16.
template <std::integral T = int32_t>
std::optional<T> TryRead(std::string_view text, int32_t base = kDecimal) {
    if (const std::optional<T> value = detail::ReadDigits<T>(text, base)) return value;
    return TryParse<T>(text, base);
}

/// As `Parse<T>(text, base)`: throws `FormatError` for a text that is no such number.
template <std::integral T = int32_t>
T Read(std::string_view text, int32_t base = kDecimal) {
    if (const std::optional<T> value = detail::ReadDigits<T>(text, base)) return *value;
    return Parse<T>(text, base);
}

}  // namespace TaskNumbers
