#pragma once

#include <optional>
#include <vector>

#include "engine/navigation/NavigationMesh.h"

/// Keeps its object on the navigation mesh and walks it along paths, after `OnFrame`. It sets the position and never
/// the rotation, and agents pass through one another. When something else moves the object, it goes on from there.
/// Disabling it drops its path.
class NavigationAgent final : public Component {
public:
    /// Units a second.
    float speed = 3.5f;
    float acceleration = 1000;
    /// How far from the end of a path it stops.
    float stoppingDistance = 0;
    /// How high above the mesh it holds the object.
    float baseOffset = 0;
    int32_t areaMask = Navigation::kAllAreas;

    /// False while it is disabled, or has no mesh near it.
    bool IsOnMesh();
    /// Jumps there, dropping the path, also while disabled. False when there is no mesh near.
    bool Warp(Vector3 position);
    /// Moves as far as the mesh allows.
    void Move(Vector3 offset);

    /// Paths are found at once: none is ever pending.
    NavigationPath FindPath(Vector3 goal);
    /// An invalid path drops the present one, and gives false.
    bool SetPath(const NavigationPath& path);
    bool SetDestination(Vector3 goal) { return SetPath(FindPath(goal)); }
    void ResetPath();
    bool HasPath() const { return !mCorners.empty(); }

    /// Along the path, over level ground; 0 without one.
    float RemainingDistance() const;
    /// The next corner, or the agent's own position.
    Vector3 SteeringTarget() const;

    /// Asks the memory for what a step of the agent and the questions above read, some turns before: the agent itself
    /// at depth 0, then its placement and the next corner. It changes nothing.
    NOT_REFLECTED void Foresee(int32_t depth) const;

private:
    /// The object's own, kept once found, since every step reads it. Found at first use, as an agent may be warped
    /// before its object is first shown.
    Transform& Placement() const;
    void OnActivate() override;
    void OnDeactivate() override;

    static void WalkAll();
    void Walk(float seconds);
    void Attach(Vector3 position);
    void Place(NavigationSpot spot);
    void Replan();
    void MeasureLegs();

    mutable Ref<Transform> mTransform;
    Ref<NavigationMesh> mMesh;
    std::optional<NavigationSpot> mSpot;
    /// Where the object was when the agent last looked, and the version of its placement then (never 0).
    Vector3 mKnownPosition;
    uint32_t mKnownVersion = 0;
    /// Those still ahead, the next one last. In a block of their own that the agent points to, since each question
    /// about the path reads them: a list would put its own block between.
    std::vector<Vector3> mCorners;
    /// From the next corner to the end, kept so that the distance left is not summed anew at every call.
    float mLegsBeyond = 0;
    float mPace = 0;
};
