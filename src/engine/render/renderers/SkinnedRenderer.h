#pragma once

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

private:
    /// `placed` is `bones`; a missing bone's placement is worked out into `unbound`.
    const Matrix4& BoneToWorld(std::span<const Ref<Transform>> placed, size_t index, Matrix4& unbound) const;
    Matrix4 UnboundToWorld(size_t index) const;
    /// With `space` applied after the world placement, when it is given.
    Bounds PosedBounds(const Matrix4* space) const;
    std::string_view PlainShader() const override { return ShaderNames::kFigure; }

    std::vector<glm::mat3x4> mPose;
};
