/*
 * Moves the content of a clipping panel by touch, wheel, momentum and spring. One routine at a
 * time, held in mMotion, does the moving: Follow while a touch is down, then Glide until the
 * content rests. Both measure Overshoot anew in each frame, so content that changes size is still
 * brought to its ends. Stop clears the routine, the touch and the speed together, so callers save
 * what they need first.
 */
#include "widgets/layout/ScrollView.h"

#include "engine/scene/Time.h"
#include "widgets/Widget.h"
#include "widgets/layout/ChildLayout.h"
#include "widgets/touch/TouchRouter.h"
#include "widgets/tween/Springs.h"

namespace {

/// Rates of exponential decay, to the second.
constexpr float kFriction = 4;
constexpr float kFrictionBeyondEnd = 30;
constexpr float kSpringStrength = 13;
constexpr float kVelocitySmoothing = 25;

/// How much of a drag counts once the content is beyond its end.
constexpr float kStretch = 0.4f;
// Below both of these limits, in units a second and in units, Glide counts the content as at rest.
constexpr float kRestingSpeed = 8;
constexpr float kRestingDistance = 0.5f;

// The share that is left after this frame. Being exponential, it does not depend on the frame
// rate: two frames of 0.01 seconds leave as much as one of 0.02.
float Decay(float rate) { return std::exp(-rate * Time::UnscaledDelta()); }

}  // namespace

Bounds ScrollView::ContentBounds() const { return Widget::RelativeBounds(GetTransform(), GetTransform()); }

Vector2 ScrollView::OffsetToStart(const Bounds& content) const {
    if (content.size == Vector3(0)) return GetPanel()->clipOffset;
    const Rect area = GetPanel()->ClearRect();
    const Vector2 shares = PivotShares(contentPivot);
    // Lays the pivot point of the content on the same point of the clear area. With a share of 1
    // in y, an area from 0 to 100 and content from -250 to 50, the move is 0 + 100 + 250 - 300 =
    // 50, which brings the top to 100.
    return area.Min() + area.Size() * shares - Vector2(content.Min()) - Vector2(content.size) * shares;
}

Vector2 ScrollView::Overshoot(const Bounds& content) const {
    const Ref<Panel> panel = GetPanel();
    const glm::bvec2 fits = glm::lessThanEqual(Vector2(content.size), panel->ClearRect().Size());
    // Chosen for each axis by itself: content that fits goes to its pivot, and larger content
    // moves only as far as it must. Axes() then clears the direction that may not move.
    return glm::mix(panel->OffsetToShow(content.Min(), content.Max()), OffsetToStart(content), fits) * Axes();
}

void ScrollView::ResetPosition() {
    Stop();
    // Layouts have to be done before the content is measured, or the start would be that of the
    // old arrangement.
    ChildLayout::ArrangeDue(Owner());
    GetPanel()->Scroll(OffsetToStart(ContentBounds()) * Axes());
}

void ScrollView::MoveBy(Vector3 offset) { GetPanel()->Scroll(offset); }

bool ScrollView::KeepInBounds(bool atOnce) {
    const Vector2 overshoot = Overshoot(ContentBounds());
    if (glm::length(overshoot) < kRestingDistance) return false;
    if (atOnce || !IsActiveAndEnabled()) {
        GetPanel()->Scroll(overshoot);
    } else if (!mMotion) {
        StartMotion(Glide());
    }
    return true;
}

void ScrollView::Stop() {
    StopRoutine(mMotion);
    mTouch = nullptr;
    mVelocity = Vector2(0);
    if (const Ref<PanelSpring> spring = GetComponent<PanelSpring>()) spring->SetEnabled(false);
}

void ScrollView::OnStart() {
    if (resetOnStart && GetPanel()->clipOffset == Vector2(0)) ResetPosition();
}

void ScrollView::OnDeactivate() {
    // What is hidden in mid-spring must not come back beyond its end.
    if ((mTouch || mVelocity != Vector2(0)) && GetPanel()) KeepInBounds(true);
    Stop();
}

void ScrollView::Press(bool pressed) {
    if (!IsActiveAndEnabled() || IsDragging()) return;
    if (pressed) {
        // Noted before Stop, which leaves this flag alone. The release then starts a glide without
        // speed, which springs back and settles on whole units.
        mInterrupted |= static_cast<bool>(mMotion);
        if (mMotion) Stop();
    } else if (std::exchange(mInterrupted, false)) {
        StartMotion(Glide());
    }
}

void ScrollView::Drag() {
    const Ref<TouchRecord> touch = TouchRouter::CurrentTouch();
    if (!touch || IsDragging() || !IsActiveAndEnabled()) return;
    Stop();
    mInterrupted = false;
    mTouch = touch;
    StartMotion(Follow());
}

void ScrollView::DragViewUnderTouch() {
    const Ref<TouchRecord> touch = TouchRouter::CurrentTouch();
    if (touch && touch->scrollView) touch->scrollView->Drag();
}

void ScrollView::Scroll(float notches) {
    if (!IsActiveAndEnabled() || IsDragging()) return;
    // Read before Stop clears the speed. Under friction a speed v travels about v / kFriction in
    // all, so one notch of 80 units starts at 320 a second and glides about 80.
    const Vector2 speed =
        mVelocity + (CanMoveVertically() ? Vector2(0, -1) : Vector2(1, 0)) * notches * wheelStep * kFriction;
    Stop();
    mVelocity = speed;
    StartMotion(Glide());
}

void ScrollView::StartMotion(Routine motion) {
    StopRoutine(mMotion);
    mMotion = StartRoutine(std::move(motion));
}

/// It watches the touch itself, since the row that was pressed may be hidden and reused before the finger lifts.
Routine ScrollView::Follow() {
    const Ref<TouchRecord> touch = mTouch;
    // Starts one delta back, so that the movement that began the drag counts too.
    for (Vector2 last = touch->position - touch->delta;; last = touch->position, co_await NextFrame()) {
        Vector2 step =
            (TouchRouter::ScreenToLocal(Owner(), touch->position) - TouchRouter::ScreenToLocal(Owner(), last)) * Axes();
        const Vector2 overshoot = Overshoot(ContentBounds());
        // A step against the overshoot leads further out. With an overshoot of -30, a step of 10
        // counts as 4.
        step *= glm::mix(Vector2(1), Vector2(kStretch), glm::lessThan(step * overshoot, Vector2(0)));
        GetPanel()->Scroll(step);
        if (!touch->isDown) break;
        // A frame without time would divide by zero. Otherwise the speed is smoothed: at 0.02
        // seconds, 61% of the old value stays.
        if (Time::UnscaledDelta() > 0)
            mVelocity = glm::mix(step / Time::UnscaledDelta(), mVelocity, Decay(kVelocitySmoothing));
    }
    // Cleared before the glide, so that a new press or the wheel can take over.
    mTouch = nullptr;
    co_await Glide();
}

Routine ScrollView::Glide() {
    for (;;) {
        co_await NextFrame();
        const Vector2 overshoot = Overshoot(ContentBounds());
        if (glm::length(mVelocity) < kRestingSpeed && glm::length(overshoot) < kRestingDistance) {
            GetPanel()->Scroll(overshoot);
            break;
        }
        // Speed that leads away from the ends is braked by the stronger friction.
        const glm::bvec2 leaving = glm::lessThan(mVelocity * overshoot, Vector2(0));
        mVelocity *= glm::mix(Vector2(Decay(kFriction)), Vector2(Decay(kFrictionBeyondEnd)), leaving);
        GetPanel()->Scroll(mVelocity * Time::UnscaledDelta() + overshoot * (1 - Decay(kSpringStrength)));
    }
    // Text is sharpest on whole units.
    const Vector2 offset = GetPanel()->clipOffset;
    // This counts on clipOffset falling by the amount scrolled: 10.3 moves by 0.3 and ends on 10.
    GetPanel()->Scroll(offset - glm::round(offset));
    mVelocity = Vector2(0);
    // Comes last, so that a speed set by a handler is not cleared here.
    onStoppedMoving();
}

void DragScrollView::OnCreate() { TouchRouter::MakeTouchable(Owner()); }

Ref<ScrollView> DragScrollView::GetScrollView() const {
    // Looked up at each call, so a view that is gone gives way to the nearest one above.
    return scrollView ? scrollView.Lock() : Owner()->GetComponentInParent<ScrollView>();
}

void DragScrollView::OnPress(bool pressed) {
    if (const Ref<ScrollView> view = GetScrollView(); view && Enabled()) view->Press(pressed);
}

void DragScrollView::OnDrag(Vector2) {
    if (const Ref<ScrollView> view = GetScrollView(); view && Enabled()) view->Drag();
}

void DragScrollView::OnScroll(float notches) {
    if (const Ref<ScrollView> view = GetScrollView(); view && Enabled()) view->Scroll(notches);
}
