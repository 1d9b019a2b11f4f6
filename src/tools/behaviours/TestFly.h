#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Curve.h"

class Animator;

/// A flight test: a click plays an object's death and lifts it along a curve of height over the flight's time.
class TestFly final : public Component {
public:
    Ref<SceneObject> testObj;
    bool isClick = false;
    /// Height over the flight's time, from 0 to 1.
    Curve mCurve;
    Ref<Animator> mAnimator;
    /// Seconds that the flight lasts.
    float time = 1;
    float curTime = 0;

private:
    void OnStart() override;
    void OnFrame() override;
};
