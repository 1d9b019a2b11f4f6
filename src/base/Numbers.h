#pragma once

#include <charconv>
#include <cmath>
#include <concepts>
#include <cstdint>
#include <limits>
#include <optional>
#include <string_view>
#include <utility>

#include "base/Errors.h"
#include "base/Format.h"

/// Converts between integer types; throws `CastError` when the value does not fit.
template <std::integral To, std::integral From>
To CheckedCast(From value) {
    if (!std::in_range<To>(value)) throw CastError(Format("{0} does not fit {1}", value, ReadableName(typeid(To))));
    return static_cast<To>(value);
}

/// The one way from a float to an integer: towards zero, held at the type's limits, and 0 for NaN.
template <std::integral To = int32_t, std::floating_point From>
constexpr To ToInt(From value) {
    using Limits = std::numeric_limits<To>;
    if (value != value) return 0;
    if (value <= static_cast<From>(Limits::min())) return Limits::min();
    if (value >= static_cast<From>(Limits::max())) return Limits::max();
    return static_cast<To>(value);
}

/// Halves go to the even neighbour.
int32_t RoundToInt(std::floating_point auto value) { return ToInt(std::nearbyint(value)); }
int32_t FloorToInt(std::floating_point auto value) { return ToInt(std::floor(value)); }
int32_t CeilToInt(std::floating_point auto value) { return ToInt(std::ceil(value)); }

/// Integer division for a divisor that comes from data: throws `ArgumentError` where the processor would trap.
template <std::integral T>
T Divide(T dividend, std::type_identity_t<T> divisor) {
    if (divisor == 0) throw ArgumentError("Division by zero");
    return std::cmp_equal(divisor, -1) ? static_cast<T>(-dividend) : static_cast<T>(dividend / divisor);
}

/// The number behind an enumerator.
template <class Enum>
    requires std::is_enum_v<Enum>
constexpr auto Underlying(Enum value) {
    return static_cast<std::underlying_type_t<Enum>>(value);
}

namespace detail {
/// Without surrounding white space and a leading plus sign.
std::string_view BareNumber(std::string_view text);
}  // namespace detail

/// Reads a whole text as a number, in any locale alike. White space around it and one sign are allowed.
template <class T>
std::optional<T> TryParse(std::string_view text, int32_t base = 10) {
    text = detail::BareNumber(text);
    T value{};
    std::from_chars_result result;
    if constexpr (std::integral<T>)
        result = std::from_chars(text.begin(), text.end(), value, base);
    else
        result = std::from_chars(text.begin(), text.end(), value);
    if (result.ec != std::errc() || result.ptr != text.end()) return std::nullopt;
    return value;
}

/// As `TryParse`, but throws `FormatError`.
template <class T>
T Parse(std::string_view text, int32_t base = 10) {
    if (const std::optional<T> value = TryParse<T>(text, base)) return *value;
    throw FormatError(Format("\"{0}\" is not a valid {1}", text, ReadableName(typeid(T))));
}
