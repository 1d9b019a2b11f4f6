#pragma once

#include <array>
#include <concepts>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <variant>

/// One value for `Format`: a number, a flag ("True", "False"), text, an enumerator (as its number) or anything
/// with `ToString()`. It only borrows text.
class FormatArgument {
public:
    struct Integer {
        uint64_t bits;
        int32_t byteCount;
        bool negative;
    };
    using Value = std::variant<Integer, float, double, std::string_view, std::string>;

    template <std::integral T>
    FormatArgument(T number) : mValue(Integer{static_cast<uint64_t>(number), sizeof(T), number < 0}) {}
    FormatArgument(bool flag) : mValue(std::string_view(flag ? "True" : "False")) {}
    FormatArgument(char letter) : mValue(std::string(1, letter)) {}
    FormatArgument(float number) : mValue(number) {}
    FormatArgument(double number) : mValue(number) {}
    FormatArgument(const char* text) : mValue(std::string_view(text ? text : "")) {}

    template <class T>
        requires std::is_enum_v<T>
    FormatArgument(T value) : FormatArgument(static_cast<std::underlying_type_t<T>>(value)) {}

    template <class T>
        requires std::is_class_v<T> && std::convertible_to<const T&, std::string_view>
    FormatArgument(const T& text) : mValue(std::string_view(text)) {}

    template <class T>
        requires requires(const T& value) { value.ToString(); }
    FormatArgument(const T& value) : mValue(std::string(value.ToString())) {}

    template <class T>
    FormatArgument(const T*) = delete;

    const Value& Get() const { return mValue; }

private:
    Value mValue;
};

std::string FormatList(std::string_view format, std::span<const FormatArgument> arguments);

/// Fills placeholders of the form {index[,width][:style]}; "{{" and "}}" are braces. Styles for numbers are D, X, F,
/// N, P and G with an optional digit count, or a picture such as "00" or "0.##". Throws `FormatError`.
template <class... Args>
std::string Format(std::string_view format, const Args&... args) {
    return FormatList(format, std::array<FormatArgument, sizeof...(Args)>{FormatArgument(args)...});
}

/// One value as `Format` would write it, in the given style.
std::string ToText(const FormatArgument& value, std::string_view style = {});
