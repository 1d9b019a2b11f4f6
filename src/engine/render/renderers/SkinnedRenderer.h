#pragma once

#include "engine/render/PaletteRows.h"
#include "engine/render/Renderer.h"

/// How many of a vertex's bones count.
enum class SkinQuality : int32_t { Auto = 0, OneBone = 1, TwoBones = 2, FourBones = 4 };

/// Draws a mesh bent by bones, which may belong to any object. Its bounds follow the pose, on screen or off.
class SkinnedRenderer final : public Renderer {
public:
    Ref<Mesh> mesh;
    /// One for each of the mesh's bind poses. Vertices of a missing bone stay at rest on the renderer's object.
    List<Ref<Transform>> bones;
    SkinQuality quality = SkinQuality::Auto;

    Bounds WorldBounds() const override;
    /// Around the present pose, in the space of the renderer's object.
    Bounds LocalBounds() const;
    NOT_REFLECTED Geometry GeometryFor(const Camera& camera) override;
    NOT_REFLECTED Bounds WorldBoundsAndGeometry(const Camera& camera, const std::function<bool(const Bounds&)>& wanted,
                                                std::optional<Geometry>& geometry) override;

private:
    /// What a bone of the pose was placed by when the pose was last worked out: its transform at a version, or, when
    /// it was missing, the renderer's own transform.
    struct PlacedBy {
        Ref<Transform> bone;  // kept, so that another transform cannot take its place unseen
        uint32_t version = 0;
    };

    /// Forgets the pose and its bounds when anything that they are worked out from has moved, changed or gone since
    /// they were: the mesh, the renderer's own placement or a bone that the mesh moves. Given `pose`, and when
    /// `bounded`, it works the pose into it and the bounds out in the same walk over the bones, from what it has just
    /// noted, unless they are still of that.
    void FollowPose(const Mesh& shown, PaletteRows::Row* pose, bool bounded = false) const;
    /// Of `mPose`, into a geometry as it is made: in the place where it is kept, so that nothing copies it soon after.
    void PoseGeometry(const Mesh& shown, Geometry& geometry) const;
    /// `placed` is `bones`; a missing bone's placement is worked out into `unbound`.
    const Matrix4& BoneToWorld(std::span<const Ref<Transform>> placed, size_t index, Matrix4& unbound) const;
    Matrix4 UnboundToWorld(size_t index) const;
    /// With `space` applied after the world placement, when it is given.
    Bounds PosedBounds(const Matrix4* space) const;
    std::string_view PlainShader() const override { return ShaderNames::kFigure; }

    PaletteRows::Row mPose;
    // A figure that stands still, or that several cameras see, is posed once.
    mutable Ref<Mesh> mPosedMesh;
    mutable uint32_t mPosedMeshVersion = 0;
    mutable uint32_t mPosedOwnVersion = 0;
    mutable std::vector<PlacedBy> mPlacedBy;
    mutable bool mHasPose = false;
    mutable bool mHasBounds = false;
    bool mWasDrawn = false;
    mutable Bounds mBounds;
};
