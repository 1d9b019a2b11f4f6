/*
 * Fills fields of the form {index,width:style} in a text. `FormatList` finds the fields,
 * `AppendField` takes each apart and pads it, and `ToText` writes the value. Finite numbers become
 * a `Decimal`, whose digits are rounded, scaled and grouped as text; a style is either a letter
 * with an optional count or a picture made of 0, # and the like. Malformed fields and unknown
 * letters throw `FormatError`.
 */
#include "base/Format.h"

#include <fmt/format.h>

#include <cmath>
#include <optional>

#include "base/Errors.h"
#include "base/Numbers.h"
#include "base/Text.h"

namespace {

constexpr int32_t kWidestField = 1000;
constexpr int32_t kMostDigits = 99;

[[noreturn]] void Refuse(std::string_view format) { throw FormatError(fmt::format("Malformed format \"{}\"", format)); }

/// A finite number as exact decimal digits, so that halves round away from zero as a reader expects.
struct Decimal {
    bool negative = false;
    std::string whole;
    std::string fraction;

    // Rounds on the first dropped digit, carrying from the fraction into the whole part: 9.995 to
    // 2 places turns "99" into "00", then "9" into "0", and a leading 1 gives 10.00. With 0 places
    // the fraction is empty, so the carry passes straight on, and 2.5 gives 3.
    void Round(size_t places) {
        const bool up = fraction.size() > places && fraction[places] >= '5';
        fraction.resize(places, '0');
        if (up && Increment(fraction) && Increment(whole)) whole.insert(0, "1");
    }

    // Moves two digits across the point, then drops leading zeros but keeps at least one digit:
    // 0.056 becomes "005" and "6", so 5.6.
    void MultiplyByHundred() {
        fraction.resize(std::max<size_t>(fraction.size(), 2), '0');
        whole += fraction.substr(0, 2);
        fraction.erase(0, 2);
        whole.erase(0, std::min(whole.find_first_not_of('0'), whole.size() - 1));
    }

    // Must come after rounding and padding, since those expect digits alone. Working from the
    // right, 1234567 becomes 1234,567 and then 1,234,567.
    void GroupThousands() {
        for (size_t end = whole.size(); end > 3; end -= 3) whole.insert(end - 3, ",");
    }

    // The `min` keeps the unsigned subtraction from wrapping when the number is already longer.
    void PadWhole(size_t digits) { whole.insert(0, digits - std::min(digits, whole.size()), '0'); }

    std::string Written() const {
        // A negative number that was rounded to zero loses its sign: -0.004 to 2 places is 0.00.
        const bool isZero = (whole + fraction).find_first_of("123456789") == std::string::npos;
        return (negative && !isZero ? "-" : "") + whole + (fraction.empty() ? "" : ".") + fraction;
    }

private:
    /// True when the carry runs out of digits.
    static bool Increment(std::string& digits) {
        for (auto digit = digits.rbegin(); digit != digits.rend(); ++digit) {
            if (*digit != '9') return ++*digit, false;
            *digit = '0';
        }
        return true;
    }
};

Decimal DecimalOf(const FormatArgument::Integer& number) {
    return {number.negative, std::to_string(number.negative ? -number.bits : number.bits), ""};
}

template <std::floating_point T>
Decimal DecimalOf(T number) {
    // Holds the longest fixed form of a double: 309 digits before the point for the largest, or
    // well over 300 after it for the smallest.
    std::array<char, 400> buffer;
    const auto end = std::to_chars(buffer.begin(), buffer.end(), std::abs(number), std::chars_format::fixed).ptr;
    const std::string digits(buffer.begin(), end);
    const size_t point = std::min(digits.find('.'), digits.size());
    return {number < 0, digits.substr(0, point), digits.substr(std::min(point + 1, digits.size()))};
}

// Replaces the stretch from the first to the last of 0, # and point by the number, and copies the
// text around it. With "#,##0.0#", 1234.5 is rounded to "50", loses the optional last zero and is
// written as 1,234.5.
std::string WritePicture(Decimal number, std::string_view style) {
    const size_t first = style.find_first_of("0#.");
    if (first == std::string_view::npos) return std::string(style);
    const size_t last = style.find_last_of("0#.");
    const std::string_view picture = style.substr(first, last - first + 1);
    const size_t point = std::min(picture.find('.'), picture.size());
    const std::string_view whole = picture.substr(0, point);
    const std::string_view fraction = picture.substr(std::min(point + 1, picture.size()));

    if (Text::Contains(style, "%")) number.MultiplyByHundred();
    number.Round(fraction.size());
    // Places up to the last 0 in the picture are kept, and later ones only as far as a nonzero
    // digit. Without any 0, `npos` plus one gives 0.
    const size_t keptPlaces = fraction.find_last_of('0') + 1;
    number.fraction.resize(std::max(keptPlaces, number.fraction.find_last_not_of('0') + 1));
    // A lone zero is left to the picture: 0.5 is .5 with "#.##", but the padding below brings the
    // zero back for "0.##".
    if (number.whole == "0") number.whole.clear();
    number.PadWhole(std::ranges::count(whole, '0'));
    if (Text::Contains(whole, ",")) number.GroupThousands();
    return fmt::format("{}{}{}", style.substr(0, first), number.Written(), style.substr(last + 1));
}

std::string WriteHex(const FormatArgument::Integer& number, bool upperCase, int32_t digits) {
    // Keeps only the bytes of the number's own type, so that -1 in one byte is FF and not sixteen
    // digits. `byteCount` must be 1 to 8, since a shift by 64 is undefined.
    const uint64_t bits = number.bits & (~uint64_t{0} >> (64 - 8 * number.byteCount));
    return upperCase ? fmt::format("{:0{}X}", bits, digits) : fmt::format("{:0{}x}", bits, digits);
}

template <class Number>
std::string WriteNumber(const Number& value, std::string_view style) {
    constexpr bool kIsInteger = !std::floating_point<Number>;
    Decimal number = DecimalOf(value);
    if (style.empty()) return number.Written();

    const std::optional<uint8_t> digits = TryParse<uint8_t>(style.substr(1));
    // "N" and "N2" are lettered, while "0.00" is a picture.
    const bool isLettered = std::isalpha(static_cast<uint8_t>(style[0])) && (style.size() == 1 || digits);
    if (!isLettered) return WritePicture(number, style);
    // An empty `digits` compares as less than any number, so a letter alone passes.
    if (digits > kMostDigits) Refuse(style);

    const int letter = std::toupper(style[0]);
    if constexpr (kIsInteger) {
        if (letter == 'X') return WriteHex(value, style[0] == 'X', std::max<int32_t>(digits.value_or(1), 1));
        if (letter == 'D') return number.PadWhole(digits.value_or(0)), number.Written();
    }
    if (letter == 'G') return number.Written();
    // X and D get here only for floating-point values, and are refused.
    if (letter != 'F' && letter != 'N' && letter != 'P') Refuse(style);
    // Scaling comes before rounding, so that the places count in the percentage: 0.1234 with "P1"
    // is 12.3%.
    if (letter == 'P') number.MultiplyByHundred();
    number.Round(digits.value_or(2));
    if (letter != 'F') number.GroupThousands();
    return number.Written() + (letter == 'P' ? "%" : "");
}

void AppendField(std::string& out, std::string_view field, std::string_view format,
                 std::span<const FormatArgument> arguments) {
    const size_t colon = std::min(field.find(':'), field.size());
    // The comma is sought only before the colon, so the one in "{0:#,##0}" belongs to the style.
    // In "{1,-8:F2}" the index is 1, the width -8 and the style F2.
    const size_t comma = std::min(field.find(','), colon);
    const auto index = TryParse<uint32_t>(field.substr(0, comma));
    const auto width = comma == colon ? 0 : TryParse<int16_t>(field.substr(comma + 1, colon - comma - 1));
    if (!index || *index >= arguments.size() || !width || std::abs(*width) > kWidestField) Refuse(format);

    const std::string text = ToText(arguments[*index], field.substr(std::min(colon + 1, field.size())));
    const std::string padding(*width ? std::max(0, std::abs(*width) - Text::Length(text)) : 0, ' ');
    // A negative width puts the padding after the text. Text wider than the field is not cut.
    out += *width < 0 ? text + padding : padding + text;
}

}  // namespace

std::string ToText(const FormatArgument& value, std::string_view style) {
    const auto write = [style]<class T>(const T& held) -> std::string {
        if constexpr (std::convertible_to<T, std::string_view>) {
            return std::string(held);
        } else {
            if constexpr (std::floating_point<T>) {
                // These have no digits for a `Decimal` to hold, so they are answered first,
                // whatever the style.
                if (std::isnan(held)) return "NaN";
                if (std::isinf(held)) return held < 0 ? "-Infinity" : "Infinity";
            }
            return WriteNumber(held, style);
        }
    };
    return std::visit(write, value.Get());
}

std::string FormatList(std::string_view format, std::span<const FormatArgument> arguments) {
    std::string out;
    for (size_t at = 0; at < format.size(); ++at) {
        const char letter = format[at];
        if (letter != '{' && letter != '}') {
            out += letter;
        } else if (at + 1 < format.size() && format[at + 1] == letter) {
            // A doubled brace stands for one; the extra step skips its twin.
            out += format[++at];
        } else {
            // The field ends at the first closing brace, so a style cannot contain one.
            const size_t close = format.find('}', at);
            if (letter == '}' || close == std::string_view::npos) Refuse(format);
            AppendField(out, format.substr(at + 1, close - at - 1), format, arguments);
            at = close;
        }
    }
    return out;
}
