#pragma once

#include <optional>
#include <vector>

#include "engine/navigation/NavigationMesh.h"

/// Keeps its object on the navigation mesh and walks it along paths, after `OnFrame`. It sets the position and never
/// the rotation, and agents pass through one another. When something else moves the object, it goes on from there.
/// Disabling it drops its path.
class NavigationAgent final : public Component {
    // What each frame's questions read comes first, beside the component's own flags: at a crowd's size the agents
    // fall out of the cache between one phase of a frame and the next.

    /// The version of its placement when the agent last looked at the object (never 0).
    uint32_t mKnownVersion = 0;
    /// The object's own, kept once found, since every step reads it. Found at first use, as an agent may be warped
    /// before its object is first shown.
    mutable Ref<Transform> mTransform;
    Ref<NavigationMesh> mMesh;
    /// The distance along the path, kept up to date whenever the spot or the path changes.
    float mRemaining = 0;

public:
    /// How far from the end of a path it stops.
    float stoppingDistance = 0;

private:
    /// Where the object was when the agent last looked: a turn of the object changes the version, and then the
    /// position is compared.
    Vector3 mKnownPosition;
    std::optional<NavigationSpot> mSpot;

public:
    /// Units a second.
    float speed = 3.5f;

private:
    /// The last of `mCorners`, kept beside the rest so that the questions about the path do not read their block.
    Vector3 mNextCorner;
    /// Those still ahead, the next one last.
    std::vector<Vector3> mCorners;

public:
    float acceleration = 1000;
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
    float RemainingDistance() const { return mRemaining; }
    /// The next corner, or the agent's own position.
    Vector3 SteeringTarget() const;

    /// Asks the memory for what a step of the agent and the questions above read, some turns before: the agent itself
    /// at depth 0, then its placement. It changes nothing.
    NOT_REFLECTED void Foresee(int32_t depth) const;

private:
    Transform& Placement() const;
    void OnActivate() override;
    void OnDeactivate() override;

    static void WalkAll();
    void Walk(float seconds);
    void Attach(Vector3 position);
    void Place(NavigationSpot spot);
    void Replan();
    void MeasureLegs();
    /// Brings `mRemaining` in line with the spot and the path.
    void Remeasure();

    /// From the next corner to the end, kept so that the distance left is not summed anew at every call.
    float mLegsBeyond = 0;
    float mPace = 0;
};
