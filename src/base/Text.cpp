/*
 * Implements the text helpers on two cores. Splitting and replacing go through SplitWith, which
 * works on bytes; operations that count characters decode to UTF-32, work there and encode again.
 * Decode and Encode both substitute U+FFFD for what is invalid, so a round trip also repairs text.
 */
#include "base/Text.h"

#include <utf8.h>

namespace {

constexpr char32_t kReplacement = 0xFFFD;

char Lower(char letter) { return letter >= 'A' && letter <= 'Z' ? static_cast<char>(letter + ('a' - 'A')) : letter; }
char Upper(char letter) { return letter >= 'a' && letter <= 'z' ? static_cast<char>(letter - ('a' - 'A')) : letter; }

std::string Mapped(std::string_view text, char (*map)(char)) {
    std::string mapped(text);
    std::ranges::transform(mapped, mapped.begin(), map);
    return mapped;
}

template <class FindSeparator>
List<std::string> SplitWith(std::string_view text, size_t separatorSize, Text::Empty empty, FindSeparator find) {
    List<std::string> pieces;
    for (size_t start = 0;;) {
        // A search without a match returns npos, which is capped to the text's end and so yields
        // the last piece. "a,,b" gives "a", "", "b", or just "a", "b" with Skip; a trailing
        // separator leaves one last empty piece under Keep.
        const size_t end = std::min(find(start), text.size());
        if (end > start || empty == Text::Empty::Keep) pieces.Add(std::string(text.substr(start, end - start)));
        if (end == text.size()) return pieces;
        start = end + separatorSize;
    }
}

}  // namespace

namespace Text {

List<std::string> Split(std::string_view text, char separator, Empty empty) {
    return SplitAny(text, {&separator, 1}, empty);
}

List<std::string> SplitAny(std::string_view text, std::string_view separators, Empty empty) {
    return SplitWith(text, 1, empty, [&](size_t start) { return text.find_first_of(separators, start); });
}

List<std::string> Split(std::string_view text, std::string_view separator, Empty empty) {
    // An empty separator would match at every start without advancing, so it counts as not found
    // and the text stays whole.
    return SplitWith(text, separator.size(), empty,
                     [&](size_t start) { return separator.empty() ? text.npos : text.find(separator, start); });
}

std::string_view Trim(std::string_view text, std::string_view letters) {
    return TrimEnd(TrimStart(text, letters), letters);
}

std::string_view TrimStart(std::string_view text, std::string_view letters) {
    // When every character is stripped, npos is capped to the size and the result is empty; substr
    // would throw for a start past the end.
    return text.substr(std::min(text.find_first_not_of(letters), text.size()));
}

std::string_view TrimEnd(std::string_view text, std::string_view letters) {
    // If nothing remains, npos + 1 wraps to 0 and gives an empty view.
    return text.substr(0, text.find_last_not_of(letters) + 1);
}

std::string Replace(std::string_view text, std::string_view from, std::string_view to) {
    // An empty `from` leaves the text unchanged, since Split then returns it as one piece.
    return Join(Split(text, from), to);
}

std::string ToLower(std::string_view text) { return Mapped(text, Lower); }

std::string ToUpper(std::string_view text) { return Mapped(text, Upper); }

bool EqualsIgnoreCase(std::string_view left, std::string_view right) {
    return std::ranges::equal(left, right, {}, Lower, Lower);
}

int32_t Length(std::string_view text) { return static_cast<int32_t>(Decode(text).size()); }

std::string Substring(std::string_view text, int32_t start, int32_t count) {
    const std::u32string characters = Decode(text);
    // The extra one admits the position just past the last character, so start 3 with count 0 is
    // valid for "abc".
    CheckIndex(start, std::ssize(characters) + 1);
    CheckIndex(count, std::ssize(characters) - start + 1);
    return Encode(std::u32string_view(characters).substr(start, count));
}

std::string Substring(std::string_view text, int32_t start) { return Substring(text, start, Length(text) - start); }

std::string Left(std::string_view text, int32_t count) { return Encode(Decode(text).substr(0, std::max(count, 0))); }

std::string Excerpt(std::string_view text, size_t bytes) {
    // Even short text takes the round trip, because it may hold bad bytes; each grows from one
    // byte to the three of U+FFFD.
    if (text.size() <= bytes) return Encode(Decode(text));
    constexpr size_t kLongestCharacter = 4;
    // The four extra bytes complete a character that straddles the limit. With a limit of 200, one
    // cut at byte 204 starts beyond the limit, so the loop below drops it.
    std::u32string start = Decode(text.substr(0, bytes + kLongestCharacter));
    // A character cut in two at the end decodes as a replacement of its own.
    while (Encode(start).size() > bytes) start.pop_back();
    return Encode(start) + "… (" + std::to_string(text.size()) + " bytes)";
}

std::u32string Decode(std::string_view text) {
    std::u32string characters;
    for (auto at = text.begin(); at != text.end();) {
        // The valid run before the first bad sequence is copied unchecked, then a single byte is
        // skipped. A three-byte character that lost its last byte therefore becomes two
        // replacements.
        const auto invalid = utf8::find_invalid(at, text.end());
        utf8::unchecked::utf8to32(at, invalid, std::back_inserter(characters));
        if (invalid == text.end()) break;
        characters += kReplacement;
        at = invalid + 1;
    }
    return characters;
}

std::string Encode(std::u32string_view characters) {
    std::string text;
    for (const char32_t character : characters) {
        // Surrogates and values above 0x10FFFF have no UTF-8 form, and the unchecked append does
        // not test for them.
        const bool isValid = character < 0xD800 || (character > 0xDFFF && character <= 0x10FFFF);
        utf8::unchecked::append(isValid ? character : kReplacement, std::back_inserter(text));
    }
    return text;
}

bool IsValid(std::string_view text) { return utf8::is_valid(text.begin(), text.end()); }

std::string UrlEncode(std::string_view text) {
    std::string encoded;
    for (const char letter : text) {
        // Upper and lower case differ just for ASCII letters, so bytes of longer characters are
        // escaped one by one: "é" becomes %C3%A9.
        const bool isPlain = Lower(letter) != Upper(letter) || Contains("0123456789-._~", {&letter, 1});
        encoded += isPlain ? std::string(1, letter) : Format("%{0:X2}", static_cast<uint8_t>(letter));
    }
    return encoded;
}

}  // namespace Text
