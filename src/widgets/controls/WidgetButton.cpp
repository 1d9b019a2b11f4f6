/*
 * Turns touch messages into clicks, drags and a visible state. Changes of state end in ShowState,
 * which swaps the sprite and the label ink at once and fades the shade in a routine. Drags and the
 * wheel are passed on to a scroll view or another object, and CacheScrollView has to run before
 * those paths read scrollView.
 */
#include "widgets/controls/WidgetButton.h"

#include "base/Immortal.h"
#include "base/Log.h"
#include "engine/input/Input.h"
#include "engine/scene/Messages.h"
#include "engine/scene/Time.h"
#include "widgets/WidgetSprite.h"
#include "widgets/layout/ScrollView.h"
#include "widgets/text/WidgetLabel.h"
#include "widgets/touch/TouchRouter.h"

Ref<WidgetButton> WidgetButton::Current() { return Immortal<WeakRef<WidgetButton>>().Lock(); }
void WidgetButton::SetCurrent(const Ref<WidgetButton>& button) { Immortal<WeakRef<WidgetButton>>() = button; }

void WidgetButton::OnCreate() { TouchRouter::MakeTouchable(Owner()); }
void WidgetButton::OnActivate() { ShowState(true); }

void WidgetButton::OnDeactivate() {
    mPressed = false;
    if (!IsDying()) ShowState(true);
}

void WidgetButton::SetIsEnabled(bool enabled) {
    if (std::exchange(mIsEnabled, enabled) != enabled) ShowState(false);
}

std::string WidgetButton::NormalSprite() const {
    const Ref<WidgetSprite> sprite = Target().As<WidgetSprite>();
    return mNormalSprite.value_or(sprite ? sprite->SpriteName() : "");
}

void WidgetButton::SetNormalSprite(std::string name) {
    // The name is parked here first. ShowSprite moves it on to the sprite, or leaves it parked
    // while a pressed or disabled sprite is shown.
    mNormalSprite = std::move(name);
    ShowSprite();
}

void WidgetButton::ShowSprite() {
    const Ref<WidgetSprite> sprite = Target().As<WidgetSprite>();
    if (!sprite) return;
    // Disabled wins over pressed, and a state without a sprite of its own falls back to the normal
    // one.
    const std::string special = !IsEnabled() ? disabledSprite : mPressed ? pressedSprite : "";
    if (!special.empty()) {
        // NormalSprite prefers a name that is already kept. When a button showing "up" is pressed
        // and then disabled, "up" is kept both times, and the pressed sprite is never taken for
        // the normal one.
        mNormalSprite = NormalSprite();
        sprite->SetSpriteName(special);
    } else if (mNormalSprite) {
        // Emptying the field makes the sprite's own name count as the normal one again.
        sprite->SetSpriteName(*std::exchange(mNormalSprite, std::nullopt));
    }
}

void WidgetButton::ShowLabelInk() {
    if (!disabledLabelColor) return;
    const std::optional<Color> ink = IsEnabled() ? std::nullopt : disabledLabelColor;
    // Hidden labels too, since one shown later on a disabled button should not look usable.
    Owner()->ForEach(Hidden::Include, [&](SceneObject& object) {
        if (const Ref<WidgetLabel> label = object.GetComponent<WidgetLabel>()) label->SetInk(ink);
    });
}

void WidgetButton::ShowState(bool atOnce) {
    const Ref<Widget> widget = Target();
    if (!widget) return;
    ShowSprite();
    ShowLabelInk();
    // An older fade has to end first, or two routines would both write the shade.
    StopRoutine(mFade);
    const Color shade = !IsEnabled() ? disabledColor : mPressed ? pressedColor : Color::White();
    if (atOnce || duration <= 0 || !IsActiveAndEnabled()) return widget->SetShade(shade);
    mFade = StartRoutine(FadeShade(widget, shade));
}

Routine WidgetButton::FadeShade(Ref<Widget> widget, Color shade) {
    const Color from = widget->Shade();
    // Runs on unscaled time, so it also works while the game is paused. With a duration of 0.2,
    // the shade is a quarter of the way after 0.05 seconds. The widget is tested each frame
    // because it can go away during the wait.
    for (float elapsed = 0; elapsed < duration && widget; elapsed += Time::UnscaledDelta()) {
        widget->SetShade(Lerp(from, shade, elapsed / duration));
        co_await NextFrame();
    }
    if (widget) widget->SetShade(shade);
}

void WidgetButton::OnClick() {
    if (!IsEnabled()) return;
    // Clicks can nest when a handler clicks another button, so the outer button is restored.
    const Ref<WidgetButton> self = this, outer = Current();
    SetCurrent(self);
    Handler::RunAll(onClick);
    SetCurrent(outer);
}

void WidgetButton::CacheScrollView() {
    // Only a new target triggers the lookup. A handle added later to the same target is not
    // noticed.
    if (dragTarget == dragTargetCache) return;
    dragTargetCache = dragTarget;
    const Ref<DragScrollView> handle = dragTarget ? dragTarget->GetComponent<DragScrollView>() : nullptr;
    scrollView = handle ? handle->GetScrollView() : nullptr;
}

void WidgetButton::OnPress(bool pressed) {
    mPressed = pressed;
    // A tap can be over within two frames, so the pressed look does not fade in.
    ShowState(pressed);
    CacheScrollView();
    const Ref<TouchRecord> touch = TouchRouter::CurrentTouch();
    if (scrollView) {
        if (IsEnabled() && IsActiveAndEnabled()) scrollView->Press(pressed);
    } else if (pressed && dragTarget && touch && dragTarget != touch->pressed) {
        // Kept for HandOverDrag, which reports the press to the target only once a drag begins.
        mLastWorldPos = TouchRouter::LastWorldPosition();
    }
}

void WidgetButton::OnDrag(Vector2 delta) {
    CacheScrollView();
    if (scrollView) return scrollView->Drag();
    if (!dragTarget) return ScrollView::DragViewUnderTouch();
    if (dragTarget == Owner()) return Log::Error("button dragTarget can't be yourself");
    HandOverDrag(delta);
}

void WidgetButton::HandOverDrag(Vector2 delta) {
    const Ref<TouchRecord> touch = TouchRouter::CurrentTouch();
    if (!touch) return;
    // The release will go to the target.
    mPressed = false;
    ShowState(false);

    const Ref<SceneObject> heir = dragTarget.Lock();
    // On the first drag the target has not seen the press yet. It gets one now, with the router's
    // position set back to where the press began.
    if (touch->pressed != heir) {
        TouchRouter::SetLastWorldPosition(mLastWorldPos);
        Tell(heir, "OnPress", true);
    }
    touch->pressed = touch->current = touch->dragged = heir;
    touch->lastHovered = nullptr;
    if (heir) Tell(heir, "OnDrag", delta);
}

void WidgetButton::OnScroll(float notches) {
    CacheScrollView();
    const Ref<ScrollView> view =
        scrollView ? scrollView.Lock() : TouchRouter::HitTest(Input::MousePosition()).scrollView;
    if (view) view->Scroll(notches);
}
