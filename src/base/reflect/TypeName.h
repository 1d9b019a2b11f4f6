#pragma once

#include <string_view>

/// The qualified name of `T`, which need only be declared.
template <class T>
constexpr std::string_view TypeName() {
    constexpr std::string_view kOpening = "[T = ";
    const std::string_view function = __PRETTY_FUNCTION__;
    const size_t start = function.find(kOpening) + kOpening.size();
    return function.substr(start, function.size() - start - 1);
}
