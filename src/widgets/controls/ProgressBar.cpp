/*
 * Keeps a value from 0 to 1 and shows it along one axis of the foreground. The slider turns a
 * touch into such a value by its place on the foreground's rectangle, and hands it to `SetValue`,
 * which rounds, draws and notifies.
 */
#include "widgets/controls/ProgressBar.h"

#include "widgets/WidgetSprite.h"
#include "widgets/touch/TouchRouter.h"

void ProgressBar::SetValue(float value, bool notify) {
    value = std::isnan(value) ? 0 : Clamp01(value);
    // With 5 steps, 0.6 * 4 = 2.4 rounds to 2 and gives 0.5. A single step would divide by 0,
    // hence the check.
    if (steps >= 2) value = std::round(value * (steps - 1)) / (steps - 1);
    const bool changed = std::exchange(mValue, value) != value;
    // Drawn even when the value is the same, unlike the notification.
    ShowValue();
    if (changed && notify) Handler::RunAll(onChange);
}

void ProgressBar::ShowValue() {
    if (!foreground) return;
    const int axis = vertical ? 1 : 0;
    if (const Ref<WidgetSprite> sprite = foreground.As<WidgetSprite>();
        sprite && sprite->Type() == SpriteType::Filled) {
        sprite->SetFillAmount(mValue);
    } else {
        Vector2 share(1);
        share[axis] = mValue;
        foreground->SetDrawnShare(share);
    }
    if (!thumb) return;
    const Rect track = foreground->LocalRect();
    Vector2 place = track.Center();
    place[axis] = track.Min()[axis] + track.Size()[axis] * mValue;
    thumb->SetPosition(foreground->GetTransform()->TransformPoint({place, 0}));
}

void Slider::OnCreate() { TouchRouter::MakeTouchable(Owner()); }

void Slider::OnPress(bool pressed) {
    if (pressed) FollowTouch();
}

void Slider::OnDrag(Vector2) { FollowTouch(); }

void Slider::FollowTouch() {
    const Ref<TouchRecord> touch = TouchRouter::CurrentTouch();
    if (!touch || !foreground || !Enabled()) return;
    const int axis = vertical ? 1 : 0;
    const Rect track = foreground->LocalRect();
    const Vector2 point = TouchRouter::ScreenToLocal(foreground->Owner(), touch->position);
    SetValue(InverseLerp(track.Min()[axis], track.Max()[axis], point[axis]));
}
