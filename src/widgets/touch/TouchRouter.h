#pragma once

#include "base/Math.h"
#include "engine/scene/SceneObject.h"

class Camera;
class ScrollView;

/// One finger, or the mouse, from its press to its release. A handler may rewrite it to pass the gesture on.
class REFLECTED TouchRecord final : public Object {
public:
    int32_t fingerId = 0;
    /// Screen pixels from the bottom left corner.
    Vector2 position;
    Vector2 pressPosition;
    Vector2 delta;

    /// Gets the release, and the click.
    Ref<SceneObject> pressed;
    /// Gets the drags.
    Ref<SceneObject> dragged;
    /// What is under it now, and what was under it before its last move.
    Ref<SceneObject> current;
    Ref<SceneObject> lastHovered;
    /// The scroll view that the press fell in, which takes the drags that nobody else wants.
    WeakRef<ScrollView> scrollView;

    float pressTime = 0;
    bool isDown = false;
    bool dragStarted = false;
    /// A drag clears it.
    bool mayClick = true;
    bool longPressSent = false;
};

/// What lies at a place on the screen.
struct REFLECTED TouchHit {
    Ref<SceneObject> object;
    Vector3 worldPosition;
    /// The topmost scroll view there, unless `object` covers it.
    Ref<ScrollView> scrollView;
};

/// Sends touches to the topmost touch area under them: an enabled `BoxCollider`, or a touchable widget, beneath a
/// panel and inside its clip area.
///
/// The object's components hear these by name, so a private one needs the mark `REFLECTED`:
/// `OnPress(bool)`, `OnClick()`, `OnLongPress()`, `OnDragStart()`, `OnDrag(Vector2 pixels)`, `OnDragEnd()`,
/// `OnScroll(float notches)` and `OnSelect(bool)`.
class REFLECTED TouchRouter {
public:
    /// Pixels that a touch may wander and still click.
    static constexpr float kDragThreshold = 10;
    static constexpr float kLongPressSeconds = 0.5f;

    /// The touch whose message is being sent; empty at any other time.
    static Ref<TouchRecord> CurrentTouch();
    /// Those that are down, oldest first.
    static const List<Ref<TouchRecord>>& ActiveTouches();
    /// Where a touch last hit a touch area.
    static Vector3 LastWorldPosition();
    static void SetLastWorldPosition(Vector3 position);

    static TouchHit HitTest(Vector2 screenPosition);
    /// Between the screen and the plane of an object beneath a panel, through that panel's camera.
    static Vector2 ScreenToLocal(const Ref<SceneObject>& object, Vector2 screenPosition);
    static Vector2 LocalToScreen(const Ref<SceneObject>& object, Vector2 localPosition);
    /// Where the object takes touches, in its own space; nothing when it takes none.
    static std::optional<Rect> TouchArea(const Ref<SceneObject>& object);
    /// Makes the object's widget touchable, if it has one.
    static void MakeTouchable(const Ref<SceneObject>& object);

    /// The object that was pressed last: it has the keyboard.
    static Ref<SceneObject> Selected();
    static void Select(const Ref<SceneObject>& object);

    /// Routes this frame's input. The frame loop calls it.
    NOT_REFLECTED static void RouteInput();
};
