#pragma once

#include "base/Math.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Component.h"

class WidgetButton;

/// Lies behind the HUD: a tap on an entity's model makes it the locked target, and starts the talk with one that talks.
class ClickNpcHandler : public Component {
public:
    /// Scripts clear it to have taps ignored.
    static inline bool OpenHandler = true;

    Ref<WidgetButton> mClickNPC;
    int32_t handleLayerMask = 0;

    /// A thick ray through a point of the screen, so that thin models are easy to hit.
    bool RayCast(Vector3 pos, PhysicsHit& hit);
    virtual void OnClickModel(const Ref<Collider>& model);

private:
    REFLECTED void OnClick();

    Ray ray;
    PhysicsHit rayHit;
};
