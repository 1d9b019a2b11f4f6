#pragma once

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/Math.h"

/// A sequence of characters that prints as a picture.
struct SymbolMatch {
    size_t length = 0;
    Vector2 size{};
    std::string_view sprite;
};

/// What laying out a text needs to know of a font.
class TextMetrics {
public:
    virtual float Advance(char32_t character, int32_t fontSize) const = 0;
    /// The symbol that `text` starts with.
    virtual std::optional<SymbolMatch> MatchSymbol(std::string_view text) const = 0;

protected:
    ~TextMetrics() = default;
};

struct TextSettings {
    static constexpr float kUnlimited = std::numeric_limits<float>::infinity();

    int32_t fontSize = 24;
    float spacingX = 0;
    float spacingY = 0;
    /// Lines wrap at this width.
    float maxWidth = kUnlimited;
    /// Lines past this height or count are dropped. The first line always stays.
    float maxHeight = kUnlimited;
    int32_t maxLines = 0;
    /// Whether codes and symbols are read, or printed as they stand.
    bool markup = true;
};

/// One printed character or symbol.
struct PlacedGlyph {
    char32_t character = 0;
    /// Where it starts in the text, in bytes.
    uint32_t offset = 0;
    /// From the start of its line.
    float x = 0;
    float width = 0;
    float height = 0;
    /// Set inside a colour code.
    std::optional<Color> color;
    /// Indices into the layout's `links` and `symbols`, or -1.
    int32_t link = -1;
    int32_t symbol = -1;
    bool bold = false;
    bool underline = false;
};

struct TextLine {
    /// The range of the layout's glyphs.
    size_t first = 0;
    size_t end = 0;
    /// Down from the top of the text.
    float top = 0;
    float width = 0;
    float height = 0;
};

/// A text broken into lines. Needs no graphics.
struct TextLayout {
    /// Invalid UTF-8 prints as U+FFFD.
    static TextLayout Make(std::string_view text, const TextMetrics& metrics, const TextSettings& settings);
    /// The same, into a layout whose room is kept: a label that changes often then lays out without allocating.
    static void Make(std::string_view text, const TextMetrics& metrics, const TextSettings& settings, TextLayout& into);

    /// Of these lines, laid out with no limit of height or count, the first from which a layout within the limits of
    /// `settings` shows the glyph `glyph`, or all the lines that follow. 0 when there are none.
    size_t FirstLineShowing(size_t glyph, const TextSettings& settings) const;

    std::vector<PlacedGlyph> glyphs;
    std::vector<TextLine> lines;
    std::vector<std::string> links;
    /// The sprite name of each symbol, in text order.
    std::vector<std::string> symbols;
    Vector2 size{};
    int32_t fontSize = 0;
    /// Some of the text did not fit, and was dropped.
    bool cut = false;
};
