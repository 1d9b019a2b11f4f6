#include "engine/render/renderers/SkinnedRenderer.h"

#include "base/Numbers.h"

Matrix4 SkinnedRenderer::BoneToWorld(size_t index) const {
    const Transform* bone = index < bones.size() ? bones.Span()[index].Get() : nullptr;
    return bone ? bone->LocalToWorld() : GetTransform()->LocalToWorld() * glm::inverse(mesh->Data().bindPoses[index]);
}

Bounds SkinnedRenderer::PosedBounds(const Matrix4* space) const {
    const auto place = [&](const Bounds& box, const Matrix4& toWorld) {
        return box.Transformed(space ? *space * toWorld : toWorld);
    };
    const Mesh* shown = Drawable(mesh);
    if (!shown || !shown->IsSkinned()) {
        return place(shown ? shown->GetBounds() : Bounds(), GetTransform()->LocalToWorld());
    }

    Vector3 low(std::numeric_limits<float>::max());
    Vector3 high = -low;
    const std::span<const std::optional<Bounds>> boxes = shown->BoneBounds();
    for (size_t index = 0; index < boxes.size(); ++index) {
        if (!boxes[index]) continue;
        const Bounds posed = place(*boxes[index], BoneToWorld(index));
        low = glm::min(low, posed.Min());
        high = glm::max(high, posed.Max());
    }
    return low.x <= high.x ? Bounds::FromCorners(low, high) : place({}, GetTransform()->LocalToWorld());
}

Bounds SkinnedRenderer::WorldBounds() const { return PosedBounds(nullptr); }

Bounds SkinnedRenderer::LocalBounds() const {
    const Matrix4 toLocal = GetTransform()->WorldToLocal();
    return PosedBounds(&toLocal);
}

Renderer::Geometry SkinnedRenderer::GeometryFor(const Camera&) {
    Geometry geometry{Drawable(mesh), GetTransform()->LocalToWorld()};
    if (!geometry.mesh || !geometry.mesh->IsSkinned()) return geometry;

    const std::vector<Matrix4>& bindPoses = mesh->Data().bindPoses;
    const std::span<const std::optional<Bounds>> moved = mesh->BoneBounds();
    mPose.resize(bindPoses.size());
    for (size_t index = 0; index < mPose.size(); ++index) {
        // A part uses few of its skeleton's bones; the first also tells whether the figure is mirrored.
        if (index > 0 && !moved[index]) continue;
        mPose[index] = glm::mat3x4(glm::transpose(BoneToWorld(index) * bindPoses[index]));
    }
    geometry.bones = mPose;
    if (quality != SkinQuality::Auto) geometry.bonesPerVertex = Underlying(quality);
    return geometry;
}
