#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "base/Marks.h"
#include "base/Math.h"

/// One inline code of a label's text.
struct MarkupCode {
    enum class Kind { None, Color, EndColor, Bold, EndBold, Underline, EndUnderline, Link, EndLink };

    Kind kind = Kind::None;
    /// In bytes, brackets included; 0 where the text holds no code.
    size_t length = 0;
    Color color;
    /// Points into the text that was read.
    std::string_view link;
};

/// Reads the code that starts at byte `offset`. Anything else in brackets is no code, and prints as it stands.
MarkupCode ReadMarkupCode(std::string_view text, size_t offset);

/// The inline codes of labels: [RRGGBB], [RRGGBBAA], [-], [b], [/b], [u], [/u], [url=target] and [/url].
class REFLECTED Markup {
public:
    /// The text without its codes.
    static std::string Strip(std::string_view text);
    /// The length in bytes of the code that starts at byte `offset`, or 0.
    static int32_t CodeLength(std::string_view text, int32_t offset);

    /// Reads RRGGBB. A missing digit, or a character that is none, reads as F.
    static Color ParseColor24(std::string_view text, int32_t offset = 0);
    /// Reads RRGGBBAA in the same way.
    static Color ParseColor32(std::string_view text, int32_t offset = 0);
    /// In upper case, without brackets.
    static std::string EncodeColor24(Color color);
    static std::string EncodeColor32(Color color);
};
