/*
 * Moves an object towards a target by an exponential approach on unscaled time. Begin finds or
 * adds the spring and launches it, and OnFrame then steps it through the virtual MoveTo until it
 * is near enough to snap to the target and notify.
 */
#include "widgets/tween/Springs.h"

#include "engine/scene/Time.h"
#include "widgets/layout/ScrollView.h"

Ref<PositionSpring> PositionSpring::Begin(const Ref<SceneObject>& object, Vector3 target, float strength) {
    const Ref<PositionSpring> spring = object->GetOrAddComponent<PositionSpring>();
    spring->Launch(target, strength);
    return spring;
}

void PositionSpring::Launch(Vector3 position, float pull) {
    target = position;
    strength = pull;
    SetEnabled(true);
}

void PositionSpring::OnFrame() {
    constexpr float kNearEnough = 0.1f;
    // The shrinking depends on elapsed time and not on the number of frames: with strength 10, 0.1
    // seconds leave e^-1, about 37% of the distance.
    const Vector3 next = glm::mix(target, GetTransform()->LocalPosition(), std::exp(-strength * Time::UnscaledDelta()));
    if (glm::distance(next, target) > kNearEnough) return MoveTo(next);
    MoveTo(target);
    // Comes before the callbacks, so that one which launches the spring again leaves it enabled.
    SetEnabled(false);
    OnArrived();
    onFinished();
}

void PositionSpring::MoveTo(Vector3 position) { GetTransform()->SetLocalPosition(position); }

Ref<PanelSpring> PanelSpring::Begin(const Ref<SceneObject>& object, Vector3 target, float strength) {
    if (const Ref<ScrollView> view = object->GetComponent<ScrollView>()) view->Stop();
    const Ref<PanelSpring> spring = object->GetOrAddComponent<PanelSpring>();
    spring->Launch(target, strength);
    return spring;
}

void PanelSpring::MoveTo(Vector3 position) {
    // Must run before the base moves the object, since the shift is measured from the old
    // position.
    if (const Ref<Panel> panel = GetComponent<Panel>())
        panel->clipOffset -= Vector2(position - GetTransform()->LocalPosition());
    PositionSpring::MoveTo(position);
}

void PanelSpring::OnArrived() {
    if (const Ref<ScrollView> view = GetComponent<ScrollView>()) view->onStoppedMoving();
}
