#pragma once

#include "base/Math.h"
#include "engine/scene/Component.h"

/// A curve through points of the world, placed in a scene for others to follow or to look at.
class NamedPath final : public Component {
public:
    std::string pathName;
    List<Vector3> nodes;
    Color color{0, 1, 1, 1};

    /// The active path of that name, ignoring case; empty when there is none.
    static Ref<NamedPath> Find(std::string_view name);

    /// Each stretch between two nodes takes the same share of 0..1. Throws without nodes.
    Vector3 PointAt(float share) const;
    /// Draws the present nodes as a line, or stops drawing.
    void SetVisible(bool visible);

private:
    void OnActivate() override;
    void OnDeactivate() override;
};
