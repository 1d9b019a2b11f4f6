/*
 * Finds sprites by name through an index that is built on the first search and dropped on each
 * change, which also raises the revision that sprite widgets watch.
 */
#include "widgets/WidgetAtlas.h"

#include "base/Immortal.h"
#include "engine/render/Texture.h"

Ref<WidgetAtlas> WidgetAtlas::Default() { return Immortal<Ref<WidgetAtlas>>(); }
void WidgetAtlas::SetDefault(const Ref<WidgetAtlas>& atlas) { Immortal<Ref<WidgetAtlas>>() = atlas; }

void WidgetAtlas::SetSprites(List<SpriteEntry> sprites) {
    mSprites = std::move(sprites);
    MarkAsChanged();
}

void WidgetAtlas::MarkAsChanged() {
    mIndex.Clear();
    ++mRevision;
}

const SpriteEntry* WidgetAtlas::FindSprite(std::string_view name) const {
    if (mIndex.IsEmpty()) {
        for (int32_t index = 0; index < mSprites.Count(); ++index) mIndex.TryAdd(mSprites[index].name, index);
    }
    const int32_t* index = mIndex.Find(name);
    return index ? &mSprites[*index] : nullptr;
}

Rect WidgetAtlas::UvOf(const SpriteEntry& sprite) const {
    if (!texture) return {};
    const Vector2 size(texture->Width(), texture->Height());
    // Pixels count down from the top but v counts up from the bottom: 32 rows at the top of a
    // 128-pixel texture start at 0.75.
    return {sprite.x / size.x, 1 - (sprite.y + sprite.height) / size.y, sprite.width / size.x, sprite.height / size.y};
}
