#pragma once

#include "widgets/WidgetAtlas.h"
#include "widgets/text/TextLayout.h"

class FontFace;

struct REFLECTED FontSymbol {
    std::string sequence;
    std::string sprite;
};

/// How one character is drawn.
struct GlyphQuad {
    /// From the pen's place at the bottom of the line, in UI units.
    Rect area;
    Rect uv;
};

/// A font of the system or, when it lists `glyphs`, a bitmap font made of sprites. A `.font` file holds its fields
/// as JSON.
class WidgetFont final : public Asset {
public:
    /// A fontconfig pattern.
    std::string family = "sans-serif:lang=zh-tw";
    /// Holds the sprites of glyphs and symbols. Without one they come from the default atlas.
    Ref<WidgetAtlas> atlas;
    /// The sprite of each character. A bitmap font prints no other character.
    Dictionary<std::string, std::string> glyphs;
    /// The font size at which those sprites have their own size.
    int32_t size = 24;
    /// Sequences that print as pictures, at the picture's own size. The longest one that matches is taken.
    List<FontSymbol> symbols;

    /// What a label without a font prints in.
    static Ref<WidgetFont> Default();
    static void SetDefault(const Ref<WidgetFont>& font);

    bool IsDynamic() const { return glyphs.IsEmpty(); }
    /// When set, its symbols are used in place of this font's own.
    const Ref<WidgetFont>& EmotionFont() const { return mEmotionFont; }
    void SetEmotionFont(const Ref<WidgetFont>& font);
    /// Has every label that uses the font lay itself out again.
    void MarkAsChanged();
    uint32_t Revision() const { return mRevision; }
    /// Draws the glyphs of a dynamic font ahead of their first use.
    void PrepareCharacters(std::string_view characters, int32_t fontSize);

    Ref<WidgetAtlas> ShownAtlas() const { return atlas ? atlas : WidgetAtlas::Default(); }
    NOT_REFLECTED float Advance(char32_t character, int32_t fontSize) const;
    NOT_REFLECTED std::optional<SymbolMatch> MatchSymbol(std::string_view text) const;
    /// Nothing for a character that leaves no mark. Only a dynamic font heeds `bold` and `outline`.
    NOT_REFLECTED std::optional<GlyphQuad> Glyph(char32_t character, int32_t fontSize, bool bold, float outline) const;
    NOT_REFLECTED Texture* GlyphTexture() const;
    /// Changes when the quads given so far have become wrong.
    NOT_REFLECTED uint32_t GlyphRevision() const;

private:
    FontFace& Face() const;
    const SpriteEntry* GlyphSprite(char32_t character) const;

    REFLECTED Ref<WidgetFont> mEmotionFont;
    mutable FontFace* mFace = nullptr;
    uint32_t mRevision = 0;
};
