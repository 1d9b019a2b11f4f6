#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "base/Format.h"
#include "base/List.h"

/// Operations on UTF-8 text. Letter case is ASCII only; a byte that is not valid UTF-8 counts as one U+FFFD.
namespace Text {

inline constexpr std::string_view kWhiteSpace = " \t\r\n\v\f";

enum class Empty { Keep, Skip };

/// Splits at each of the separator characters. An empty text gives one empty piece, unless those are skipped.
List<std::string> Split(std::string_view text, char separator, Empty empty = Empty::Keep);
List<std::string> SplitAny(std::string_view text, std::string_view separators, Empty empty = Empty::Keep);
/// Splits at each occurrence of the whole separator.
List<std::string> Split(std::string_view text, std::string_view separator, Empty empty = Empty::Keep);

template <class Range>
std::string Join(const Range& items, std::string_view separator) {
    std::string joined;
    std::string_view before;
    for (const auto& item : items) joined.append(std::exchange(before, separator)).append(ToText(item));
    return joined;
}

/// The results are views into `text`.
std::string_view Trim(std::string_view text, std::string_view letters = kWhiteSpace);
std::string_view TrimStart(std::string_view text, std::string_view letters = kWhiteSpace);
std::string_view TrimEnd(std::string_view text, std::string_view letters = kWhiteSpace);

std::string Replace(std::string_view text, std::string_view from, std::string_view to);
std::string ToLower(std::string_view text);
std::string ToUpper(std::string_view text);
bool EqualsIgnoreCase(std::string_view left, std::string_view right);
inline bool Contains(std::string_view text, std::string_view piece) { return text.find(piece) != text.npos; }

/// In characters.
int32_t Length(std::string_view text);
/// By characters; throws `IndexError` when the range leaves the text.
std::string Substring(std::string_view text, int32_t start, int32_t count);
std::string Substring(std::string_view text, int32_t start);
/// The first `count` characters, or all there are.
std::string Left(std::string_view text, int32_t count);
/// What a log line quotes of text from outside: at most about `bytes` of its start, whole characters only, bad UTF-8
/// replaced, and the size of the whole when it was cut. It reads no further than it quotes.
std::string Excerpt(std::string_view text, size_t bytes = 200);

std::u32string Decode(std::string_view text);
std::string Encode(std::u32string_view characters);
bool IsValid(std::string_view text);

/// Percent-encodes all but letters, digits and "-._~".
std::string UrlEncode(std::string_view text);

}  // namespace Text
