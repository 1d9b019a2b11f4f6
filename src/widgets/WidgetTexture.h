#pragma once

#include "widgets/Widget.h"

/// Shows a whole texture, or part of one. With neither a texture nor a material it draws nothing.
class WidgetTexture : public Widget {
public:
    const Ref<Texture>& MainTexture() const { return mTexture; }
    void SetMainTexture(const Ref<Texture>& texture) { Change(mTexture, texture); }
    /// Drawn with in place of the toolkit's own, when set. Changes to it show at once.
    const Ref<Material>& GetMaterial() const { return mMaterial; }
    void SetMaterial(const Ref<Material>& material) { Change(mMaterial, material); }
    /// A negative size mirrors.
    Rect UvRect() const { return mUvRect; }
    void SetUvRect(Rect rect) { Change(mUvRect, rect); }

protected:
    std::optional<WidgetSize> ContentSize() const override;
    void AddQuads(Quads& quads, Color tint) override;
    Texture* DrawnTexture() const override;
    Material* DrawnMaterial() const override;
    /// A texture that is destroyed, as by unloading, stops showing.
    uint32_t AssetRevision() const override { return mTexture ? 1 : 0; }

private:
    REFLECTED Ref<Texture> mTexture;
    REFLECTED Ref<Material> mMaterial;
    REFLECTED Rect mUvRect{0, 0, 1, 1};
};
