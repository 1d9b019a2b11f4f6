#pragma once

#include <string>
#include <string_view>

#include "base/Dictionary.h"
#include "base/Math.h"
#include "base/Text.h"

namespace ZebPack {

/// A pair of integers.
struct KV {
    int32_t mKey = 0;
    int32_t mValue = 0;

    bool operator==(const KV&) const = default;
};

/// The readers of values that have parts, which `c` separates. On failure the value is all zero.
namespace GameStructExtensionMethods {

bool TryParse(std::string_view that, KV& value, char c);
bool TryParse(std::string_view that, Vector2& value, char c);
bool TryParse(std::string_view that, Vector3& value, char c);
bool TryParse(std::string_view that, Color& value, char c);

template <class T>
concept Structure =
    std::same_as<T, KV> || std::same_as<T, Vector2> || std::same_as<T, Vector3> || std::same_as<T, Color>;

/// Of repeated keys, the last counts.
bool TryGetKValue(const List<KV>& that, int32_t key, int32_t& outValue);
int32_t GetKValue(const List<KV>& that, int32_t key, int32_t defValue);

}  // namespace GameStructExtensionMethods

/// Strict readers: digits with an optional leading '-', no white space, no exponent. They never throw or log; on
/// failure the value is 0, false or empty. `a` separates elements, and `c` the parts of one.
namespace StringExtensionMethods {

bool TryParse(std::string_view that, std::string& value);
/// "1" or "0".
bool TryParse(std::string_view that, bool& value);
bool TryParse(std::string_view that, int64_t& value);
bool TryParse(std::string_view that, float& value);

template <std::integral T>
bool TryParse(std::string_view that, T& value) {
    int64_t wide = 0;
    const bool fits = TryParse(that, wide) && std::in_range<T>(wide);
    value = fits ? static_cast<T>(wide) : 0;
    return fits;
}

template <class T>
T Parse(std::string_view that, T defValue) {
    T value;
    return TryParse(that, value) ? value : defValue;
}

/// An empty text has no parts; in any other, empty parts count.
List<std::string> Parts(std::string_view that, char separator);

/// Reads each part into one element, and gives up at the first that fails.
template <class T, class Read>
bool ReadEach(const List<std::string>& parts, List<T>& value, Read read) {
    value = List<T>::Filled(parts.Count());
    for (int32_t index = 0; index < parts.Count(); ++index) {
        if (read(parts[index], value[index])) continue;
        // Callers of these two rely on the elements that were read before the failure.
        if constexpr (!std::same_as<T, int64_t> && !std::same_as<T, float>) value.Clear();
        return false;
    }
    return true;
}

template <class T>
bool TryParse(std::string_view that, List<T>& value, char a) {
    return ReadEach(Parts(that, a), value, [](std::string_view part, T& element) { return TryParse(part, element); });
}

template <class T>
bool TryParse(const List<std::string>& that, List<List<T>>& value, char splitObject) {
    return ReadEach(that, value, [=](std::string_view part, List<T>& row) { return TryParse(part, row, splitObject); });
}

template <class T>
bool TryParse(std::string_view that, List<List<T>>& value, char splitArray, char splitObject) {
    return TryParse(Parts(that, splitArray), value, splitObject);
}

/// Adds one "key c value" entry; false for a malformed one, and for a repeated key, which it also says in `isRepeated`.
template <class K, class V>
bool TryAddEntry(std::string_view entry, Dictionary<K, V>& map, char c, bool& isRepeated) {
    const List<std::string> pieces = Text::Split(entry, c);
    K key{};
    V value{};
    const bool isWellFormed = pieces.Count() == 2 && TryParse(pieces[0], key) && TryParse(pieces[1], value);
    isRepeated = isWellFormed && !map.TryAdd(key, value);
    return isWellFormed && !isRepeated;
}

template <class K, class V>
bool TryParse(const List<std::string>& that, Dictionary<K, V>& map, char c) {
    map.Clear();
    bool isRepeated = false;
    const bool failed = that.Any([&](const std::string& entry) { return !TryAddEntry(entry, map, c, isRepeated); });
    if (failed) map.Clear();
    return !failed;
}

/// Here an empty text is one malformed entry.
template <class K, class V>
bool TryParse(std::string_view that, Dictionary<K, V>& map, char a, char c) {
    return TryParse(Text::Split(that, a), map, c);
}

}  // namespace StringExtensionMethods

namespace GameStructExtensionMethods {

template <Structure T>
bool TryParse(std::string_view that, List<T>& value, char a, char c) {
    return StringExtensionMethods::ReadEach(
        StringExtensionMethods::Parts(that, a), value,
        [c](std::string_view part, T& element) { return TryParse(part, element, c); });
}

}  // namespace GameStructExtensionMethods
}  // namespace ZebPack
