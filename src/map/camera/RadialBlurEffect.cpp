/*
 * Blurs a shrunken copy of the picture, then blends it with the sharp one on the way to the
 * destination. Without a shader the picture passes through unchanged.
 */
#include "map/camera/RadialBlurEffect.h"

#include "engine/render/Graphics.h"
#include "engine/render/RenderTexture.h"

namespace {

constexpr int32_t kBlurPass = 0;
constexpr int32_t kBlendPass = 1;

}  // namespace

void RadialBlurEffect::OnCreate() {
    if (!shader) shader = Shader::Find("Custom/RadialBlurShaderBetter");
}

void RadialBlurEffect::OnImage(const Ref<RenderTexture>& source, const Ref<RenderTexture>& destination) {
    if (!_material && shader) _material = New<Material>(shader);
    if (!_material) return Graphics::Blit(source, destination);

    // Each step halves the size, so 1920 at a factor of 2 gives 480. The mask keeps the shift
    // within 0 to 31, and no side falls below 1.
    const auto shrink = [&](int32_t pixels) { return std::max(pixels >> (downSampleFactor & 31), 1); };
    const auto small = RenderTexture::TakeTemporary(shrink(source->Width()), shrink(source->Height()), false);
    const auto blurred = RenderTexture::TakeTemporary(small->Width(), small->Height(), false);
    Graphics::Blit(source, small);
    _material->SetFloat("_BlurFactor", blurFactor);
    _material->SetVector("_BlurCenter", {blurCenter, 0, 0});
    Graphics::Blit(small, blurred, _material, kBlurPass);
    // The blend pass reads this texture, so both temporaries are released after it.
    _material->SetTexture("_BlurTex", blurred);
    _material->SetFloat("_LerpFactor", lerpFactor);
    Graphics::Blit(source, destination, _material, kBlendPass);
    RenderTexture::ReleaseTemporary(small);
    RenderTexture::ReleaseTemporary(blurred);
}
