/*
 * Edges flashing objects in two steps: their silhouettes are painted into a mask as large as the
 * source, then the edge material blits the source to the destination with that mask at hand.
 * Outlines enter a shared list on activation and leave it on deactivation. The effect goes through
 * that list both to tell whether it is idle and to paint.
 */
#include "engine/render/effects/Outline.h"

#include "base/Immortal.h"
#include "engine/render/gpu/Images.h"
#include "engine/render/gpu/Painter.h"
#include "engine/scene/Time.h"

namespace {

List<Ref<Outline>>& ActiveOutlines() { return Immortal<List<Ref<Outline>>, Outline>(); }

}  // namespace

Color Outline::CurrentColor() const {
    // Starts at the low colour at time 0; at 2 flashes a second it reaches the high one after 0.25
    // s.
    return Lerp(flashLowColor, flashHighColor, 0.5f - 0.5f * std::cos(2 * kPi * flashFrequency * Time::Now()));
}

void Outline::OnActivate() { ActiveOutlines().Add(this); }

void Outline::OnDeactivate() { ActiveOutlines().Remove(this); }

void OutlineEffect::Init() {
    mSilhouette = Material::Create("Hidden/Silhouette");
    mEdge = Material::Create("Hidden/OutlineEdge");
}

bool OutlineEffect::IsIdle() const {
    return !ActiveOutlines().Any([](const Ref<Outline>& outline) { return outline->flashing; });
}

void OutlineEffect::OnImage(const Ref<RenderTexture>& source, const Ref<RenderTexture>& destination) {
    const Ref<RenderTexture> mask = RenderTexture::TakeTemporary(source->Width(), source->Height(), false);
    DrawSilhouettes(*mask);
    mEdge->SetTexture("_MaskTex", mask);
    mEdge->SetFloat("_Width", width);
    Graphics::Blit(source, destination, mEdge);
    // Given back only after the blit, which reads it.
    RenderTexture::ReleaseTemporary(mask);
}

void OutlineEffect::DrawSilhouettes(RenderTexture& mask) const {
    const Ref<Camera> camera = GetComponent<Camera>();
    const auto paint = [&] {
        return gpu::Painter(gpu::Surface::Of(mask).ForDrawing(), {0, 0, mask.Width(), mask.Height()},
                            {.worldToClip = camera->Projection() * camera->WorldToCamera()});
    };
    paint().Clear(Color::Clear());
    for (const Ref<Outline>& outline : ActiveOutlines()) {
        if (!outline->flashing) continue;
        // All outlines share this one material, so the colour is set anew before each one's
        // renderers are drawn.
        mSilhouette->SetMainColor(outline->CurrentColor());
        gpu::Painter painter = paint();
        for (const Ref<Renderer>& renderer : outline->Owner()->GetComponentsInChildren<Renderer>()) {
            if (!renderer->IsSeenBy(camera)) continue;
            const Renderer::Geometry geometry = renderer->GeometryFor(*camera);
            // A renderer with nothing to draw gives no mesh, which ends the loop before its parts
            // are counted.
            for (int32_t part = 0; geometry.mesh && part < geometry.mesh->SubMeshCount(); ++part)
                painter.Draw(geometry, part, gpu::Finish::Of(mSilhouette));
        }
    }
}
