/*
 * Writes numbers, flags and small structs as text, and integers into byte arrays. Structs and flag
 * lists first turn each part into a string and then join the strings through
 * GenericExtensionMethods::TryParse. Writers of single values to text give true in every case,
 * while the byte versions fail when four bytes do not fit.
 */
#include "assets/library/ValueWriters.h"

#include <fmt/format.h>

#include <cstring>

namespace ZebPack {
namespace {

bool HoldsInteger(ByteView bytes, int32_t startIndex) {
    // The bound lies above every int32_t, so only a negative index can break it; the line below
    // compares the end. Six bytes hold an integer at index 2, but not at 3.
    CheckIndex(startIndex, int64_t{INT32_MAX} + 1);
    return bytes.size() >= startIndex + sizeof(int32_t);
}

bool WriteParts(std::initializer_list<float> parts, std::string& value, char separator) {
    List<std::string> texts;
    // Add returns the new element, and the writer fills it in place.
    for (const float part : parts) FloatExtensionMethods::TryParse(part, texts.Add({}));
    return GenericExtensionMethods::TryParse(texts, value, separator);
}

}  // namespace

bool IntExtensionMethods::TryParse(int64_t that, std::string& value) {
    value = std::to_string(that);
    return true;
}

bool IntExtensionMethods::TryParse(int32_t that, Bytes& value, int32_t startIndex) {
    // The array is never grown, so the caller must size it first.
    if (!HoldsInteger(value, startIndex)) return false;
    std::memcpy(&value[startIndex], &that, sizeof that);
    return true;
}

bool IntExtensionMethods::TryParse(ByteView that, int32_t& value, int32_t startIndex) {
    value = 0;
    if (!HoldsInteger(that, startIndex)) return false;
    std::memcpy(&value, &that[startIndex], sizeof value);
    return true;
}

int32_t IntExtensionMethods::GetDigitCount(int32_t that) {
    // Counting the text avoids negating the lowest int32_t: -120 has 4 characters, less 1 for the
    // sign, so 3 digits.
    return static_cast<int32_t>(GetString(that).size()) - (that < 0);
}

bool FloatExtensionMethods::TryParse(float that, std::string& value) {
    // Large numbers turn to an exponent: 12345678 becomes 1.234568E+07.
    value = fmt::format("{:.7G}", that);
    return true;
}

bool FloatExtensionMethods::TryParse(double that, std::string& value) {
    value = fmt::format("{:.15G}", that);
    return true;
}

bool BoolExtensionMethods::TryParse(bool that, std::string& value) {
    value = that ? strTrue : strFalse;
    return true;
}

bool BoolExtensionMethods::TryParse(const List<bool>& that, std::string& value, char a) {
    List<std::string> texts;
    // True, false, true with ';' become "1;0;1".
    for (const bool flag : that) TryParse(flag, texts.Add({}));
    return GenericExtensionMethods::TryParse(texts, value, a);
}

bool GameStructExtensionMethods::TryParse(Vector2 that, std::string& value, char c) {
    return WriteParts({that.x, that.y}, value, c);
}

bool GameStructExtensionMethods::TryParse(Vector3 that, std::string& value, char c) {
    return WriteParts({that.x, that.y, that.z}, value, c);
}

bool GameStructExtensionMethods::TryParse(Color that, std::string& value, char c) {
    return WriteParts({that.r, that.g, that.b, that.a}, value, c);
}

}  // namespace ZebPack
