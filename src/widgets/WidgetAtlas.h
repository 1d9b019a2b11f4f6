#pragma once

#include <string>

#include "base/Dictionary.h"
#include "base/List.h"
#include "base/Math.h"
#include "engine/scene/Asset.h"

class Material;
class Texture;

/// A named part of an atlas, in pixels from the texture's top left corner.
struct REFLECTED SpriteEntry {
    std::string name;
    int32_t x = 0, y = 0, width = 0, height = 0;
    /// What a sliced sprite leaves unstretched.
    int32_t borderLeft = 0, borderBottom = 0, borderRight = 0, borderTop = 0;
};

/// A texture with many sprites on it. An `.atlas` file holds its fields as JSON.
class WidgetAtlas final : public Asset {
public:
    Ref<Texture> texture;
    /// Drawn with in place of the toolkit's own, when set.
    Ref<Material> material;
    /// Pixels to a UI unit.
    float density = 1;
    /// Built at run time: a sprite widget announces when it stops showing one of its sprites.
    bool IsDynamicAtlas = false;

    /// What a sprite widget without an atlas draws from.
    static Ref<WidgetAtlas> Default();
    static void SetDefault(const Ref<WidgetAtlas>& atlas);

    const List<SpriteEntry>& Sprites() const { return mSprites; }
    void SetSprites(List<SpriteEntry> sprites);
    bool HasSprite(std::string_view name) const { return FindSprite(name) != nullptr; }
    /// Null when there is none. It lasts until the sprites are set again.
    NOT_REFLECTED const SpriteEntry* FindSprite(std::string_view name) const;
    /// Has every widget that uses the atlas read its sprite again.
    void MarkAsChanged();
    uint32_t Revision() const { return mRevision; }

    /// In UI units.
    Vector2 SizeOf(const SpriteEntry& sprite) const { return Vector2(sprite.width, sprite.height) / density; }
    Rect UvOf(const SpriteEntry& sprite) const;

private:
    REFLECTED List<SpriteEntry> mSprites;
    mutable Dictionary<std::string, int32_t> mIndex;
    uint32_t mRevision = 0;
};
