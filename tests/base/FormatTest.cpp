/*
 * Checks Format against a table of styles, then against formats it must refuse with an error
 * instead of guessing.
 */
#include "base/Format.h"

#include <gtest/gtest.h>

#include "base/DateTime.h"
#include "base/Errors.h"

TEST(Format, WritesEachStyle) {
    // Padding counts digits without the sign, hex keeps the argument's own width (int8_t -1 is
    // ff), a negative that rounds to zero loses its sign, and widths count characters, not bytes.
    const std::pair<std::string, std::string_view> cases[] = {
        {Format("{1}-{0}-{1} {{x}}", "a", 7), "7-a-7 {x}"},
        {Format("{0:D2}:{1:d3}", 5, -5), "05:-005"},
        {Format("{0:X8} {1:x} {2:X}", 255, int8_t{-1}, UINT64_MAX), "000000FF ff FFFFFFFFFFFFFFFF"},
        {Format("{0} {1} {2}", 0.1f, 2.0, INT64_MIN), "0.1 2 -9223372036854775808"},
        {Format("{0:F} {1:F0} {2:F1}", 9.995f, 2.5, -0.01), "10.00 3 0.0"},
        {Format("{0:N2} {1:P0}", 1234567, 0.256f), "1,234,567.00 26%"},
        {Format("{0:00} {1:0.##} {2:0.0%} {3:#.#}", 7, 1.5f, 0.1234, 0.25), "07 1.5 12.3% .3"},
        {Format("[{0,4}][{0,-4}]", "旅人"), "[  旅人][旅人  ]"},
        {Format("{0} {1}", true, DateTime(2024, 2, 29, 13, 5, 9)), "True 2024-02-29 13:05:09"},
    };
    for (const auto& [written, expected] : cases) EXPECT_EQ(written, expected);
}

TEST(Format, RefusesMalformedFormats) {
    // {1} has no argument, and D2 is refused because 1.5f is no integer.
    for (const char* format : {"{", "}", "{}", "{1}", "{-1}", "{a}", "{0", "{0,x}", "{0,9999}", "{0:Q}", "{0:D2}"})
        EXPECT_THROW(Format(format, 1.5f), FormatError) << format;
}
