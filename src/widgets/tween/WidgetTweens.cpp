/*
 * Binds the tween base to concrete properties of an object. Begin goes through BeginTween, which
 * reads Value as the new start and then plays towards the given end, while Apply writes the blend
 * for each progress. Value and Apply must therefore address the same property in the same units,
 * or a tween would jump when it begins.
 */
#include "widgets/tween/WidgetTweens.h"

#include "base/Numbers.h"
#include "engine/render/lighting/Light.h"
#include "widgets/Panel.h"
#include "widgets/Widget.h"

Ref<TweenPosition> TweenPosition::Begin(const Ref<SceneObject>& object, float seconds, Vector3 to) {
    return BeginTween<TweenPosition>(object, seconds, to);
}

Vector3 TweenPosition::Value() const { return GetTransform()->LocalPosition(); }

void TweenPosition::Apply(float progress) { GetTransform()->SetLocalPosition(LerpUnclamped(from, to, progress)); }

Ref<TweenRotation> TweenRotation::Begin(const Ref<SceneObject>& object, float seconds, Vector3 to) {
    return BeginTween<TweenRotation>(object, seconds, to);
}

Vector3 TweenRotation::Value() const { return GetTransform()->LocalEulerAngles(); }

void TweenRotation::Apply(float progress) {
    // From 350 to 10 degrees about one axis, the arc turns 20 degrees, while blending the angles
    // goes back through 340. Only the latter can make a full turn, such as from 0 to 360.
    GetTransform()->SetLocalRotation(shortestArc ? Slerp(FromEuler(from), FromEuler(to), progress)
                                                 : FromEuler(LerpUnclamped(from, to, progress)));
}

Ref<TweenScale> TweenScale::Begin(const Ref<SceneObject>& object, float seconds, Vector3 to) {
    return BeginTween<TweenScale>(object, seconds, to);
}

Vector3 TweenScale::Value() const { return GetTransform()->LocalScale(); }

void TweenScale::Apply(float progress) { GetTransform()->SetLocalScale(LerpUnclamped(from, to, progress)); }

Ref<TweenAlpha> TweenAlpha::Begin(const Ref<SceneObject>& object, float seconds, float to) {
    return BeginTween<TweenAlpha>(object, seconds, to);
}

float TweenAlpha::Value() const {
    const Ref<Widget> widget = GetComponent<Widget>();
    // Without a widget the object must have a panel, as the result is used unchecked. Apply looks
    // in the same order, so that it writes to the component that was read.
    return widget ? widget->Alpha() : GetComponent<Panel>()->alpha;
}

void TweenAlpha::Apply(float progress) {
    const float alpha = Lerp(from, to, progress);
    if (const Ref<Widget> widget = GetComponent<Widget>()) return widget->SetAlpha(alpha);
    GetComponent<Panel>()->alpha = alpha;
}

Ref<TweenColor> TweenColor::Begin(const Ref<SceneObject>& object, float seconds, Color to) {
    return BeginTween<TweenColor>(object, seconds, to);
}

Color TweenColor::Value() const {
    const Ref<Widget> widget = GetComponent<Widget>();
    // The widget takes precedence here and in Apply alike; an object without one needs a light.
    return widget ? widget->GetColor() : GetComponent<Light>()->color;
}

void TweenColor::Apply(float progress) {
    const Color color = Lerp(from, to, progress);
    if (const Ref<Widget> widget = GetComponent<Widget>()) return widget->SetColor(color);
    GetComponent<Light>()->color = color;
}

Ref<TweenWidth> TweenWidth::Begin(const Ref<SceneObject>& object, float seconds, int32_t to) {
    return BeginTween<TweenWidth>(object, seconds, to);
}

int32_t TweenWidth::Value() const { return GetComponent<Widget>()->Width(); }

void TweenWidth::Apply(float progress) {
    // The blend is made in float, so that the fraction survives until the rounding: from 100 to
    // 110, a progress of 0.37 gives 103.7 and thus 104. Each step starts from the two ends and not
    // from the present width, so rounding errors don't add up.
    GetComponent<Widget>()->SetWidth(RoundToInt(LerpUnclamped<float>(from, to, progress)));
}
