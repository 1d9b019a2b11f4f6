/*
 * Animates a panel's clip region between two vectors. The tween base drives Apply with a progress,
 * and reads and writes go to the Panel on the same object, which must exist.
 */
#pragma once

#include "widgets/Panel.h"
#include "widgets/tween/Tweener.h"

/// Tweens the clip region of the object's panel.
class TweenPanelClip final : public Tweener {
public:
    Vector4 from;
    Vector4 to;

    static Ref<TweenPanelClip> Begin(const Ref<SceneObject>& go, float duration, Vector4 region) {
        return BeginTween<TweenPanelClip>(go, duration, region);
    }
    Vector4 Value() const { return GetComponent<Panel>()->clipRegion; }
    void SetValue(Vector4 value) { GetComponent<Panel>()->clipRegion = value; }
    void SetStartToCurrentValue() { from = Value(); }
    void SetEndToCurrentValue() { to = Value(); }

private:
    // Blends by component: 100 to 200 at progress 0.25 gives 125.
    void Apply(float progress) override { SetValue(glm::mix(from, to, progress)); }
};
