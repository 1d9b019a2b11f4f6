#pragma once

#include "engine/render/Texture.h"

/// A texture that cameras and blits draw into. Its pixels are read with `Graphics::Capture`, not `GetPixel`.
class RenderTexture final : public Texture {
public:
    /// Samples for each pixel; more than 1 smooths edges. Changing it discards the picture.
    int32_t antiAliasing = 1;

    RenderTexture(int32_t width, int32_t height, bool withDepth = true);

    /// From a pool kept by size. What it holds at first is undefined.
    static Ref<RenderTexture> TakeTemporary(int32_t width, int32_t height, bool withDepth = true,
                                            int32_t antiAliasing = 1);
    static void ReleaseTemporary(const Ref<RenderTexture>& texture);

    bool HasDepth() const { return mHasDepth; }

private:
    bool mHasDepth;
};
