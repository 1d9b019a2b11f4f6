/*
 * Reads numbers, flags and small structs from text under strict rules. The struct readers go
 * through ReadParts, which uses the list reader of the header, and that in turn calls the readers
 * for single values here. Each reader sets its value even when it fails, so callers never see an
 * old one.
 */
#include "assets/library/ValueReaders.h"

namespace ZebPack {
namespace {

// True for an empty text too, which lets ".5" and "5." pass; callers that need a digit must check
// that themselves.
bool IsDigits(std::string_view text) { return text.find_first_not_of("0123456789") == text.npos; }

/// Exactly `count` parts, or all zero.
template <class T>
bool ReadParts(std::string_view text, char separator, int32_t count, List<T>& parts) {
    if (StringExtensionMethods::TryParse(text, parts, separator) && parts.Count() == count) return true;
    // The struct readers index the parts even after a failure, and a failed list may hold too few
    // or some already read.
    parts = List<T>::Filled(count);
    return false;
}

}  // namespace

bool StringExtensionMethods::TryParse(std::string_view that, std::string& value) {
    value = that;
    return true;
}

bool StringExtensionMethods::TryParse(std::string_view that, bool& value) {
    value = that == "1";
    return value || that == "0";
}

bool StringExtensionMethods::TryParse(std::string_view that, int64_t& value) {
    value = 0;
    // A lone minus counts as 0, while an empty text fails in from_chars.
    if (that == "-") return true;
    if (!IsDigits(that.substr(that.starts_with('-')))) return false;
    // Reads the sign along with the digits, so the lowest int64_t fits; a number out of range
    // leaves 0.
    return std::from_chars(that.begin(), that.end(), value).ec == std::errc();
}

bool StringExtensionMethods::TryParse(std::string_view that, float& value) {
    value = 0;
    const std::string_view digits = that.substr(that.starts_with('-'));
    // Without a point this is the full length, and the fraction is then empty. A second point
    // lands in the fraction and fails the digit check.
    const size_t point = std::min(digits.find('.'), digits.size());
    const std::string_view whole = digits.substr(0, point);
    const std::string_view fraction = digits.substr(std::min(point + 1, digits.size()));
    if (that.empty() || !IsDigits(whole) || !IsDigits(fraction)) return false;

    // Short numbers keep the rounding that stored tables were made with; longer ones would overflow its integers.
    constexpr size_t kMostDigits = 9;
    if (whole.size() <= kMostDigits && fraction.size() <= kMostDigits) {
        float divisor = 1;
        for (size_t place = 0; place < fraction.size(); ++place) divisor *= 10;
        // For "12.05" the fraction reads as 5 and the divisor is 100, which gives 0.05 + 12. An
        // empty side counts as 0.
        value = static_cast<float>(Parse(fraction, 0)) / divisor + static_cast<float>(Parse(whole, 0));
    } else {
        const std::errc error = std::from_chars(digits.begin(), digits.end(), value, std::chars_format::fixed).ec;
        // With no whole part but zeros, a range error means too small, and the value stays 0;
        // otherwise the number is too large.
        const bool isTiny = whole.find_first_not_of('0') == whole.npos;
        if (error != std::errc() && !isTiny) return false;
    }
    if (that.starts_with('-')) value = -value;
    return true;
}

List<std::string> StringExtensionMethods::Parts(std::string_view that, char separator) {
    // Splitting an empty text would give one empty part, which the number readers reject; this way
    // it reads as an empty list.
    return that.empty() ? List<std::string>() : Text::Split(that, separator);
}

namespace GameStructExtensionMethods {

bool TryParse(std::string_view that, KV& value, char c) {
    List<int32_t> parts;
    const bool read = ReadParts(that, c, 2, parts);
    value = {parts[0], parts[1]};
    return read;
}

bool TryParse(std::string_view that, Vector2& value, char c) {
    List<float> parts;
    const bool read = ReadParts(that, c, 2, parts);
    value = {parts[0], parts[1]};
    return read;
}

bool TryParse(std::string_view that, Vector3& value, char c) {
    List<float> parts;
    const bool read = ReadParts(that, c, 3, parts);
    value = {parts[0], parts[1], parts[2]};
    return read;
}

bool TryParse(std::string_view that, Color& value, char c) {
    List<float> parts;
    // Alpha has no default: three parts fail, and the colour is all zero.
    const bool read = ReadParts(that, c, 4, parts);
    value = {parts[0], parts[1], parts[2], parts[3]};
    return read;
}

bool TryGetKValue(const List<KV>& that, int32_t key, int32_t& outValue) {
    outValue = GetKValue(that, key, 0);
    // A separate search, since a stored value of 0 looks the same as a missing key.
    return that.Any([key](const KV& pair) { return pair.mKey == key; });
}

int32_t GetKValue(const List<KV>& that, int32_t key, int32_t defValue) {
    // Runs to the end on purpose: with 1:10 and 1:20, key 1 gives 20.
    for (const KV& pair : that)
        if (pair.mKey == key) defValue = pair.mValue;
    return defValue;
}

}  // namespace GameStructExtensionMethods
}  // namespace ZebPack
