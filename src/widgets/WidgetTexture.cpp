/*
 * Gives the widget base one quad with the texture's size as content size; a material alone is
 * enough for the quad but gives no size.
 */
#include "widgets/WidgetTexture.h"

#include "engine/render/shaders/Material.h"

std::optional<WidgetSize> WidgetTexture::ContentSize() const {
    if (!mTexture) return std::nullopt;
    return WidgetSize{mTexture->Width(), mTexture->Height()};
}

void WidgetTexture::AddQuads(Quads& quads, Color tint) {
    if (mTexture || mMaterial) quads.Add(DrawnRect(), mUvRect, GetColor() * tint);
}

Texture* WidgetTexture::DrawnTexture() const { return mTexture.Get(); }
Material* WidgetTexture::DrawnMaterial() const { return mMaterial.Get(); }
