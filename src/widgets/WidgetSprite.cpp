/*
 * Turns a named atlas sprite into quads: plain, sliced at its borders, or partly filled. The entry
 * is looked up by name whenever it is needed, and without one the widget has no content size,
 * texture, material or quads. Setters mark the quads stale, and `AssetRevision` reveals changes to
 * the atlas itself. Giving up a sprite of a dynamic atlas is announced through one callback shared
 * by all sprite widgets.
 */
#include "widgets/WidgetSprite.h"

#include "base/Immortal.h"
#include "base/Numbers.h"
#include "engine/render/shaders/Material.h"
#include "widgets/controls/WidgetButton.h"

namespace {

/// The part of `rect` between two points that are given as shares of it.
Rect PartOf(const Rect& rect, Vector2 from, Vector2 to) {
    return RectBetween(rect.Min() + rect.Size() * from, rect.Min() + rect.Size() * to);
}

/// `low` and `high` are the borders as shares of the sprite, and `natural` is its size in UI units.
void AddSliced(Quads& quads, const Rect& area, const Rect& uv, Vector2 low, Vector2 high, Vector2 natural,
               Color color) {
    // Borders shrink together where there is no room for both.
    const Vector2 room = natural / glm::max(area.Size(), (low + high) * natural);
    // For a sprite 30 wide with borders of 10, an area of 60 gives a room of 0.5 and borders of 10
    // units. An area of 10 gives 1.5, so each border shrinks to 5 and the middle has no width.
    const Vector2 places[] = {Vector2(0), low * room, 1.0f - high * room, Vector2(1)};
    // The texture is cut at the sprite's own borders, however much they shrink on screen.
    const Vector2 cuts[] = {Vector2(0), low, 1.0f - high, Vector2(1)};
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            const auto cell = [&](const Rect& whole, const Vector2* lines) {
                return PartOf(whole, {lines[column].x, lines[row].y}, {lines[column + 1].x, lines[row + 1].y});
            };
            const Rect piece = cell(area, places);
            // Missing borders and a squeezed-out middle leave pieces without size, which get no
            // quad.
            if (piece.width > 0 && piece.height > 0) quads.Add(piece, cell(uv, cuts), color);
        }
    }
}

/// One quad for each quarter turn: from the centre out, round the corner if the sweep passes it, and back.
void AddSweep(Quads& quads, const Rect& area, const Rect& uv, float amount, bool counterClockwise, Color color) {
    // The same share picks the point in the area and in the texture, so the picture stays in place
    // while the sweep uncovers it.
    const auto add = [&](Vector2 share) {
        quads.vertices.push_back({{area.Min() + area.Size() * share, 0}, uv.Min() + uv.Size() * share, color});
    };
    const auto addOnEdge = [&](float quarters) {
        // 0 quarters points straight up, and the angle grows clockwise unless x is negated.
        const Vector2 direction(std::sin(quarters * kPi / 2) * (counterClockwise ? -1 : 1),
                                std::cos(quarters * kPi / 2));
        // Dividing by the larger component pushes the point from the circle out to the edge of the
        // square. Half a quarter has equal components and lands exactly on the corner.
        add(0.5f + 0.5f * direction / std::max(std::abs(direction.x), std::abs(direction.y)));
    };
    const float end = amount * 4;
    // An amount of 0.3 ends at 1.2 quarters and makes two quads. In the second, the last two
    // points both fall on 1.2, which leaves a triangle but keeps four vertices to a quad.
    for (float start = 0; start < end; ++start) {
        add(Vector2(0.5f));
        for (const float step : {0.0f, 0.5f, 1.0f}) addOnEdge(std::min(start + step, end));
    }
}

}  // namespace

Callback<Ref<WidgetSprite>, std::string>& WidgetSprite::DynamicSpriteReleased() {
    return Immortal<Callback<Ref<WidgetSprite>, std::string>, WidgetSprite>();
}

void WidgetSprite::SetAtlas(Ref<WidgetAtlas> atlas) {
    if (atlas == mAtlas) return;
    if (ShowsDynamicSprite()) {
        // Cleared before the announcement, so a listener that calls `SetAtlas` with null returns
        // at once instead of announcing again.
        mAtlas = nullptr;
        DynamicSpriteReleased()(this, std::string(mSpriteName));
    }
    SetDynamicAtlas(std::move(atlas));
}

void WidgetSprite::SetDynamicAtlas(Ref<WidgetAtlas> atlas) {
    mAtlas = std::move(atlas);
    // The first sprite is taken only when no name was set; an existing name stays even if this
    // atlas lacks it.
    if (mSpriteName.empty() && mAtlas && !mAtlas->Sprites().IsEmpty()) mSpriteName = mAtlas->Sprites().First().name;
    MarkChanged();
}

void WidgetSprite::SetSpriteName(std::string name) {
    if (name == mSpriteName) return;
    if (ShowsDynamicSprite()) {
        // The listener detaches the widget from the atlas, which the new name is meant for as well.
        const Ref<WidgetAtlas> atlas = mAtlas;
        // Sent while `mSpriteName` still holds the old name, which is the one being released.
        DynamicSpriteReleased()(this, std::string(mSpriteName));
        mAtlas = atlas;
    }
    mSpriteName = std::move(name);
    MarkChanged();
}

void WidgetSprite::SetDynamicSpriteName(std::string name) {
    // With a button on the object, the name is handed to it as its normal sprite instead of being
    // set here.
    if (const Ref<WidgetButton> button = GetComponent<WidgetButton>()) return button->SetNormalSprite(std::move(name));
    SetSpriteName(std::move(name));
}

void WidgetSprite::OnDispose() {
    if (ShowsDynamicSprite()) DynamicSpriteReleased()(this, std::string(mSpriteName));
}

const SpriteEntry* WidgetSprite::Entry() const {
    const Ref<WidgetAtlas> atlas = ShownAtlas();
    return atlas ? atlas->FindSprite(mSpriteName) : nullptr;
}

SpriteType WidgetSprite::Type() const {
    if (mType != SpriteType::Automatic) return mType;
    const SpriteEntry* sprite = Entry();
    // The combined bits are nonzero as soon as one border is, so a single border is enough for
    // slicing.
    const bool hasBorder =
        sprite && (sprite->borderLeft | sprite->borderRight | sprite->borderBottom | sprite->borderTop);
    return hasBorder ? SpriteType::Sliced : SpriteType::Simple;
}

std::optional<WidgetSize> WidgetSprite::ContentSize() const {
    const SpriteEntry* sprite = Entry();
    if (!sprite) return std::nullopt;
    // A sprite of 50 by 30 pixels at density 2 measures 25 by 15 units.
    const Vector2 size = ShownAtlas()->SizeOf(*sprite);
    return WidgetSize{RoundToInt(size.x), RoundToInt(size.y)};
}

Texture* WidgetSprite::DrawnTexture() const { return Entry() ? ShownAtlas()->texture.Get() : nullptr; }
Material* WidgetSprite::DrawnMaterial() const { return Entry() ? ShownAtlas()->material.Get() : nullptr; }

uint32_t WidgetSprite::AssetRevision() const {
    const Ref<WidgetAtlas> atlas = ShownAtlas();
    // The atlas's id is folded in beside its revision, so a switch to another atlas at the same
    // revision is noticed too.
    return atlas ? static_cast<uint32_t>(Stamp(0, atlas->InstanceId(), atlas->Revision())) : 0;
}

void WidgetSprite::AddQuads(Quads& quads, Color tint) {
    const SpriteEntry* sprite = Entry();
    const Rect area = DrawnRect();
    // This also protects the divisions by the sprite's and the area's size further on.
    if (!sprite || sprite->width <= 0 || sprite->height <= 0 || area.width <= 0 || area.height <= 0) return;

    const Vector2 pixels(sprite->width, sprite->height);
    Vector2 low = Vector2(sprite->borderLeft, sprite->borderBottom) / pixels;
    Vector2 high = Vector2(sprite->borderRight, sprite->borderTop) / pixels;
    const Vector2 mirror(mFlip == Flip::Horizontal || mFlip == Flip::Both,
                         mFlip == Flip::Vertical || mFlip == Flip::Both);
    // On a mirrored axis the sprite's right border appears on the left, so the border shares trade
    // places.
    for (int axis = 0; axis < 2; ++axis) {
        if (mirror[axis] != 0) std::swap(low[axis], high[axis]);
    }
    // Mirroring runs the part from 1 to 0, which gives a rectangle that starts at the far edge and
    // has a negative size.
    const Rect uv = PartOf(ShownAtlas()->UvOf(*sprite), mirror, 1.0f - mirror);

    const Color color = GetColor() * tint;
    switch (Type()) {
        case SpriteType::Sliced: return AddSliced(quads, area, uv, low, high, ShownAtlas()->SizeOf(*sprite), color);
        case SpriteType::Filled: return AddFilled(quads, area, uv, color);
        default: return quads.Add(area, uv, color);
    }
}

void WidgetSprite::AddFilled(Quads& quads, const Rect& area, const Rect& uv, Color color) const {
    // Written as a negation so that a NaN amount draws nothing either.
    if (!(mFillAmount > 0)) return;
    const float amount = std::min(mFillAmount, 1.0f);
    if (mFillDirection == FillDirection::Radial) return AddSweep(quads, area, uv, amount, mInvertFill, color);

    const Vector2 share = mFillDirection == FillDirection::Horizontal ? Vector2(amount, 1) : Vector2(1, amount);
    // A horizontal amount of 0.25 covers the left quarter, or from 0.75 to 1 when inverted. Area
    // and texture are cut alike, so the picture is uncovered and not squeezed.
    const Vector2 from = mInvertFill ? 1.0f - share : Vector2(0);
    quads.Add(PartOf(area, from, from + share), PartOf(uv, from, from + share), color);
}
