#pragma once

#include "engine/scene/Component.h"

/// A finger that circles the control to use.
class UINewbieFigerGuide final : public Component {
public:
    Ref<SceneObject> mCenterObj;
    Ref<SceneObject> mRotateObj;
    Ref<SceneObject> mFiger;
    float mRadius = 100;
    /// Degrees each second.
    float mSpeed = 36;

    /// Shows or hides the finger, which points the other way when flipped.
    void SetState(bool active, bool flip);

private:
    void OnActivate() override;
    void OnFrame() override;
};
