/*
 * Turns each frame's touches and wheel into messages for the objects under them. `RouteInput`
 * first lets go of stale records, then gives each touch to `Route`, which finds its record and
 * presses, moves, holds or releases it. `HitTest` goes through the panels from the top down until
 * one has a touch area at that place. The object found at the press gets the later messages of
 * that touch wherever it moves, unless a handler rewrites the record. Records, current touch,
 * selection and last world position are shared through one `Routing`.
 */
#include "widgets/touch/TouchRouter.h"

#include "base/Immortal.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/scene/Messages.h"
#include "engine/scene/Time.h"
#include "widgets/Widget.h"
#include "widgets/WidgetSystem.h"
#include "widgets/layout/ScrollView.h"

namespace {

/// What is fainter than this cannot be seen, and takes no touch.
constexpr float kFaintest = 0.001f;

struct Routing {
    List<Ref<TouchRecord>> touches;
    Ref<TouchRecord> current;
    // Weak, so that being selected does not keep an object alive.
    WeakRef<SceneObject> selected;
    Vector3 lastWorldPosition;
};

Routing& State() { return Immortal<Routing>(); }

// False without an object, which lets `Move` and `RouteWheel` fall back to the scroll view. The
// object is taken by value, so a reference to it is held while its handlers run.
template <class... Arguments>
bool Send(Ref<SceneObject> object, std::string_view message, Arguments... arguments) {
    return object && Tell(object, message, arguments...);
}

/// Where the ray meets the transform's plane, in its space; nothing when it is flattened or seen edge on.
std::optional<Vector2> PointOn(const Transform& transform, const Ray& ray) {
    const Vector3 scale = transform.WorldScale();
    if (scale.x == 0 || scale.y == 0) return std::nullopt;
    const Vector3 normal = transform.Forward();
    const float approach = glm::dot(ray.direction, normal);
    if (approach == 0) return std::nullopt;
    // With the plane 10 away along its normal and an `approach` of 0.5, the ray meets it at 10 /
    // 0.5 = 20.
    const float distance = glm::dot(transform.Position() - ray.origin, normal) / approach;
    return Vector2(transform.InverseTransformPoint(ray.PointAt(distance)));
}

/// Finds the topmost touch area among the objects that one panel draws.
struct AreaSearch {
    void Visit(const Ref<SceneObject>& object) {
        if (const std::optional<Rect> area = TouchRouter::TouchArea(object)) Try(object, *area);
        for (const Ref<SceneObject>& child : object->Children().Span()) {
            // A child with its own panel is left out here, since `HitTest` searches that panel in
            // its own turn.
            if (child->Active() && !child->GetComponent<Panel>()) Visit(child);
        }
    }

    void Try(const Ref<SceneObject>& object, const Rect& area) {
        const std::optional<Vector2> point = PointOn(*object->GetTransform(), ray);
        if (!point || !area.Contains(*point)) return;
        // An object with only a collider takes its depth from a widget among its children, but
        // only a widget of its own can rule it out by being too faint.
        const Ref<Widget> widget = object->GetComponentInChildren<Widget>();
        if (widget && widget->Owner() == object && widget->FinalAlpha() < kFaintest) return;
        const int32_t depth = widget ? widget->Depth() : 0;
        // At equal depth the later one wins: of depths 3, 5 and 5, visited in that order, the
        // third is hit.
        if (hit.object && depth < hitDepth) return;
        hitDepth = depth;
        hit.object = object;
        hit.worldPosition = object->GetTransform()->TransformPoint({*point, 0});
    }

    Ray ray;
    TouchHit& hit;
    int32_t hitDepth = 0;
};

struct ShownPanel {
    std::pair<float, PanelRank> rank;
    Ref<Panel> panel;
    Ref<Camera> camera;
};

std::vector<ShownPanel> PanelsFromTheTop() {
    std::vector<ShownPanel> shown;
    for (const Ref<Panel>& panel : WidgetSystem::Panels()) {
        const Ref<Camera> camera = panel->GetCamera();
        if (!camera || !camera->IsActiveAndEnabled() || panel->FinalAlpha() < kFaintest) continue;
        shown.push_back({{camera->depth, panel->Rank()}, panel, camera});
    }
    // The camera's depth decides first; the panel's rank counts only between cameras of equal
    // depth.
    std::ranges::sort(shown, std::greater(), &ShownPanel::rank);
    return shown;
}

// The object must be beneath a panel.
Ref<Camera> CameraOf(const Ref<SceneObject>& object) { return object->GetComponentInParent<Panel>()->GetCamera(); }

TouchHit Locate(TouchRecord& touch) {
    const TouchHit hit = TouchRouter::HitTest(touch.position);
    if (hit.object) State().lastWorldPosition = hit.worldPosition;
    // A miss makes `current` null, while `lastWorldPosition` stays at the last hit.
    touch.lastHovered = std::exchange(touch.current, hit.object);
    return hit;
}

void Press(TouchRecord& touch) {
    const TouchHit hit = Locate(touch);
    touch.pressed = touch.dragged = hit.object;
    touch.scrollView = hit.scrollView;
    touch.pressPosition = touch.position;
    touch.pressTime = Time::UnscaledNow();
    touch.isDown = true;
    if (hit.scrollView) hit.scrollView->Press(true);
    // A press on nothing passes null, and so clears the selection.
    TouchRouter::Select(hit.object);
    Send(touch.pressed, "OnPress", true);
}

void Move(TouchRecord& touch) {
    Locate(touch);
    if (!touch.dragStarted) {
        if (glm::distance(touch.position, touch.pressPosition) <= TouchRouter::kDragThreshold) return;
        touch.dragStarted = true;
        touch.mayClick = false;
        // The first drag makes up for the way held back so far: two moves of 6 pixels to the right
        // send nothing, then (12, 0).
        touch.delta = touch.position - touch.pressPosition;
        Send(touch.dragged, "OnDragStart");
    }
    if (!Send(touch.dragged, "OnDrag", touch.delta) && touch.scrollView) touch.scrollView->Drag();
}

void Hold(TouchRecord& touch) {
    if (touch.dragStarted || Time::UnscaledNow() - touch.pressTime < TouchRouter::kLongPressSeconds) return;
    // The flag is set even if nobody hears the message, so it is sent once a touch.
    if (!std::exchange(touch.longPressSent, true)) Send(touch.pressed, "OnLongPress");
}

void Release(const Ref<TouchRecord>& touch) {
    touch->isDown = false;
    if (touch->dragStarted) Send(touch->dragged, "OnDragEnd");
    if (touch->scrollView) touch->scrollView->Press(false);
    Send(touch->pressed, "OnPress", false);
    // Read after the other messages, so that their handlers can still call off the click.
    if (touch->mayClick) Send(touch->pressed, "OnClick");
    State().touches.Remove(touch);
}

Ref<TouchRecord> RecordFor(const Touch& input) {
    List<Ref<TouchRecord>>& touches = State().touches;
    const auto* known = touches.Find([&](const Ref<TouchRecord>& touch) { return touch->fingerId == input.fingerId; });
    // Only a touch that has just begun gets a new record; one first met in a later phase is
    // ignored.
    if (known || input.phase != TouchPhase::Began) return known ? *known : nullptr;
    const Ref<TouchRecord> touch = touches.Add(New<TouchRecord>());
    touch->fingerId = input.fingerId;
    touch->position = input.position;
    return touch;
}

/// Lets go of the records of fingers that input no longer knows, or knows as just put down, as after it starts afresh
/// for a new window. They were never seen to end, so they click nothing; what hears of the release still finds the
/// touch current.
void ForgetVanished() {
    const auto vanished = [](const Ref<TouchRecord>& touch) {
        const auto known = std::ranges::find(Input::Touches(), touch->fingerId, &Touch::fingerId);
        return known == Input::Touches().end() || known->phase == TouchPhase::Began;
    };
    for (const Ref<TouchRecord>& touch : State().touches) {
        if (!vanished(touch)) continue;
        touch->mayClick = false;
        State().current = touch;
        Release(touch);
    }
}

void Route(const Touch& input) {
    const Ref<TouchRecord> touch = State().current = RecordFor(input);
    if (!touch) return;
    // A new record already holds this position, so its first delta is zero.
    touch->delta = input.position - std::exchange(touch->position, input.position);
    if (!touch->isDown) return Press(*touch);
    // Moving comes before the release: a touch that jumps 30 pixels and ends in the same frame is
    // a drag, not a click.
    if (touch->delta != Vector2(0)) Move(*touch);
    // A cancelled touch still sends its drag end and release, so that handlers can put their state
    // back.
    if (input.phase == TouchPhase::Cancelled) touch->mayClick = false;
    if (input.IsOver()) return Release(touch);
    Hold(*touch);
}

void RouteWheel(float notches) {
    const TouchHit hit = TouchRouter::HitTest(Input::MousePosition());
    if (!Send(hit.object, "OnScroll", notches) && hit.scrollView) hit.scrollView->Scroll(notches);
}

}  // namespace

Ref<TouchRecord> TouchRouter::CurrentTouch() { return State().current; }
const List<Ref<TouchRecord>>& TouchRouter::ActiveTouches() { return State().touches; }
Vector3 TouchRouter::LastWorldPosition() { return State().lastWorldPosition; }
void TouchRouter::SetLastWorldPosition(Vector3 position) { State().lastWorldPosition = position; }
Ref<SceneObject> TouchRouter::Selected() { return State().selected.Lock(); }

void TouchRouter::Select(const Ref<SceneObject>& object) {
    if (State().selected == object) return;
    // The selection changes before either message goes out, so a handler that asks for `Selected`
    // gets the new object.
    Send(std::exchange(State().selected, object).Lock(), "OnSelect", false);
    Send(object, "OnSelect", true);
}

std::optional<Rect> TouchRouter::TouchArea(const Ref<SceneObject>& object) {
    if (const Ref<BoxCollider> box = object->GetComponent<BoxCollider>()) {
        // A collider decides alone: while it is off, a touchable widget on the same object does
        // not stand in for it.
        if (!box->Enabled()) return std::nullopt;
        return RectBetween(box->Center() - box->Size() / 2.0f, box->Center() + box->Size() / 2.0f);
    }
    const Ref<Widget> widget = object->GetComponent<Widget>();
    return widget && widget->touchable && widget->Enabled() ? std::optional(widget->LocalRect()) : std::nullopt;
}

void TouchRouter::MakeTouchable(const Ref<SceneObject>& object) {
    if (const Ref<Widget> widget = object->GetComponent<Widget>()) widget->touchable = true;
}

TouchHit TouchRouter::HitTest(Vector2 screenPosition) {
    TouchHit hit;
    for (const auto& [rank, panel, camera] : PanelsFromTheTop()) {
        const Ray ray = camera->ScreenPointToRay(screenPosition);
        const std::optional<Vector2> point = PointOn(*panel->GetTransform(), ray);
        const std::optional<Rect> visible = panel->VisibleRect();
        if (!point || (visible && !visible->Contains(*point))) continue;

        // `hit` has no object yet, as the loop ends at the first panel that finds one; so depths
        // are compared only within one panel.
        AreaSearch{ray, hit}.Visit(panel->Owner());
        // A clipping panel gives its scroll view even where no object is hit, so the gaps between
        // its items can be dragged. The search for an object then goes on in the panels below.
        if (!hit.scrollView && visible && (hit.object || panel->IsClipping())) {
            hit.scrollView = panel->Owner()->GetComponentInParent<ScrollView>();
        }
        if (hit.object) break;
    }
    return hit;
}

Vector2 TouchRouter::ScreenToLocal(const Ref<SceneObject>& object, Vector2 screenPosition) {
    // Where the ray finds no point on the plane, the object's own origin is the answer.
    return PointOn(*object->GetTransform(), CameraOf(object)->ScreenPointToRay(screenPosition)).value_or(Vector2(0));
}

Vector2 TouchRouter::LocalToScreen(const Ref<SceneObject>& object, Vector2 localPosition) {
    return CameraOf(object)->WorldToScreenPoint(object->GetTransform()->TransformPoint({localPosition, 0}));
}

void TouchRouter::RouteInput() {
    // Has to come first: a finger put down again under the same id would otherwise get its old
    // record, and no new press.
    ForgetVanished();
    for (const Touch& input : Input::Touches()) Route(input);
    // Cleared before the wheel is routed, so `OnScroll` handlers find no current touch.
    State().current = nullptr;
    if (Input::Wheel() != 0) RouteWheel(Input::Wheel());
}
