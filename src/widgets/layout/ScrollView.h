#pragma once

#include "widgets/Panel.h"
#include "widgets/Pivot.h"

class TouchRecord;

enum class ScrollMovement { Horizontal, Vertical, Free };

/// Scrolls the clipping panel on its object, by drag, momentum and wheel, and springs back from beyond the ends.
/// It takes any drag that starts in the clip area and that nobody else wants.
class ScrollView : public Component {
public:
    ScrollMovement movement = ScrollMovement::Vertical;
    /// Where the content starts, and where content that fits rests.
    Pivot contentPivot = Pivot::TopLeft;
    /// Goes to the start of its content in its first frame, unless it has been scrolled by then.
    bool resetOnStart = false;
    /// UI units to a notch.
    float wheelStep = 80;
    /// Called when it comes to rest after a drag, the wheel or a spring.
    Callback<> onStoppedMoving;

    Ref<Panel> GetPanel() const { return GetComponent<Panel>(); }
    bool CanMoveHorizontally() const { return movement != ScrollMovement::Vertical; }
    bool CanMoveVertically() const { return movement != ScrollMovement::Horizontal; }
    bool IsDragging() const { return static_cast<bool>(mTouch); }
    /// In the panel's space.
    Bounds ContentBounds() const;

    /// Stops, and jumps to the start of the content. Layouts that are due are done first.
    void ResetPosition();
    /// Moves the content at once.
    void MoveBy(Vector3 offset);
    /// Brings the content back from beyond its ends. False when it was within them.
    bool KeepInBounds(bool atOnce);
    /// Ends momentum and spring.
    void Stop();

    /// For what passes the current touch on: a press stops the view, and from the first drag it follows the touch.
    void Press(bool pressed);
    void Drag();
    void Scroll(float notches);
    /// Has the view that the current touch began in follow it, if there is one.
    static void DragViewUnderTouch();

protected:
    void OnStart() override;
    void OnDeactivate() override;

private:
    Routine Follow();
    Routine Glide();
    void StartMotion(Routine motion);
    Vector2 Axes() const { return {CanMoveHorizontally(), CanMoveVertically()}; }
    /// The move that would bring the content within its ends.
    Vector2 Overshoot(const Bounds& content) const;
    Vector2 OffsetToStart(const Bounds& content) const;

    Ref<TouchRecord> mTouch;
    Ref<RunningRoutine> mMotion;
    /// UI units a second.
    Vector2 mVelocity;
    /// A press stopped it in mid-motion, so the release lets it settle.
    bool mInterrupted = false;
};

/// Passes the touches on its object to a scroll view.
class DragScrollView final : public Component {
public:
    /// By default the nearest one above.
    WeakRef<ScrollView> scrollView;

    Ref<ScrollView> GetScrollView() const;

    void OnPress(bool pressed);
    void OnDrag(Vector2 delta);
    void OnScroll(float notches);

private:
    void OnCreate() override;
};
