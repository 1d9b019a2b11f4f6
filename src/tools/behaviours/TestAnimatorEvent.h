#pragma once

#include "base/Math.h"
#include "engine/scene/Component.h"

class Animator;

/// An animation event test: lists the clips of an animator's controller and has its attack call "Print".
class TestAnimatorEvent final : public Component {
public:
    static constexpr const char* kAttackClip = "Attack";
    static constexpr const char* kEventMethod = "Print";

    /// Not read.
    Ref<SceneObject> target;
    Ref<Animator> mAnimator;

private:
    void OnStart() override;
};
