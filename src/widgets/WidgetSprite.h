#pragma once

#include "widgets/Widget.h"
#include "widgets/WidgetAtlas.h"

/// `Automatic` is sliced when the sprite has a border, and else simple.
enum class SpriteType { Automatic, Simple, Sliced, Filled };
/// `Radial` sweeps clockwise from the top.
enum class FillDirection { Horizontal, Vertical, Radial };
enum class Flip { None, Horizontal, Vertical, Both };

/// Shows one sprite of an atlas, or nothing while the atlas has none of that name.
class WidgetSprite : public Widget {
public:
    /// The event under which the game passes on `DynamicSpriteReleased`.
    static constexpr const char* DelDynamicSprite = "DeleteSpriteFromDynamicAtlas";
    /// Called with the widget and the name when a widget stops showing a sprite of a run-time atlas.
    NOT_REFLECTED static Callback<Ref<WidgetSprite>, std::string>& DynamicSpriteReleased();

    /// Without one it draws from the default atlas.
    const Ref<WidgetAtlas>& Atlas() const { return mAtlas; }
    /// A widget without a sprite name takes the atlas's first sprite.
    void SetAtlas(Ref<WidgetAtlas> atlas);
    /// The same without announcing a release.
    void SetDynamicAtlas(Ref<WidgetAtlas> atlas);

    const std::string& SpriteName() const { return mSpriteName; }
    void SetSpriteName(std::string name);
    /// Sets the normal sprite of the object's button, or else the sprite name.
    void SetDynamicSpriteName(std::string name);
    /// Whether its atlas has the sprite.
    bool HasSprite() const { return Entry() != nullptr; }
    /// Its own atlas, or the default one.
    Ref<WidgetAtlas> ShownAtlas() const { return mAtlas ? mAtlas : WidgetAtlas::Default(); }

    /// Never `Automatic`.
    SpriteType Type() const;
    void SetType(SpriteType type) { Change(mType, type); }
    Flip GetFlip() const { return mFlip; }
    void SetFlip(Flip flip) { Change(mFlip, flip); }

    float FillAmount() const { return mFillAmount; }
    void SetFillAmount(float amount) { Change(mFillAmount, Clamp01(amount)); }
    FillDirection GetFillDirection() const { return mFillDirection; }
    void SetFillDirection(FillDirection direction) { Change(mFillDirection, direction); }
    /// Fills from the right, from the top or counter-clockwise.
    bool InvertFill() const { return mInvertFill; }
    void SetInvertFill(bool invert) { Change(mInvertFill, invert); }

protected:
    void OnDispose() override;
    std::optional<WidgetSize> ContentSize() const override;
    void AddQuads(Quads& quads, Color tint) override;
    Texture* DrawnTexture() const override;
    Material* DrawnMaterial() const override;
    uint32_t AssetRevision() const override;

private:
    const SpriteEntry* Entry() const;
    bool ShowsDynamicSprite() const { return mAtlas && mAtlas->IsDynamicAtlas && !mSpriteName.empty(); }
    void AddFilled(Quads& quads, const Rect& area, const Rect& uv, Color color) const;

    REFLECTED Ref<WidgetAtlas> mAtlas;
    REFLECTED std::string mSpriteName;
    REFLECTED SpriteType mType = SpriteType::Automatic;
    REFLECTED Flip mFlip = Flip::None;
    REFLECTED FillDirection mFillDirection = FillDirection::Horizontal;
    REFLECTED float mFillAmount = 1;
    REFLECTED bool mInvertFill = false;
};
