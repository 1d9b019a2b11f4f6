#pragma once

#include "engine/scene/Transform.h"

/// On a touchable widget's object: turns a model while the widget is dragged sideways.
class RotateObj final : public Component {
public:
    float mSpeed = 1;
    /// How much of the turn goes about each of the parent's axes.
    Vector3 axle = kUp;
    /// Real seconds after `Init` in which the target stays still.
    float Delay = 0;
    /// These turn too, and do not wait.
    List<Ref<SceneObject>> Targets;

    void Init(const Ref<SceneObject>& target);
    void OnDrag(Vector2 delta);

private:
    Ref<SceneObject> mTarget;
    float initTime = 0;
};
