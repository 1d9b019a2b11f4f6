/*
 * Translates between enumerator names and numbers using the registered tables. An enumeration
 * missing from the registry throws, so an empty result speaks of the text alone.
 */
#include "base/reflect/Enums.h"

#include <algorithm>
#include <cctype>
#include <charconv>

#include "base/Errors.h"
#include "base/Format.h"
#include "base/reflect/Registry.h"

namespace Reflect {
namespace {

const EnumInfo& RequireEnum(std::string_view name) {
    const EnumInfo* info = FindEnum(name);
    if (!info) throw StateError(Format("The enumeration {0} is not declared in a header", name));
    return *info;
}

// Names go before numbers, and a number must fill the whole piece: "-3" is taken, "3x" is not.
std::optional<int64_t> FindOne(const EnumInfo& info, std::string_view text, bool ignoreCase) {
    while (text.starts_with(' ')) text.remove_prefix(1);
    while (text.ends_with(' ')) text.remove_suffix(1);
    const auto same = [&](unsigned char a, unsigned char b) {
        return ignoreCase ? std::tolower(a) == std::tolower(b) : a == b;
    };
    for (const Enumerator& enumerator : info.enumerators) {
        if (std::ranges::equal(text, std::string_view(enumerator.name), same)) return enumerator.value;
    }
    int64_t number = 0;
    const auto [end, error] = std::from_chars(text.begin(), text.end(), number);
    return error == std::errc() && end == text.end() ? std::optional(number) : std::nullopt;
}

}  // namespace

// Combined flags are not split: with names for 1 and 4, the value 5 gives "5", which
// `FindEnumerator` can read back.
std::string EnumeratorName(std::string_view enumeration, int64_t value) {
    for (const Enumerator& enumerator : RequireEnum(enumeration).enumerators) {
        if (enumerator.value == value) return enumerator.name;
    }
    return std::to_string(value);
}

std::optional<int64_t> FindEnumerator(std::string_view enumeration, std::string_view text, bool ignoreCase) {
    const EnumInfo& info = RequireEnum(enumeration);
    int64_t flags = 0;
    // With A = 1 and B = 4, "A|B" is cut at 0 and 2 and gives 5. The bound includes the text's
    // size, so an empty text or the end of "A|" still counts as a piece, and fails unless an
    // enumerator matches it.
    for (size_t start = 0; start <= text.size();) {
        const size_t end = std::min(text.find_first_of("|,", start), text.size());
        const std::optional<int64_t> value = FindOne(info, text.substr(start, end - start), ignoreCase);
        if (!value) return std::nullopt;
        flags |= *value;
        start = end + 1;
    }
    return flags;
}

int64_t ParseEnumerator(std::string_view enumeration, std::string_view text, bool ignoreCase) {
    const std::optional<int64_t> value = FindEnumerator(enumeration, text, ignoreCase);
    if (!value) throw FormatError(Format("{0} has no enumerator \"{1}\"", enumeration, text));
    return *value;
}

}  // namespace Reflect
