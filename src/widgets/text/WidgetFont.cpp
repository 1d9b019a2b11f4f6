/*
 * Measures and supplies glyphs for two kinds of font behind one interface. A dynamic font measures
 * through its `FontFace` and draws through the shared `GlyphCache`; a bitmap font looks its
 * characters up as sprites in an atlas. Either way the sizes come out in UI units. A change to the
 * font raises its revision and reflows the labels, while `GlyphRevision` tells when quads must be
 * built again.
 */
#include "widgets/text/WidgetFont.h"

#include "base/Immortal.h"
#include "base/Numbers.h"
#include "base/Text.h"
#include "widgets/Rects.h"
#include "widgets/WidgetRoot.h"
#include "widgets/WidgetSystem.h"
#include "widgets/text/FontFace.h"
#include "widgets/text/GlyphCache.h"

namespace {

/// The baseline's height in a line, as a share of the font size: it centres an ideograph.
constexpr float kBaseline = 0.13f;
/// Larger text is drawn at this size and stretched.
constexpr int32_t kLargestPixelSize = 192;

}  // namespace

Ref<WidgetFont> WidgetFont::Default() {
    Ref<WidgetFont>& font = Immortal<Ref<WidgetFont>>();
    // Made on first use, and again if the default was set to null.
    if (!font) font = New<WidgetFont>();
    return font;
}

void WidgetFont::SetDefault(const Ref<WidgetFont>& font) {
    Immortal<Ref<WidgetFont>>() = font;
    WidgetSystem::ReflowLabels();
}

void WidgetFont::SetEmotionFont(const Ref<WidgetFont>& font) {
    // The new font is stored before the old one is compared with it, so only a real change reflows
    // the labels.
    if (std::exchange(mEmotionFont, font) != font) MarkAsChanged();
}

void WidgetFont::MarkAsChanged() {
    // The next use looks `family` up again; until then a changed `family` has no effect on a face
    // already found.
    mFace = nullptr;
    ++mRevision;
    WidgetSystem::ReflowLabels();
}

void WidgetFont::PrepareCharacters(std::string_view characters, int32_t fontSize) {
    // Prepares the regular weight without outline. Bold and outlined glyphs are separate cache
    // entries and are still drawn on first use.
    for (const char32_t character : Text::Decode(characters)) Glyph(character, fontSize, false, 0);
}

FontFace& WidgetFont::Face() const {
    if (!mFace) mFace = &FontFace::Find(family);
    return *mFace;
}

const SpriteEntry* WidgetFont::GlyphSprite(char32_t character) const {
    const std::string* name = glyphs.Find(Text::Encode({&character, 1}));
    // A `size` of 0 or less counts as no sprite, which keeps the callers from dividing by it.
    return name && ShownAtlas() && size > 0 ? ShownAtlas()->FindSprite(*name) : nullptr;
}

float WidgetFont::Advance(char32_t character, int32_t fontSize) const {
    if (IsDynamic()) return Face().Advance(character) * fontSize;
    const SpriteEntry* sprite = GlyphSprite(character);
    // A sprite 12 wide in a font of size 24 advances by 24 at font size 48.
    return sprite ? ShownAtlas()->SizeOf(*sprite).x * fontSize / size : 0;
}

std::optional<SymbolMatch> WidgetFont::MatchSymbol(std::string_view text) const {
    std::optional<SymbolMatch> longest;
    for (const FontSymbol& symbol : symbols.Span()) {
        // Empty sequences never match, and of two equal ones the first listed wins. One whose
        // sprite is missing is passed over, so a shorter match can still be taken.
        if (symbol.sequence.size() <= (longest ? longest->length : 0) || !text.starts_with(symbol.sequence)) continue;
        const Ref<WidgetAtlas> pictures = ShownAtlas();
        if (const SpriteEntry* sprite = pictures ? pictures->FindSprite(symbol.sprite) : nullptr) {
            longest = SymbolMatch{symbol.sequence.size(), pictures->SizeOf(*sprite), symbol.sprite};
        }
    }
    return longest;
}

std::optional<GlyphQuad> WidgetFont::Glyph(char32_t character, int32_t fontSize, bool bold, float outline) const {
    if (!IsDynamic()) {
        const SpriteEntry* sprite = GlyphSprite(character);
        if (!sprite) return std::nullopt;
        // Scaled, then centred in the line: a sprite that comes out 16 high at font size 24 starts
        // at y 4.
        const Vector2 drawn = ShownAtlas()->SizeOf(*sprite) * (static_cast<float>(fontSize) / size);
        return GlyphQuad{{0, (fontSize - drawn.y) / 2, drawn.x, drawn.y}, ShownAtlas()->UvOf(*sprite)};
    }
    // The size in screen pixels: font size 24 at zoom 0.5 is drawn at 48 pixels, with 0.5 UI units
    // to each. At least 1, since the next line divides by it.
    const int32_t pixelSize = Clamp(RoundToInt(fontSize / WidgetRoot::DesignZoom()), 1, kLargestPixelSize);
    const float unit = static_cast<float>(fontSize) / pixelSize;
    // The cache works in pixels, so the outline is converted from UI units on the way in and the
    // area back on the way out.
    const auto [area, uv] = GlyphCache::Instance().Find(Face(), character, pixelSize, bold, outline / unit);
    if (area.width == 0) return std::nullopt;
    // Whole pixels, so that the baseline doesn't blur the glyph: 0.13 * 48 = 6.24 becomes 6.
    const float baseline = std::round(kBaseline * pixelSize);
    return GlyphQuad{{area.x * unit, (area.y + baseline) * unit, area.width * unit, area.height * unit}, uv};
}

Texture* WidgetFont::GlyphTexture() const {
    if (IsDynamic()) return &GlyphCache::Instance().GetTexture();
    return ShownAtlas() ? ShownAtlas()->texture.Get() : nullptr;
}

uint32_t WidgetFont::GlyphRevision() const {
    if (!IsDynamic()) return ShownAtlas() ? ShownAtlas()->Revision() : 0;
    // The zoom counts too, because it decides the pixel size at which glyphs are drawn.
    return static_cast<uint32_t>(Stamp(0, GlyphCache::Instance().Revision(), WidgetRoot::DesignZoom()));
}
