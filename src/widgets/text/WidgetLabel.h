#pragma once

#include "widgets/Widget.h"
#include "widgets/text/WidgetFont.h"

class WidgetSprite;

/// What a label does about the size of its text.
enum class LabelOverflow {
    Grow,        ///< takes the text's size, and wraps only at `MaxWidth`
    GrowHeight,  ///< wraps at its width, and takes the text's height
    Clamp,       ///< wraps, and drops the lines that do not fit
    Shrink,      ///< wraps, and lowers the font size until all fits
};

/// `Automatic` follows the pivot.
enum class TextAlignment { Automatic, Left, Center, Right };
enum class LabelEffect { None, Shadow, Outline };

/// Shows a text, with the codes of `Markup` and the symbols of its font. Its size and printed size are right as soon
/// as they are asked for, also while it is hidden. A colour code replaces the label's colour and keeps its alpha.
class WidgetLabel : public Widget {
public:
    /// Rewrites each text on its way in.
    Delegate<std::string(std::string)> BeforeSetValue;
    /// Keeps its font when a window hands out the default one.
    bool UseSelfFont = false;

    const std::string& Text() const { return mText; }
    /// Keeps the room of the text before, so that a label that changes often does not allocate.
    void SetText(std::string_view text);
    /// Without one it prints in the default font.
    const Ref<WidgetFont>& Font() const { return mFont; }
    void SetFont(const Ref<WidgetFont>& font) { Reflow(mFont, font); }
    int32_t FontSize() const { return mFontSize; }
    void SetFontSize(int32_t size) { Reflow(mFontSize, size); }

    LabelOverflow Overflow() const { return mOverflow; }
    void SetOverflow(LabelOverflow overflow) { Reflow(mOverflow, overflow); }
    TextAlignment Alignment() const { return mAlignment; }
    void SetAlignment(TextAlignment alignment) { Reflow(mAlignment, alignment); }
    /// 0 for no limit.
    int32_t MaxWidth() const { return mMaxWidth; }
    void SetMaxWidth(int32_t width) { Reflow(mMaxWidth, width); }
    int32_t MaxLines() const { return mMaxLines; }
    void SetMaxLines(int32_t count) { Reflow(mMaxLines, count); }
    /// Added between characters, and between lines.
    int32_t SpacingX() const { return mSpacingX; }
    void SetSpacingX(int32_t spacing) { Reflow(mSpacingX, spacing); }
    int32_t SpacingY() const { return mSpacingY; }
    void SetSpacingY(int32_t spacing) { Reflow(mSpacingY, spacing); }
    /// When off, codes and symbols print as they stand.
    bool UsesMarkup() const { return mMarkup; }
    void SetUsesMarkup(bool markup) { Reflow(mMarkup, markup); }

    bool Gradient() const { return mGradient; }
    void SetGradient(bool gradient) { Change(mGradient, gradient); }
    Color GradientTop() const { return mGradientTop; }
    void SetGradientTop(Color color) { Change(mGradientTop, color); }
    Color GradientBottom() const { return mGradientBottom; }
    void SetGradientBottom(Color color) { Change(mGradientBottom, color); }
    LabelEffect Effect() const { return mEffect; }
    void SetEffect(LabelEffect effect) { Change(mEffect, effect); }
    Color EffectColor() const { return mEffectColor; }
    void SetEffectColor(Color color) { Change(mEffectColor, color); }
    float EffectWidth() const { return mEffectWidth; }
    void SetEffectWidth(float width) { Change(mEffectWidth, width); }
    /// While set, the text prints in this one colour, over its codes' colours and its gradient, and without its effect:
    /// how a label looks on a button that cannot be used.
    const std::optional<Color>& Ink() const { return mInk; }
    void SetInk(std::optional<Color> ink) { Change(mInk, ink); }

    Vector2 PrintedSize() const { return glm::ceil(Layout().size); }
    int32_t LineCount() const { return static_cast<int32_t>(Layout().lines.size()); }
    /// The target of the link at a world position; empty where there is none.
    std::string LinkAt(Vector3 worldPosition) const;
    /// The middle of the caret's place before the character at that byte of the text, in the label's space.
    Vector2 CaretPosition(int32_t offset) const;
    /// The byte of the text before which a caret placed at that point of the label's space stands.
    int32_t OffsetAt(Vector2 localPosition) const;
    NOT_REFLECTED const TextLayout& Layout() const;
    /// Where `text` has to start, as an index of its glyphs at a start of a line, for this label to show the glyph
    /// `glyph` of it, at its own font size.
    NOT_REFLECTED size_t StartShowing(std::string_view text, size_t glyph) const;
    Ref<WidgetFont> ShownFont() const { return mFont ? mFont : WidgetFont::Default(); }

    void FitToContent() override;
    /// Puts a child sprite widget on each symbol of the text. It runs by itself before a changed label is drawn.
    void CreateEmotion();

protected:
    void OnActivate() override;
    void SettleSize() const override { Layout(); }
    std::optional<WidgetSize> ContentSize() const override;
    void OnReshaped() override { MarkLayoutChanged(); }
    void AddQuads(Quads& quads, Color tint) override;
    Texture* DrawnTexture() const override { return ShownFont()->GlyphTexture(); }
    uint32_t AssetRevision() const override;

private:
    friend class WidgetSystem;

    template <class T>
    void Reflow(T& field, const T& value) {
        if (field == value) return;
        field = value;
        MarkLayoutChanged();
    }
    void MarkLayoutChanged();
    /// What has to follow a new layout, and may change the hierarchy.
    void Finish();

    TextSettings SettingsFor(LabelOverflow overflow) const;
    TextLayout MakeLayout(LabelOverflow overflow) const;
    void MakeLayout(LabelOverflow overflow, TextLayout& into) const;
    /// The bottom left corner of a line, in the label's space.
    Vector2 LineOrigin(const TextLine& line) const;
    template <class Paint>
    void AddGlyphs(Quads& quads, Vector2 shift, float outline, const Paint& paint) const;
    void AddEffect(Quads& quads, Color color) const;
    Ref<WidgetSprite> TakePicture(int32_t index);

    REFLECTED std::string mText;
    REFLECTED Ref<WidgetFont> mFont;
    REFLECTED int32_t mFontSize = 24;
    REFLECTED LabelOverflow mOverflow = LabelOverflow::Grow;
    REFLECTED TextAlignment mAlignment = TextAlignment::Automatic;
    REFLECTED int32_t mMaxWidth = 0;
    REFLECTED int32_t mMaxLines = 0;
    REFLECTED int32_t mSpacingX = 0;
    REFLECTED int32_t mSpacingY = 6;
    REFLECTED bool mMarkup = true;
    REFLECTED bool mGradient = false;
    REFLECTED Color mGradientTop = Color::White();
    REFLECTED Color mGradientBottom{0.7f, 0.7f, 0.7f, 1};
    REFLECTED LabelEffect mEffect = LabelEffect::None;
    REFLECTED Color mEffectColor = Color::Black();
    REFLECTED float mEffectWidth = 1.5f;
    REFLECTED List<Ref<WidgetSprite>> mEmotion;
    std::optional<Color> mInk;

    mutable TextLayout mLayout;
    mutable uint32_t mLayoutFontStamp = 0;
    mutable bool mLayoutStale = true;
    bool mAwaitsFinish = false;
};
