#pragma once

#include <cstdint>

#include "base/Ref.h"

class Mesh;
class SceneObject;

/// Shows in the scene what the grid markers and the other developers' drawings draw: their lines as thin flat strips,
/// their cubes and their meshes, all in the colours that they give. The mesh is built again only when the drawing
/// changes.
class GizmoView {
public:
    /// The width of a line, in world units.
    static constexpr float kLineWidth = 0.06f;
    /// How far everything is raised, so that a surface drawn on the ground is not hidden in it.
    static constexpr float kLift = 0.04f;

    GizmoView() = default;
    GizmoView(const GizmoView&) = delete;
    ~GizmoView();

    /// Has every active marker and every developers' drawing draw, and shows what they drew.
    void Draw();
    /// Takes the drawing out of the scene.
    void Hide();

    /// What is shown, for tests: an object under the active scene's root with one mesh.
    const Ref<SceneObject>& Shown() const { return mObject; }
    int32_t LineCount() const { return mLines; }
    int32_t CubeCount() const { return mCubes; }
    int32_t TriangleCount() const;

private:
    void Show();

    Ref<SceneObject> mObject;
    Ref<Mesh> mMesh;
    uint64_t mShownHash = 0;
    int32_t mLines = 0;
    int32_t mCubes = 0;
};
