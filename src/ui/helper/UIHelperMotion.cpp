/*
 * Moves, sizes and measures interface objects, and fits lines, effects and camera pictures to
 * them. The motion functions hand the work over time to a spring or tween, except
 * SmoothChangeBarVal, which advances by one frame's time per call and so has to be called every
 * frame. The effect functions change renderers and particle systems in place, relative to their
 * present values, so repeated calls add up. Positions come in panel, world or screen space
 * depending on the function.
 */
#include "base/Log.h"
#include "base/Numbers.h"
#include "base/Text.h"
#include "core/SceneObjectTools.h"
#include "engine/render/Camera.h"
#include "engine/render/Texture.h"
#include "engine/render/renderers/LineRenderer.h"
#include "engine/render/renderers/ParticleSystem.h"
#include "engine/scene/Time.h"
#include "ui/UIHelper.h"
#include "ui/UIManager.h"
#include "ui/controls/AutoSetUITexture.h"
#include "ui/controls/UIMainGeneralItem.h"
#include "ui/models/RenderToUITexture.h"
#include "widgets/Panel.h"
#include "widgets/WidgetSprite.h"
#include "widgets/WidgetTexture.h"
#include "widgets/layout/ScrollView.h"
#include "widgets/text/WidgetLabel.h"
#include "widgets/touch/TouchRouter.h"
#include "widgets/tween/Springs.h"
#include "widgets/tween/Tweens.h"
#include "widgets/tween/WidgetTweens.h"

namespace {

// Compared with a squared length, so moves shorter than about 0.32 units are skipped.
constexpr float kLeastSquaredMove = 0.1f;
/// Shares of the whole bar that the trailing layer loses in a second.
constexpr float kSlicedTrailSpeed = 0.25f;
constexpr float kFilledTrailSpeed = 0.5f;
/// The scale of the interface's root for which particles are made.
constexpr float kParticleRootScale = 0.0025f;

}  // namespace

Ref<PanelSpring> UIHelper::DragTargetToPanel(const Ref<Panel>& panel, const Ref<Transform>& item, float strength) {
    const Bounds box = Widget::RelativeBounds(panel->GetTransform(), item);
    const Vector3 offset(panel->OffsetToShow(box.Min(), box.Max()), 0);
    // The item is already in view, so no new spring starts; the caller gets the one on the panel
    // from earlier, or null if there is none.
    if (SquaredLength(offset) <= kLeastSquaredMove) return panel->GetComponent<PanelSpring>();
    const Vector3 target = panel->GetTransform()->LocalPosition() + offset;
    return PanelSpring::Begin(panel->Owner(), Vector3(RoundToInt(target.x), RoundToInt(target.y), target.z), strength);
}

Ref<PanelSpring> UIHelper::DragTargetToPanelCenter(const Ref<ScrollView>& mScrollView, const Ref<Transform>& item,
                                                   float strength) {
    const Ref<Panel> panel = mScrollView->GetPanel();
    if (!panel) return nullptr;
    const Ref<Transform> space = panel->GetTransform();
    // The flags become 1 or 0, so multiplying by them cancels the shift along an axis that the
    // view cannot scroll.
    const Vector2 axes(mScrollView->CanMoveHorizontally(), mScrollView->CanMoveVertically());
    const Vector2 shift =
        (Vector2(space->InverseTransformPoint(item->Position())) - panel->LocalRect().Center()) * axes;
    // The panel moves against the item's distance from the centre: an item 120 to the right sends
    // the panel 120 to the left.
    return PanelSpring::Begin(panel->Owner(), space->LocalPosition() - Vector3(shift, 0), strength);
}

void UIHelper::SmoothChangeBarVal(const Ref<UIMainGeneralItem>& bar, float fill, float maxWidth) {
    WidgetSprite &value = *bar->Icon, &trail = *bar->ExtSpr;
    if (value.Type() == SpriteType::Sliced) {
        // For a sliced sprite fill is a width, and maxWidth sets the trail's speed: with 400 and a
        // frame of 0.02 seconds the trail loses 2. Once the value is as wide as the trail, the
        // trail takes its width.
        value.SetWidth(ToInt(fill));
        const int32_t shrunk = trail.Width() - ToInt(Time::Delta() * kSlicedTrailSpeed * maxWidth);
        trail.SetWidth(value.Width() >= trail.Width() ? value.Width() : shrunk);
    } else if (value.Type() == SpriteType::Filled) {
        // For a filled sprite fill is a share of the bar. The trail falls no lower than the new
        // value: from 0.8 towards 0.5, a frame of 0.02 seconds leaves 0.79.
        const float fallen = std::max(trail.FillAmount() - Time::Delta() * kFilledTrailSpeed, fill);
        // Has to come before the value is set, since it compares fill with the previous amount to
        // tell a loss, which trails, from a gain, which the trail follows at once.
        trail.SetFillAmount(fill <= value.FillAmount() ? fallen : fill);
        value.SetFillAmount(fill);
    }
}

void UIHelper::FixedBgSizeByLabel(const Ref<WidgetLabel>& label, const Ref<WidgetSprite>& labBg, Vector2 offset) {
    // Blank text counts as size zero, which leaves a background of just the offset. The offset is
    // the total added per axis, not a margin for each side.
    FixedBgSizeByLabel(Text::Trim(label->Text()).empty() ? Vector2(0) : label->PrintedSize(), labBg, offset);
}

void UIHelper::FixedBgSizeByLabel(Vector2 printedSize, const Ref<WidgetSprite>& labBg, Vector2 offset) {
    labBg->SetSize(ToInt(printedSize.x + offset.x), ToInt(printedSize.y + offset.y));
}

void UIHelper::Rotation(const Ref<Component>& target, float angle) {
    Ref<TweenRotation> tween = target.As<TweenRotation>();
    if (!tween) tween = target->GetComponent<TweenRotation>();
    if (!tween) return;
    // The turn is relative to the present angle: at 30 degrees, an angle of 90 runs from 30 to
    // 120.
    tween->from = target->GetTransform()->LocalEulerAngles();
    tween->to = tween->from + Vector3(0, 0, angle);
    tween->Restart();
}

Vector3 UIHelper::CalculateCubicBezierPoint(float t, Vector3 p0, Vector3 p1, Vector3 p2) {
    const float rest = 1 - t;
    // The weights add up to 1, being 0.25, 0.5 and 0.25 at t = 0.5. The curve starts at p0 and
    // ends at p2, while p1 only pulls it.
    return rest * rest * p0 + 2 * rest * t * p1 + t * t * p2;
}

List<Vector3> UIHelper::GetBeizerList(Vector3 startPoint, Vector3 controlPoint, Vector3 endPoint, int32_t segmentNum) {
    if (segmentNum < 0) throw ArgumentError("A curve cannot have fewer than no segments");
    List<Vector3> points;
    // Counting from 1 leaves the start point out and puts the end point last: 4 segments give the
    // shares 0.25, 0.5, 0.75 and 1. No segments give an empty list.
    for (int32_t segment = 1; segment <= segmentNum; ++segment) {
        const float share = static_cast<float>(segment) / static_cast<float>(segmentNum);
        points.Add(CalculateCubicBezierPoint(share, startPoint, controlPoint, endPoint));
    }
    return points;
}

Ref<Tween> UIHelper::TweenPathMove(const Ref<Transform>& transform, const List<Vector3>& vectors, float duration,
                                   const Callback<>& onCompleteCallBack, const Callback<>& onKillCallBack,
                                   PathType pathType, int32_t, Ease ease) {
    const Ref<Tween> tween = Tweens::LocalPath(transform, vectors, duration, pathType);
    tween->ease = ease;
    tween->onComplete = onCompleteCallBack;
    tween->onKill = onKillCallBack;
    return tween;
}

void UIHelper::SetLineRender(const Ref<SceneObject>& line, Vector3 begin, Vector3 end) {
    List<Vector3>& points = line->GetComponent<LineRenderer>()->points;
    // Makes room for the two ends without cutting a longer line, whose further points stay as they
    // are.
    points.Resize(std::max(points.Count(), 2));
    points[0] = begin;
    points[1] = end;
}

void UIHelper::AutoSetEffectByOrder(const Ref<SceneObject>& mEffect, int32_t offset) {
    const Ref<Panel> panel = mEffect->GetComponentInParent<Panel>();
    if (!panel) return;
    // Adding keeps the order within the effect: 1 and 3 under a panel at 10 with offset 2 become
    // 13 and 15. A second call would add the same again.
    for (const Ref<Renderer>& renderer : mEffect->GetComponentsInChildren<Renderer>(Hidden::Include))
        renderer->sortingOrder += panel->SortingOrder() + offset;
}

void UIHelper::ResetUIParticleSize(const Ref<Transform>& ts, float scale) {
    if (!ts) return;
    // A root scale of 0.005 is twice the reference, so with scale 1 the particles double. The
    // factor applies to the current start size, so every call multiplies it anew.
    const float factor = UIManager::Instance().Root->LocalScale().x / kParticleRootScale * scale;
    for (const Ref<ParticleSystem>& system : ts->Owner()->GetComponentsInChildren<ParticleSystem>(Hidden::Include))
        system->startSize = system->startSize.Scaled(factor);
}

Ref<Texture> UIHelper::CaptureCamera(const Ref<Camera>& target, Rect rect) {
    // Put back after the capture, so that the camera goes on drawing to where it did before.
    const auto ownTarget = target->target;
    const Ref<Texture> picture = SceneObjectTools::CaptureCamera(target, rect);
    target->target = ownTarget;
    return picture;
}

void UIHelper::RenderToTexture(const Ref<Camera>& camera, const Ref<WidgetTexture>& texture, int32_t antiAliasing) {
    // The component is reused if the camera's object has one. With no texture to draw into, the
    // camera is switched off instead.
    if (texture) return camera->Owner()->GetOrAddComponent<RenderToUITexture>()->Init(camera, texture, antiAliasing);
    camera->SetEnabled(false);
    Log::Error("texture is null");
}

Ref<UITextureContext> UIHelper::LoadTex(const Ref<WidgetTexture>& tex, std::string_view abName,
                                        std::string_view resName, bool resetSize) {
    return New<UITextureContext>(tex, abName, resName, resetSize);
}

Vector3 UIHelper::GetUIClickPos(const Ref<Transform>& uiTransform) {
    return uiTransform->InverseTransformPoint(TouchRouter::LastWorldPosition());
}

bool UIHelper::IsUIElementInScreen(const Ref<Transform>& elementTransform) {
    // Tests the element's position alone, not its extent, so an element counts as outside once
    // that point leaves the view, even if part of it still shows.
    const Vector3 point = UIManager::Instance().UICamera->WorldToViewportPoint(elementTransform->Position());
    return point.x >= 0 && point.x <= 1 && point.y >= 0 && point.y <= 1;
}

bool UIHelper::CheckIsInArea(Vector3 pos, Vector3 targetPos, float nArea) {
    // The target is a screen point and pos a world point, so the target is converted first. nArea
    // is the full side of a square: with 2, pos has to be less than 1 away on both axes.
    const Vector3 centre = UIManager::Instance().UICamera->ScreenToWorldPoint({targetPos.x, targetPos.y, 0});
    return std::abs(pos.x - centre.x) < nArea / 2 && std::abs(pos.y - centre.y) < nArea / 2;
}
