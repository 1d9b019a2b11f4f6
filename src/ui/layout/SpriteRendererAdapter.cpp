/*
 * Scales sprite renderers so that their pictures fit the UI camera's view. OnCreate fits them
 * once, and OnLateFrame fits them again when the aspect differs from the one UpdateAll stored, if
 * the component is set to follow it.
 */
#include "ui/layout/SpriteRendererAdapter.h"

#include "ui/UIManager.h"

namespace {

// For a view of ratio 1.5 and a picture of 2.0, ShowAll fits the width and leaves space above and
// below, while Full fits the height and cuts the sides.
bool FitsByWidth(SpriteRendererAdapter::EFillModel model, bool isViewNarrower) {
    using enum SpriteRendererAdapter::EFillModel;
    switch (model) {
        case Full: return !isViewNarrower;
        case WithHeight: return false;
        case WithWidth: return true;
        default: return isViewNarrower;
    }
}

}  // namespace

void SpriteRendererAdapter::OnCreate() {
    Viewport = UIManager::Instance().UICamera;
    UpdateAll();
}

void SpriteRendererAdapter::OnLateFrame() {
    if (TickType == EUpdateType::UpdateOnViewportChanged && Viewport->Aspect() != ScreenRatio) UpdateAll();
}

void SpriteRendererAdapter::UpdateAll() {
    for (const SpriteInfo& member : Members) AdaptSpriteRender(member);
    ScreenRatio = Viewport->Aspect();
}

void SpriteRendererAdapter::AdaptSpriteRender(const SpriteInfo& info) {
    const SpriteRenderer& sprite = *info.Value;
    // An orthographic size is half the view's height, so size 5 with aspect 1.5 sees 15 by 10
    // units.
    const Vector2 view = Vector2(Viewport->Aspect(), 1) * (2 * Viewport->orthographicSize);
    const float pictureRatio =
        static_cast<float>(sprite.texture->Width()) / static_cast<float>(sprite.texture->Height());
    const Vector3 size = sprite.WorldBounds().Extents() * 2.0f;
    // Relative to the present bounds, so fitting a sprite that already fits gives a factor of 1.
    float factor = FitsByWidth(info.Model, Viewport->Aspect() < pictureRatio) ? view.x / size.x : view.y / size.y;

    // A window is created before it is put under the root, and its bounds have the root's scale only afterwards.
    const Ref<Transform> root = UIManager::Instance().Root;
    if (!sprite.Owner()->IsWithin(root->Owner())) factor /= root->LocalScale().x;
    sprite.GetTransform()->SetLocalScale(sprite.GetTransform()->LocalScale() * factor);
}
