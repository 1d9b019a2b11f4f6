#pragma once

#include <optional>

#include "base/List.h"
#include "base/Math.h"
#include "engine/scene/Component.h"

class NavigationMesh;

enum class PathStatus {
    Complete,
    /// The goal cannot be reached: the path ends as near to it as it can.
    Partial,
    /// The start or the goal is off the mesh. There are no corners.
    Invalid,
};

struct REFLECTED NavigationPath {
    PathStatus status = PathStatus::Invalid;
    /// From the start to the end, both included.
    List<Vector3> corners;
};

/// Makes its baked mesh the ground that agents walk on. Of several active ones, the latest counts.
class NavigationSurface final : public Component {
public:
    /// In world space, wherever this object stands.
    Ref<NavigationMesh> mesh;

private:
    void OnActivate() override;
    void OnDeactivate() override;
};

/// Cuts a hole when a mesh is baked.
class NavigationObstacle final : public Component {
public:
    Vector3 center;
    Vector3 size{1};
    /// An upright cylinder within the box.
    bool round = false;
};

/// Queries on the present navigation mesh. Bit n of an area mask allows area n; plain ground is area 0.
class REFLECTED Navigation {
public:
    static constexpr int32_t kAllAreas = -1;

    /// Empty when no surface is active.
    static Ref<NavigationMesh> CurrentMesh();

    static std::optional<Vector3> NearestPoint(Vector3 position, float radius, int32_t areaMask = kAllAreas);
    /// The ends may lie a few units off the mesh, and far above or below it.
    static NavigationPath FindPath(Vector3 from, Vector3 to, int32_t areaMask = kAllAreas);
};
