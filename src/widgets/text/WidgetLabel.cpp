/*
 * Lays out a label's text on demand and turns it into quads, symbol pictures and answers about
 * positions. A change marks the layout stale and queues the label with `WidgetSystem` once;
 * `Finish` later fits the collider and places the pictures. `Layout` rebuilds only when the label
 * or its font has changed, and in the growing modes it also sets the widget's size. Drawing, links
 * and the caret all place lines through `LineOrigin`, so they agree on where a glyph is.
 */
#include "widgets/text/WidgetLabel.h"

#include "base/Numbers.h"
#include "widgets/SpriteAnimation.h"
#include "widgets/WidgetRoot.h"
#include "widgets/WidgetSprite.h"
#include "widgets/WidgetSystem.h"
#include "widgets/text/GlyphCache.h"

namespace {

constexpr int32_t kSmallestShrunkSize = 8;
constexpr int32_t kLargestFontSize = 1024;
/// As shares of the font size.
constexpr float kUnderlineDrop = 0.1f;
constexpr float kUnderlineWidth = 0.06f;

const WidgetFont& SymbolFontOf(const WidgetFont& font) { return font.EmotionFont() ? *font.EmotionFont() : font; }

// Includes the identity, so that a switch to another font with the same revision still counts as a
// change.
uint32_t StampOf(const WidgetFont& font) { return static_cast<uint32_t>(Stamp(0, font.InstanceId(), font.Revision())); }

class FontMetrics final : public TextMetrics {
public:
    // Characters are measured in the label's own font, but symbols may come from its emotion font.
    explicit FontMetrics(const WidgetFont& font) : mFont(font), mSymbols(SymbolFontOf(font)) {}

    float Advance(char32_t character, int32_t fontSize) const override { return mFont.Advance(character, fontSize); }
    std::optional<SymbolMatch> MatchSymbol(std::string_view text) const override { return mSymbols.MatchSymbol(text); }

private:
    const WidgetFont& mFont;
    const WidgetFont& mSymbols;
};

WidgetSize SizeOf(const TextLayout& layout) {
    // Rounded up so that the box is never smaller than the text: 10.2 gives 11. An empty text
    // still has the height of one line.
    return {CeilToInt(layout.size.x), std::max(CeilToInt(layout.size.y), layout.fontSize)};
}

bool IsAnimatedSymbol(std::string_view sprite) {
    constexpr std::string_view kPrefix = "anim_";
    // Needs a second underscore after the prefix: "anim_smile_01" is animated, "anim_smile" is
    // not.
    return sprite.starts_with(kPrefix) && sprite.find('_', kPrefix.size()) != std::string_view::npos;
}

}  // namespace

void WidgetLabel::SetText(std::string_view text) {
    if (BeforeSetValue) {
        // The hook runs even when the same text is set again; its result, not the argument, is
        // compared and stored.
        std::string changed = BeforeSetValue(std::string(text));
        if (changed == mText) return;
        mText = std::move(changed);
    } else {
        if (text == mText) return;
        mText.assign(text);
    }
    MarkLayoutChanged();
    FitCollider();
}

void WidgetLabel::MarkLayoutChanged() {
    mLayoutStale = true;
    MarkChanged();
    // The flag keeps the label from being queued twice. It is not set while the label is inactive,
    // so that `OnActivate` can queue it then.
    if (IsActiveAndEnabled() && !std::exchange(mAwaitsFinish, true)) WidgetSystem::AddChangedLabel(*this);
}

void WidgetLabel::OnActivate() {
    Widget::OnActivate();
    if (!std::exchange(mAwaitsFinish, true)) WidgetSystem::AddChangedLabel(*this);
}

void WidgetLabel::Finish() {
    // Cleared first, so that a change made during the steps below can queue the label again.
    mAwaitsFinish = false;
    FitCollider();
    CreateEmotion();
}

uint32_t WidgetLabel::AssetRevision() const {
    const Ref<WidgetFont> font = ShownFont();
    // Differs when the font changes and also when its glyphs have moved in the texture, even
    // though the layout is still right.
    return StampOf(*font) ^ font->GlyphRevision();
}

TextSettings WidgetLabel::SettingsFor(LabelOverflow overflow) const {
    TextSettings settings;
    settings.fontSize = Clamp(mFontSize, 1, kLargestFontSize);
    settings.spacingX = static_cast<float>(mSpacingX);
    settings.spacingY = static_cast<float>(mSpacingY);
    settings.maxLines = mMaxLines;
    settings.markup = mMarkup;
    // A growing label wraps at its maximum width, the others at the width of their box. A width of
    // 0 or less means no wrapping.
    const int32_t width = overflow == LabelOverflow::Grow ? mMaxWidth : mSize.width;
    if (width > 0) settings.maxWidth = static_cast<float>(width);
    // The other modes take their height from the text, so limiting it by the present height would
    // cut them.
    const bool keepsHeight = overflow == LabelOverflow::Clamp || overflow == LabelOverflow::Shrink;
    if (keepsHeight && mSize.height > 0) settings.maxHeight = static_cast<float>(mSize.height);
    return settings;
}

TextLayout WidgetLabel::MakeLayout(LabelOverflow overflow) const {
    TextLayout layout;
    MakeLayout(overflow, layout);
    return layout;
}

void WidgetLabel::MakeLayout(LabelOverflow overflow, TextLayout& into) const {
    TextSettings settings = SettingsFor(overflow);
    const Ref<WidgetFont> font = ShownFont();
    // Shrinking tries one size after another: a text that is cut at 12 and 11 but fits at 10 takes
    // three layouts. At 8 or below it stops, even if the text is still cut.
    for (;; --settings.fontSize) {
        TextLayout::Make(mText, FontMetrics(*font), settings, into);
        if (overflow != LabelOverflow::Shrink || !into.cut || settings.fontSize <= kSmallestShrunkSize) return;
    }
}

const TextLayout& WidgetLabel::Layout() const {
    const uint32_t fontStamp = StampOf(*ShownFont());
    // The stamp catches changes to the font, of which the label itself isn't told through its own
    // stale flag.
    if (!mLayoutStale && fontStamp == mLayoutFontStamp) return mLayout;
    MakeLayout(mOverflow, mLayout);
    mLayoutStale = false;
    mLayoutFontStamp = fontStamp;

    const WidgetSize printed = SizeOf(mLayout);
    // Writing the size here doesn't make the layout wrong: Grow wraps at the maximum width, and
    // GrowHeight uses only the width, which stays.
    if (mOverflow == LabelOverflow::Grow) mSize.width = printed.width;
    if (mOverflow == LabelOverflow::Grow || mOverflow == LabelOverflow::GrowHeight) mSize.height = printed.height;
    return mLayout;
}

// The index of the glyph, not the byte, from which `text` should be shown so that `glyph` is
// visible within the label's limits. The text wraps as usual but without a limit of height or
// count, so that all its lines exist to choose from.
size_t WidgetLabel::StartShowing(std::string_view text, size_t glyph) const {
    const TextSettings limits = SettingsFor(mOverflow);
    TextSettings unlimited = limits;
    unlimited.maxHeight = TextSettings::kUnlimited;
    unlimited.maxLines = 0;
    const TextLayout layout = TextLayout::Make(text, FontMetrics(*ShownFont()), unlimited);
    return layout.lines.empty() ? 0 : layout.lines[layout.FirstLineShowing(glyph, limits)].first;
}

std::optional<WidgetSize> WidgetLabel::ContentSize() const { return SizeOf(Layout()); }

void WidgetLabel::FitToContent() {
    // In these modes `Layout` already sets the size.
    if (mOverflow == LabelOverflow::Grow || mOverflow == LabelOverflow::GrowHeight) return;
    // Measured as a growing label, so the present box has no influence on the result.
    const WidgetSize size = SizeOf(MakeLayout(LabelOverflow::Grow));
    SetSize(size.width, size.height);
}

// The lower left corner of a line, with y up. Reads `mLayout` directly, so `Layout` must have been
// called before.
Vector2 WidgetLabel::LineOrigin(const TextLine& line) const {
    const Rect rect = LocalRect();
    const Vector2 pivot = PivotShares(GetPivot());
    // Shares of the free width: 0 is left, 0.5 centre, 1 right. The last comparison gives 1 for
    // right and 0 for what remains.
    const float align = mAlignment == TextAlignment::Automatic ? pivot.x
                        : mAlignment == TextAlignment::Center  ? 0.5f
                                                               : mAlignment == TextAlignment::Right;
    const float height = std::max(mLayout.size.y, static_cast<float>(mLayout.fontSize));
    // The text's upper edge. In a box 100 high from y 0, a text 40 high with a pivot share of 0.5
    // has its top at 70, and a first line of 20 starts at y 50.
    const float top = rect.y + (rect.height - height) * pivot.y + height;
    return {rect.x + (rect.width - line.width) * align, top - line.top - line.height};
}

std::string WidgetLabel::LinkAt(Vector3 worldPosition) const {
    const Vector2 point = GetTransform()->InverseTransformPoint(worldPosition);
    const TextLayout& layout = Layout();
    // Spreads the spacing over the neighbours: with spacing 4 each area reaches 2 further on every
    // side, so there is no dead gap within a link. Negative spacing counts as 0.
    const Vector2 gap = glm::max(Vector2(mSpacingX, mSpacingY), 0.0f);
    for (const TextLine& line : layout.lines) {
        const Vector2 origin = LineOrigin(line) - gap / 2.0f;
        for (size_t i = line.first; i < line.end; ++i) {
            const PlacedGlyph& glyph = layout.glyphs[i];
            const Rect area{origin.x + glyph.x, origin.y, glyph.width + gap.x, line.height + gap.y};
            if (glyph.link >= 0 && area.Contains(point)) return layout.links[glyph.link];
        }
    }
    return {};
}

Vector2 WidgetLabel::CaretPosition(int32_t offset) const {
    const TextLayout& layout = Layout();
    const auto fontSize = static_cast<float>(layout.fontSize);
    const auto at = [&](const TextLine& line, float x) { return LineOrigin(line) + Vector2(x, line.height / 2); };
    for (const TextLine& line : layout.lines) {
        for (size_t i = line.first; i < line.end; ++i) {
            // An offset inside a code, or in the middle of a character, moves on to the next
            // printed glyph.
            if (std::cmp_greater_equal(layout.glyphs[i].offset, offset)) return at(line, layout.glyphs[i].x);
        }
    }
    // Without lines, an empty one of the font's height gives the caret its place.
    if (layout.lines.empty()) return at({.height = fontSize}, 0);
    const PlacedGlyph& last = layout.glyphs.back();
    // The layout has no line after a final line feed, so the caret gets an imagined one below the
    // text.
    if (last.character == '\n') return at({.top = layout.size.y + mSpacingY, .height = fontSize}, 0);
    return at(layout.lines.back(), last.x + last.width);
}

int32_t WidgetLabel::OffsetAt(Vector2 localPosition) const {
    const TextLayout& layout = Layout();
    for (const TextLine& line : layout.lines) {
        const Vector2 origin = LineOrigin(line);
        const bool isLast = &line == &layout.lines.back();
        // Goes down to the first line whose lower edge isn't above the point. A point above the
        // text falls in the first line, one below it in the last.
        if (localPosition.y < origin.y && !isLast) continue;
        for (size_t i = line.first; i < line.end; ++i) {
            const PlacedGlyph& glyph = layout.glyphs[i];
            // A point past the end of a wrapped line gives its last glyph, since the offset after
            // that already belongs to the next line.
            const bool endsLine = glyph.character == '\n' || (i + 1 == line.end && !isLast);
            // The middle of a glyph decides: at x 20 with width 10, a point left of 25 gives its
            // offset, and one further right goes on to the next glyph.
            if (endsLine || localPosition.x < origin.x + glyph.x + glyph.width / 2)
                return static_cast<int32_t>(glyph.offset);
        }
    }
    return static_cast<int32_t>(mText.size());
}

/// `paint` gives a glyph's colour at a share of its line's height.
template <class Paint>
void WidgetLabel::AddGlyphs(Quads& quads, Vector2 shift, float outline, const Paint& paint) const {
    const Ref<WidgetFont> font = ShownFont();
    const TextLayout& layout = Layout();
    const auto fontSize = static_cast<float>(layout.fontSize);
    const float pixel = WidgetRoot::DesignZoom();
    for (const TextLine& line : layout.lines) {
        // Text is centred in a line that a symbol has made taller: with font size 24 in a line of
        // 40 it moves up by 8.
        const Vector2 origin = LineOrigin(line) + Vector2(0, (line.height - fontSize) / 2) + shift;
        for (size_t i = line.first; i < line.end; ++i) {
            const PlacedGlyph& glyph = layout.glyphs[i];
            // Symbols are drawn by the sprites of `CreateEmotion`.
            if (glyph.symbol >= 0 || glyph.character == '\n') continue;
            // Snaps to the nearest screen pixel, which keeps glyphs sharp: with pixels of 0.5,
            // 10.3 becomes 10.5.
            const Vector2 pen = glm::floor((origin + Vector2(glyph.x, 0)) / pixel + 0.5f) * pixel;
            const auto add = [&](const Rect& area, const Rect& uv) {
                quads.Add({pen.x + area.x, pen.y + area.y, area.width, area.height}, uv,
                          paint(glyph, area.y / fontSize), paint(glyph, area.Max().y / fontSize));
            };
            if (const auto quad = font->Glyph(glyph.character, layout.fontSize, glyph.bold, outline))
                add(quad->area, quad->uv);
            if (glyph.underline && font->IsDynamic()) {
                // Never thinner than one pixel: at font size 8 and pixel 1 the share rounds to 0
                // and is raised to 1.
                const float thickness = std::max(std::round(kUnderlineWidth * fontSize / pixel), 1.0f) * pixel;
                const Vector2 min(0, -std::round(kUnderlineDrop * fontSize / pixel) * pixel);
                // Covers the spacing and rounds up, so that the pieces under neighbouring glyphs
                // join into one line.
                const Vector2 size(std::ceil((glyph.width + mSpacingX) / pixel) * pixel, thickness);
                // The white block lies in the same texture as the glyphs, so the underline needs
                // no other. A bitmap font's atlas has no such block, hence the test above.
                add(RectBetween(min - outline, min + size + outline), GlyphCache::Instance().SolidUv());
            }
        }
    }
}

void WidgetLabel::AddEffect(Quads& quads, Color color) const {
    const auto paint = [color](const PlacedGlyph& glyph, float) {
        // Of a colour code only the alpha carries over, so faded text has an equally faded effect.
        return color.WithAlpha(color.a * (glyph.color ? glyph.color->a : 1));
    };
    if (mEffect == LabelEffect::Shadow) {
        // With y up, a positive width drops the shadow to the lower right.
        AddGlyphs(quads, {mEffectWidth, -mEffectWidth}, 0, paint);
    } else if (ShownFont()->IsDynamic()) {
        AddGlyphs(quads, Vector2(0), mEffectWidth, paint);
    } else {
        // Sprites can't be grown, so four copies shifted along the diagonals form the outline.
        for (const Vector2& way : {Vector2(-1, -1), Vector2(-1, 1), Vector2(1, -1), Vector2(1, 1)}) {
            AddGlyphs(quads, way * mEffectWidth, 0, paint);
        }
    }
}

void WidgetLabel::AddQuads(Quads& quads, Color tint) {
    // Ink replaces the label's colour, effect and gradient, and the hue of colour codes; their
    // alpha still counts.
    if (mInk) {
        const Color ink = mInk->WithAlpha(mInk->a * Alpha()) * tint;
        return AddGlyphs(quads, Vector2(0), 0, [&](const PlacedGlyph& glyph, float) {
            return ink.WithAlpha(ink.a * (glyph.color ? glyph.color->a : 1));
        });
    }
    // The effect's quads go in ahead of the text's.
    if (mEffect != LabelEffect::None) AddEffect(quads, mEffectColor.WithAlpha(mEffectColor.a * Alpha()) * tint);
    AddGlyphs(quads, Vector2(0), 0, [&](const PlacedGlyph& glyph, float height) {
        // A colour code replaces the label's colour but is still faded by the widget's alpha, and
        // the gradient multiplies either.
        const Color color = glyph.color ? glyph.color->WithAlpha(glyph.color->a * Alpha()) : GetColor();
        return color * tint * (mGradient ? Lerp(mGradientBottom, mGradientTop, height) : Color::White());
    });
}

// Reuses the picture at `index`, or makes one where the slot is empty. Indices must rise one at a
// time, since a single slot is added at the end.
Ref<WidgetSprite> WidgetLabel::TakePicture(int32_t index) {
    if (index == mEmotion.Count()) mEmotion.Add(nullptr);
    if (!mEmotion[index]) mEmotion[index] = SceneObject::Create("Symbol", Owner())->AddComponent<WidgetSprite>();
    return mEmotion[index];
}

void WidgetLabel::CreateEmotion() {
    const Ref<WidgetFont> font = ShownFont();
    const WidgetFont& symbolFont = SymbolFontOf(*font);
    if (symbolFont.symbols.IsEmpty() && !font->EmotionFont()) return;

    const TextLayout& layout = Layout();
    int32_t count = 0;
    for (const TextLine& line : layout.lines) {
        for (size_t i = line.first; i < line.end; ++i) {
            const PlacedGlyph& glyph = layout.glyphs[i];
            if (glyph.symbol < 0) continue;
            const std::string& sprite = layout.symbols[glyph.symbol];
            const Ref<WidgetSprite> picture = TakePicture(count++);
            picture->SetAtlas(symbolFont.ShownAtlas());
            picture->SetSpriteName(sprite);
            // A reused picture may still carry the animation of an earlier symbol, which would go
            // on for a still one.
            if (!IsAnimatedSymbol(sprite)) DestroyNow(picture->GetComponent<SpriteAnimation>());
            picture->Owner()->SetActive(true);
            picture->SetDepth(Depth());
            const Vector2 centre = LineOrigin(line) + Vector2(glyph.x + glyph.width / 2, line.height / 2);
            picture->GetTransform()->SetLocalPosition({centre, 1});
            // Comes after the atlas and sprite are set, since they determine the size.
            picture->FitToContent();
        }
    }
    // Spare pictures are hidden and kept for later: going from five symbols to three hides 3 and
    // 4.
    for (; count < mEmotion.Count(); ++count) {
        if (mEmotion[count]) mEmotion[count]->Owner()->SetActive(false);
    }
}
