#include "tools/behaviours/HeGizmosCircle.h"

#include "engine/scene/Transform.h"
#include "tools/EditorDrawing.h"

void HeGizmosCircle::OnDrawGizmos() {
    m_Theta = std::max(m_Theta, kLeastStep);
    const Matrix4 savedMatrix = Gizmos::matrix;
    const Color savedColor = Gizmos::color;
    Gizmos::matrix = GetTransform()->LocalToWorld();
    Gizmos::color = m_Color;
    const float half = 0.5f * m_Radius;
    const auto corner = [&](float angle) { return Vector3(half * std::cos(angle), 0, half * std::sin(angle)); };
    const Vector3 first = corner(0);
    Vector3 last = first;
    // Each angle is a multiple of the step, so that small steps do not add up their rounding.
    for (int32_t step = 1; m_Theta * static_cast<float>(step) < 2 * kPi; ++step) {
        const Vector3 next = corner(m_Theta * static_cast<float>(step));
        Gizmos::DrawLine(last, next);
        last = next;
    }
    Gizmos::DrawLine(last, first);
    Gizmos::matrix = savedMatrix;
    Gizmos::color = savedColor;
}
