#pragma once

#include "base/List.h"
#include "base/Math.h"
#include "engine/scene/Component.h"

class LineRenderer;

/// Shows a path through world points as a line, in one colour.
class PathDisplay final : public Component {
public:
    static constexpr float kWidth = 0.12f;
    /// How far above the nodes the line runs, so that nodes on the ground do not bury it.
    static constexpr float kLift = 0.15f;

    List<Vector3> nodes;
    Color color = Color::White();
    /// How many of the nodes the line passes through.
    int32_t nodeCount = 0;
    bool visible = false;

    /// The line drawn, once there is one.
    NOT_REFLECTED const Ref<LineRenderer>& Line() const { return mLine; }

private:
    void OnLateFrame() override;

    Ref<LineRenderer> mLine;
};
