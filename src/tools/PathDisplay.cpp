#include "tools/PathDisplay.h"

#include "engine/render/renderers/LineRenderer.h"
#include "engine/scene/SceneObject.h"

void PathDisplay::OnLateFrame() {
    if (!mLine) {
        // On an object of its own, so that the line keeps its width whatever its owner's scale.
        mLine = SceneObject::Create("Path", Owner())->AddComponent<LineRenderer>();
        mLine->startWidth = mLine->endWidth = kWidth;
    }
    mLine->SetEnabled(visible);
    mLine->startColor = mLine->endColor = color;
    const int32_t count = std::clamp(nodeCount, 0, nodes.Count());
    List<Vector3> points;
    for (int32_t at = 0; at < count; ++at) points.Add(nodes[at] + kUp * kLift);
    mLine->points = std::move(points);
}
