#pragma once

#include "base/Log.h"
#include "base/Ref.h"

class Transform;

/// Turns a head towards a target, on top of its animated pose.
class FakeHeadIKBone final : public Object {
public:
    Ref<Transform> bone;
    Ref<Transform> target;
    /// Makes the head return to rest.
    bool forceRecover = false;

    void RotateTowardTarget() { Unbuilt("FakeHeadIKBone::RotateTowardTarget"); }
};
