/*
 * Keeps released render textures in a pool, from which a request of the same size, depth and
 * sample count takes one back before a new one is made; one that is taken leaves the pool until it
 * is released again.
 */
#include "engine/render/RenderTexture.h"

#include "base/Immortal.h"

namespace {

constexpr int32_t kMostIdle = 12;

/// The longest idle first.
List<Ref<RenderTexture>>& Idle() { return Immortal<List<Ref<RenderTexture>>, RenderTexture>(); }

}  // namespace

RenderTexture::RenderTexture(int32_t width, int32_t height, bool withDepth)
    : Texture(width, height, WithoutPixels()), mHasDepth(withDepth) {}

Ref<RenderTexture> RenderTexture::TakeTemporary(int32_t width, int32_t height, bool withDepth, int32_t antiAliasing) {
    const int32_t index = Idle().FindIndex([&](const Ref<RenderTexture>& idle) {
        return idle && idle->Width() == width && idle->Height() == height && idle->mHasDepth == withDepth &&
               idle->antiAliasing == antiAliasing;
    });
    const Ref<RenderTexture> texture = index >= 0 ? Idle().TakeAt(index) : New<RenderTexture>(width, height, withDepth);
    texture->antiAliasing = antiAliasing;
    texture->filter = TextureFilter::Linear;
    texture->wrap = TextureWrap::Clamp;
    return texture;
}

void RenderTexture::ReleaseTemporary(const Ref<RenderTexture>& texture) {
    // A texture released twice must not be in the pool twice, or two takers would draw into the
    // same one.
    if (!texture || Idle().Contains(texture)) return;
    Idle().Add(texture);
    if (Idle().Count() > kMostIdle) Idle().RemoveAt(0);
}
