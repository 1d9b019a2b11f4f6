#pragma once

#include <string>

#include "base/Bytes.h"
#include "base/List.h"
#include "base/Math.h"
#include "base/Text.h"

// The writers go by the readers' name, `TryParse`, with the value first and the text last.
// An empty list writes nothing and gives false.

namespace ZebPack {

namespace IntExtensionMethods {

/// Decimal texts. Those of everyday numbers are short enough to need no heap memory, so none is kept.
struct sString {
    static std::string GetString(int32_t _value) { return std::to_string(_value); }
    /// Two digits from 0 to 9.
    static std::string ParseTime(int32_t _value) { return (_value >= 0 && _value <= 9 ? "0" : "") + GetString(_value); }
};

inline std::string GetString(int32_t that) { return sString::GetString(that); }
bool TryParse(int64_t that, std::string& value);
/// Four bytes, the lowest first; false when they do not fit.
bool TryParse(int32_t that, Bytes& value, int32_t startIndex);
bool TryParse(ByteView that, int32_t& value, int32_t startIndex);

inline int32_t ToAbs(int32_t that) { return that < 0 ? -that : that; }
inline int32_t Clamp(int32_t that, int32_t min, int32_t max) { return ::Clamp(that, min, max); }
int32_t GetDigitCount(int32_t that);

}  // namespace IntExtensionMethods

namespace FloatExtensionMethods {

/// With 7 and 15 significant digits at most.
bool TryParse(float that, std::string& value);
bool TryParse(double that, std::string& value);

inline bool IsZero(float that) { return std::abs(that) < 0.0001f; }
inline float ToAbs(float that) { return that > 0 ? that : -that; }
inline float Clamp(float that, float min, float max) { return ::Clamp(that, min, max); }
using ::Clamp01;

}  // namespace FloatExtensionMethods

namespace BoolExtensionMethods {

inline constexpr std::string_view strTrue = "1";
inline constexpr std::string_view strFalse = "0";

bool TryParse(bool that, std::string& value);
bool TryParse(const List<bool>& that, std::string& value, char a);

}  // namespace BoolExtensionMethods

namespace GameStructExtensionMethods {

bool TryParse(Vector2 that, std::string& value, char c);
bool TryParse(Vector3 that, std::string& value, char c);
bool TryParse(Color that, std::string& value, char c = '&');

template <class T>
bool TryParse(const List<T>& that, std::string& value, char a, char c) {
    List<std::string> elements;
    for (const T& element : that) TryParse(element, elements.Add({}), c);
    value = Text::Join(elements, {&a, 1});
    return !that.IsEmpty();
}

}  // namespace GameStructExtensionMethods

namespace GenericExtensionMethods {

template <class T>
bool PushString(std::string& sb, const List<T>& datas, char splitArray) {
    sb += Text::Join(datas, {&splitArray, 1});
    return !datas.IsEmpty();
}

template <class T>
bool TryParse(const List<T>& that, std::string& value, char splitArray) {
    value.clear();
    return PushString(value, that, splitArray);
}

/// Empty rows are left out.
template <class T>
bool TryParse(const List<List<T>>& that, std::string& value, char splitArray, char splitObject) {
    List<std::string> rows;
    for (const List<T>& row : that)
        if (!row.IsEmpty()) PushString(rows.Add({}), row, splitObject);
    TryParse(rows, value, splitArray);
    return !that.IsEmpty();
}

}  // namespace GenericExtensionMethods
}  // namespace ZebPack
