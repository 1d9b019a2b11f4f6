/*
 * Keeps the latest created holder in one shared reference, through which callers tween or set the
 * main light. A tween takes the light from its present colour to a new one, and the reset plays
 * that same component back.
 */
#include "map/scenery/SceneLightHolder.h"

#include "base/Immortal.h"
#include "base/Log.h"
#include "widgets/tween/WidgetTweens.h"

namespace {

Ref<SceneLightHolder>& Latest() { return Immortal<Ref<SceneLightHolder>>(); }

}  // namespace

Ref<SceneLightHolder> SceneLightHolder::Instance() { return Latest(); }

void SceneLightHolder::OnCreate() {
    if (Latest()) Log::Error("There can only be one SceneLightHolder in the scene");
    Latest() = this;
}

void SceneLightHolder::OnDispose() { Latest() = nullptr; }

void SceneLightHolder::TweenToColor(Color newColor, int32_t style, float duration) {
    const Ref<TweenColor> tween = Light->Owner()->AddComponent<TweenColor>();
    tween->style = static_cast<TweenStyle>(style);
    tween->from = Light->color;
    tween->to = newColor;
    tween->duration = duration;
    tween->PlayForward();
}

void SceneLightHolder::ResetLightColor() {
    const Ref<TweenColor> tween = Light->GetComponent<TweenColor>();
    if (!tween) return;
    // Stopped at 0.3 from white to red, the tween now runs from red to white and is sampled at
    // 0.7, the same colour.
    std::swap(tween->from, tween->to);
    tween->style = TweenStyle::Once;
    tween->destroyWhenFinished = true;
    // With its ends swapped, this is the colour that it has reached.
    tween->Sample(1 - tween->Factor());
    tween->PlayForward();
}

void SceneLightHolder::SetLightIntensity(float newIntensity) {
    if (newIntensity != kNoIntensity) oldIntensity = std::exchange(Light->intensity, newIntensity);
}

void SceneLightHolder::ResetLightIntensity() {
    // The marker goes back in, so a second reset changes nothing.
    if (oldIntensity != kNoIntensity) Light->intensity = std::exchange(oldIntensity, kNoIntensity);
}
