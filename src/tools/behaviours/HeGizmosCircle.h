#pragma once

#include "base/Math.h"
#include "engine/scene/Component.h"

/// Marks a circle on the ground about its object, for developers.
class HeGizmosCircle final : public Component {
public:
    static constexpr float kLeastStep = 0.0001f;

    /// The circle's diameter, in the object's units.
    float m_Radius = 1;
    /// The angle between two corners of the circle, in radians.
    float m_Theta = 0.1f;
    Color m_Color{1, 0, 0, 1};

    void OnDrawGizmos();
};
