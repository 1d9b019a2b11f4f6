#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "base/reflect/TypeName.h"

// Every enumeration that a header declares has its names here; it needs no mark.

namespace Reflect {

std::string EnumeratorName(std::string_view enumeration, int64_t value);
std::optional<int64_t> FindEnumerator(std::string_view enumeration, std::string_view text, bool ignoreCase = false);
int64_t ParseEnumerator(std::string_view enumeration, std::string_view text, bool ignoreCase = false);

}  // namespace Reflect

/// The first enumerator with that value, or the number when there is none.
template <class E>
std::string EnumName(E value) {
    return Reflect::EnumeratorName(TypeName<E>(), static_cast<int64_t>(value));
}

/// Takes an enumerator's name, a decimal number, or several of them joined by "|" or ",".
template <class E>
std::optional<E> TryParseEnum(std::string_view text, bool ignoreCase = false) {
    const std::optional<int64_t> value = Reflect::FindEnumerator(TypeName<E>(), text, ignoreCase);
    return value ? std::optional(static_cast<E>(*value)) : std::nullopt;
}

/// As `TryParseEnum`, but throws on any other text.
template <class E>
E ParseEnum(std::string_view text, bool ignoreCase = false) {
    return static_cast<E>(Reflect::ParseEnumerator(TypeName<E>(), text, ignoreCase));
}
