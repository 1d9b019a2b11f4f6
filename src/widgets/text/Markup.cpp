/*
 * Recognises the inline codes of a text and converts colours to and from hex digits.
 * `ReadMarkupCode` decides alone what counts as a code; `Strip` and `CodeLength` rely on the
 * length it reports, where 0 means plain text. It checks the digits of a colour code strictly
 * before it parses them, while the public parsers accept anything and fill the gaps with F.
 */
#include "widgets/text/Markup.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace {

using Kind = MarkupCode::Kind;

constexpr std::pair<std::string_view, Kind> kFixedCodes[] = {
    {"[-]", Kind::EndColor},  {"[b]", Kind::Bold},          {"[/b]", Kind::EndBold},
    {"[u]", Kind::Underline}, {"[/u]", Kind::EndUnderline}, {"[/url]", Kind::EndLink},
};
constexpr std::string_view kLinkOpening = "[url=";
/// Bounds the search for a link's end, so that a text full of unclosed links is still read in linear time.
constexpr size_t kLongestLinkCode = 2048;
constexpr size_t kOpaqueDigits = 6;
constexpr size_t kTranslucentDigits = 8;

int HexValue(char digit) {
    if (digit >= '0' && digit <= '9') return digit - '0';
    if (digit >= 'a' && digit <= 'f') return digit - 'a' + 10;
    if (digit >= 'A' && digit <= 'F') return digit - 'A' + 10;
    return -1;
}

// Joins two hex digits into a share of 255: "80" gives 128 / 255. A place outside the text, even a
// negative one, counts as F, so a lone "8" at the end reads as 8F.
float ReadChannel(std::string_view text, int64_t offset) {
    const auto digit = [text](int64_t at) {
        const int value = at >= 0 && at < std::ssize(text) ? HexValue(text[static_cast<size_t>(at)]) : -1;
        return value < 0 ? 0xF : value;
    };
    return static_cast<float>(digit(offset) * 16 + digit(offset + 1)) / 255.0f;
}

// Clamps to 0..255 and rounds: 0.5 gives 128. NaN fails the comparison and gives 0.
long ChannelByte(float channel) { return channel > 0 ? std::lround(std::min(channel, 1.0f) * 255.0f) : 0; }

bool IsColorCode(std::string_view code, size_t digits) {
    // The size is tested first, so that neither the bracket nor the digits are read past the end.
    // Six digits need 8 bytes, with the bracket at index 7.
    return code.size() > digits + 1 && code[digits + 1] == ']' &&
           std::all_of(code.begin() + 1, code.begin() + 1 + digits, [](char c) { return HexValue(c) >= 0; });
}

}  // namespace

MarkupCode ReadMarkupCode(std::string_view text, size_t offset) {
    if (offset >= text.size() || text[offset] != '[') return {};
    const std::string_view code = text.substr(offset, kLongestLinkCode);
    for (const auto& [spelling, kind] : kFixedCodes) {
        if (code.starts_with(spelling)) return {kind, spelling.size(), {}, {}};
    }
    // Six and eight digits can't be confused, since the closing bracket must follow directly and
    // is no hex digit.
    if (IsColorCode(code, kOpaqueDigits)) return {Kind::Color, kOpaqueDigits + 2, Markup::ParseColor24(code, 1), {}};
    if (IsColorCode(code, kTranslucentDigits)) {
        return {Kind::Color, kTranslucentDigits + 2, Markup::ParseColor32(code, 1), {}};
    }
    if (code.starts_with(kLinkOpening)) {
        // The target ends at the first bracket: "[url=a]" has length 7 and target "a". Without a
        // bracket in reach, the opening prints as text.
        if (const size_t end = code.find(']'); end != std::string_view::npos) {
            return {Kind::Link, end + 1, {}, code.substr(kLinkOpening.size(), end - kLinkOpening.size())};
        }
    }
    return {};
}

std::string Markup::Strip(std::string_view text) {
    std::string plain;
    plain.reserve(text.size());
    for (size_t at = 0; at < text.size();) {
        if (const size_t length = ReadMarkupCode(text, at).length) {
            at += length;
        } else {
            // Copying single bytes keeps UTF-8 whole, because '[' never occurs inside a multi-byte
            // character.
            plain += text[at++];
        }
    }
    return plain;
}

int32_t Markup::CodeLength(std::string_view text, int32_t offset) {
    return offset < 0 ? 0 : static_cast<int32_t>(ReadMarkupCode(text, static_cast<size_t>(offset)).length);
}

Color Markup::ParseColor24(std::string_view text, int32_t offset) {
    // Widened, so that adding to an offset near the largest `int32_t` can't overflow.
    const int64_t at = offset;
    return {ReadChannel(text, at), ReadChannel(text, at + 2), ReadChannel(text, at + 4), 1};
}

Color Markup::ParseColor32(std::string_view text, int32_t offset) {
    Color color = ParseColor24(text, offset);
    color.a = ReadChannel(text, int64_t{offset} + 6);
    return color;
}

std::string Markup::EncodeColor24(Color color) {
    return fmt::format("{:02X}{:02X}{:02X}", ChannelByte(color.r), ChannelByte(color.g), ChannelByte(color.b));
}

std::string Markup::EncodeColor32(Color color) {
    return fmt::format("{}{:02X}", EncodeColor24(color), ChannelByte(color.a));
}
