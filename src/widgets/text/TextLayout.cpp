/*
 * Turns a text into lines of placed glyphs in two passes. `GlyphReader` first decodes the whole
 * text into glyphs with style and size; then `Make` cuts them into lines with `PlaceLine`, from
 * the top down, until `HasRoomFor` refuses one. Whatever is left over is dropped and `cut` is set.
 * `FirstLineShowing` needs no new layout: it slides the same limits over lines that were already
 * placed.
 */
#include "widgets/text/TextLayout.h"

#include <utf8/core.h>

#include <algorithm>

#include "widgets/text/Markup.h"

namespace {

constexpr char32_t kReplacement = 0xFFFD;
/// From here on scripts are written without spaces, and a line may break between any two characters.
constexpr char32_t kFirstIdeographic = 0x2E80;
constexpr std::u32string_view kNeverStartLine = U"，。、！？：；）」』》】］…,.!?:;)]%";
constexpr std::u32string_view kNeverEndLine = U"（「『《【［([";
/// Keeps rounding from wrapping a text inside a box that was sized to it.
constexpr float kSlack = 0.01f;

/// Decodes the character at byte `offset` and moves past it. A byte that starts none gives U+FFFD.
char32_t NextCharacter(std::string_view text, size_t& offset) {
    auto position = text.begin() + offset;
    uint32_t character = 0;
    if (utf8::internal::validate_next(position, text.end(), character) != utf8::internal::UTF8_OK) {
        // Skips a single byte, so reading always moves on and a good character right after a bad
        // byte is still found.
        ++offset;
        return kReplacement;
    }
    offset = static_cast<size_t>(position - text.begin());
    return character;
}

/// Turns a text into glyphs that have a style and a size, but no place yet.
class GlyphReader {
public:
    GlyphReader(const TextMetrics& metrics, const TextSettings& settings, TextLayout& layout)
        : mMetrics(metrics), mSettings(settings), mLayout(layout), mColors(ColorStack()) {
        // The stack outlives the reader, so colours that the previous text left open must go.
        mColors.clear();
    }

    void Read(std::string_view text) {
        // A character takes at least one byte, so the byte count is room enough for any run of
        // characters.
        mLayout.glyphs.reserve(text.size());
        for (size_t at = 0; at < text.size();) {
            // Codes come before symbols: a symbol spelled like a code, such as "[b]", is never
            // matched. Both calls move `at` past what they read.
            if (mSettings.markup && (ReadCode(text, at) || ReadSymbol(text, at))) continue;
            const size_t start = at;
            char32_t character = NextCharacter(text, at);
            if (character == '\t') character = ' ';
            // Control characters are dropped, so "\r\n" leaves just the line feed. Tabs have
            // become spaces by now and survive.
            if (character < ' ' && character != '\n') continue;
            // A line feed stays as a glyph without width, so that it ends its line and keeps its
            // offset in the text.
            const float width = character == '\n' ? 0 : mMetrics.Advance(character, mSettings.fontSize);
            Add(character, start, {width, static_cast<float>(mSettings.fontSize)});
        }
    }

private:
    bool ReadCode(std::string_view text, size_t& at) {
        using Kind = MarkupCode::Kind;
        const MarkupCode code = ReadMarkupCode(text, at);
        switch (code.kind) {
            case Kind::None: return false;
            case Kind::Color: mColors.push_back(code.color); break;
            case Kind::EndColor:
                // Colours nest: in "[FF0000]a[00FF00]b[-]c" the c is red again. A [-] with no
                // colour open has no effect.
                if (!mColors.empty()) mColors.pop_back();
                break;
            case Kind::Bold:
            // Unlike colours, bold, underline and links don't nest: one closing code ends them,
            // however many were opened.
            case Kind::EndBold: mStyle.bold = code.kind == Kind::Bold; break;
            case Kind::Underline:
            case Kind::EndUnderline: mStyle.underline = code.kind == Kind::Underline; break;
            case Kind::Link:
                // Each opening gets an index of its own, even for a repeated target, so two
                // adjacent links stay separate words when wrapping.
                mStyle.link = static_cast<int32_t>(mLayout.links.size());
                mLayout.links.emplace_back(code.link);
                break;
            case Kind::EndLink: mStyle.link = -1; break;
        }
        mStyle.color = mColors.empty() ? std::nullopt : std::optional(mColors.back());
        at += code.length;
        return true;
    }

    bool ReadSymbol(std::string_view text, size_t& at) {
        const std::optional<SymbolMatch> symbol = mMetrics.MatchSymbol(text.substr(at));
        if (!symbol) return false;
        Add(kReplacement, at, symbol->size).symbol = static_cast<int32_t>(mLayout.symbols.size());
        mLayout.symbols.emplace_back(symbol->sprite);
        at += symbol->length;
        return true;
    }

    PlacedGlyph& Add(char32_t character, size_t offset, Vector2 size) {
        // Copies the current style, with its colour, link and flags. The reference holds only
        // until the next glyph is added.
        PlacedGlyph& glyph = mLayout.glyphs.emplace_back(mStyle);
        glyph.character = character;
        glyph.offset = static_cast<uint32_t>(offset);
        glyph.width = size.x;
        glyph.height = size.y;
        return glyph;
    }

    /// The colours that are open, kept from one text to the next.
    static std::vector<Color>& ColorStack() {
        // One stack for each thread: a second reader made on the same thread would clear the
        // colours of the first.
        thread_local std::vector<Color> colors;
        return colors;
    }

    const TextMetrics& mMetrics;
    const TextSettings& mSettings;
    TextLayout& mLayout;
    std::vector<Color>& mColors;
    PlacedGlyph mStyle;
};

// Whether a new line may start at `second`. In "a b" that is so before the b but not before the
// space, which keeps spaces at the end of a line. Beside an ideograph a break needs no space,
// unless punctuation forbids it: a full stop never starts a line, and an opening bracket never
// ends one.
bool MayBreakBetween(const PlacedGlyph& first, const PlacedGlyph& second) {
    // A link wraps as one word; only one longer than the line breaks inside.
    if (first.link >= 0 && first.link == second.link) return false;
    const char32_t before = first.character, after = second.character;
    if (after == ' ' || kNeverStartLine.find(after) != std::u32string_view::npos) return false;
    if (kNeverEndLine.find(before) != std::u32string_view::npos) return false;
    return before == ' ' || before >= kFirstIdeographic || after >= kFirstIdeographic;
}

/// Where the line that starts at `first` ends. Its line feed, and the spaces at a break, belong to it.
size_t FindLineEnd(const std::vector<PlacedGlyph>& glyphs, size_t first, const TextSettings& settings) {
    size_t lastBreak = first;
    float x = 0;
    for (size_t i = first; i < glyphs.size(); ++i) {
        const PlacedGlyph& glyph = glyphs[i];
        if (glyph.character == '\n') return i + 1;
        // The first glyph is taken whatever its width, so a line is never empty and `Make` always
        // moves on.
        if (i > first) {
            if (MayBreakBetween(glyphs[i - 1], glyph)) lastBreak = i;
            // With glyphs 10 wide and a limit of 35, "ab cd" overflows at the c, as 30 + 10 > 35,
            // and the line ends after the space. Spaces themselves may hang over the edge.
            const bool overflows = glyph.character != ' ' && x + glyph.width > settings.maxWidth + kSlack;
            // Without a place to break, the word is split before the glyph that doesn't fit.
            if (overflows) return lastBreak > first ? lastBreak : i;
        }
        x += glyph.width + settings.spacingX;
    }
    return glyphs.size();
}

TextLine PlaceLine(std::vector<PlacedGlyph>& glyphs, size_t first, float top, const TextSettings& settings) {
    // The height starts at the font size, so a tall symbol can raise the line but a small one
    // can't lower it.
    TextLine line{first, FindLineEnd(glyphs, first, settings), top, 0, static_cast<float>(settings.fontSize)};
    // True when the line ended for lack of width. The spaces at its end then don't count towards
    // its width, which would shift centred or right-aligned text; before a line feed or at the end
    // of the text they do count.
    const bool wrapped = line.end < glyphs.size() && glyphs[line.end - 1].character != '\n';
    float x = 0;
    for (size_t i = first; i < line.end; ++i) {
        PlacedGlyph& glyph = glyphs[i];
        glyph.x = x;
        x += glyph.width + settings.spacingX;
        line.height = std::max(line.height, glyph.height);
        const bool blank = glyph.character == '\n' || (wrapped && glyph.character == ' ');
        if (!blank) line.width = std::max(line.width, glyph.x + glyph.width);
    }
    return line;
}

/// Whether a line fits below `placed` others, `top` down from the first.
bool HasRoomFor(size_t placed, float top, float height, const TextSettings& settings) {
    // The first line stays even if it is taller than the limit, so a text with glyphs always shows
    // something.
    if (placed == 0) return true;
    // A count of 0 or less means no limit.
    if (settings.maxLines > 0 && std::cmp_greater_equal(placed, settings.maxLines)) return false;
    return top + height <= settings.maxHeight + kSlack;
}

}  // namespace

TextLayout TextLayout::Make(std::string_view text, const TextMetrics& metrics, const TextSettings& settings) {
    TextLayout layout;
    Make(text, metrics, settings, layout);
    return layout;
}

void TextLayout::Make(std::string_view text, const TextMetrics& metrics, const TextSettings& settings,
                      TextLayout& layout) {
    layout.glyphs.clear();
    layout.lines.clear();
    layout.links.clear();
    layout.symbols.clear();
    layout.size = {};
    layout.fontSize = settings.fontSize;
    GlyphReader(metrics, settings, layout).Read(text);

    size_t next = 0;
    // A line feed at the very end starts no further line, as no glyph follows it.
    for (float top = 0; next < layout.glyphs.size();) {
        const TextLine line = PlaceLine(layout.glyphs, next, top, settings);
        if (!HasRoomFor(layout.lines.size(), line.top, line.height, settings)) break;
        layout.lines.push_back(line);
        // The spacing below the last line is left out: two lines of 24 with spacing 4 give a
        // height of 52.
        layout.size = {std::max(layout.size.x, line.width), line.top + line.height};
        top += line.height + settings.spacingY;
        next = line.end;
    }
    layout.cut = next < layout.glyphs.size();
    // `next` is the start of the refused line, so its glyphs and all later ones go. Their entries
    // in `links` and `symbols` remain, which keeps the indices valid.
    layout.glyphs.resize(next);
}

size_t TextLayout::FirstLineShowing(size_t glyph, const TextSettings& settings) const {
    // The later the first line, the further down the last that fits.
    const auto fits = [&](size_t first, size_t line) {
        return HasRoomFor(line - first, lines[line].top - lines[first].top, lines[line].height, settings);
    };
    // `last` only moves forward as `first` does, so the search takes linear time.
    size_t last = 0;
    for (size_t first = 0; first < lines.size(); ++first) {
        last = std::max(last, first);
        while (last + 1 < lines.size() && fits(first, last + 1)) ++last;
        if (last + 1 == lines.size() || glyph < lines[last].end) return first;
    }
    return 0;
}
