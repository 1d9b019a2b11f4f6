#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

/// A name that is hashed once: at compile time for a literal, and otherwise when it is interned.
/// Its text lasts as long as the process, so do not make symbols of unbounded outside input.
class Symbol {
public:
    constexpr Symbol() = default;

    template <size_t Size>
    consteval Symbol(const char (&literal)[Size]) : mText(literal, Size - 1), mHash(HashText(mText)) {}

    Symbol(std::string_view text);
    Symbol(const std::string& text) : Symbol(std::string_view(text)) {}

    constexpr std::string_view Text() const { return mText; }
    constexpr operator std::string_view() const { return mText; }
    constexpr size_t Hash() const { return mHash; }
    constexpr bool IsEmpty() const { return mText.empty(); }

    constexpr bool operator==(const Symbol& other) const {
        return mHash == other.mHash && (mText.data() == other.mText.data() || mText == other.mText);
    }

private:
    /// FNV-1a.
    static constexpr size_t HashText(std::string_view text) {
        size_t hash = 0xCBF29CE484222325u;
        for (const char letter : text) hash = (hash ^ static_cast<uint8_t>(letter)) * 0x100000001B3u;
        return hash;
    }

    std::string_view mText;
    size_t mHash = 0xCBF29CE484222325u;
};

template <>
struct std::hash<Symbol> {
    size_t operator()(const Symbol& symbol) const { return symbol.Hash(); }
};
