#include "engine/render/renderers/SkinnedRenderer.h"

#include "base/Numbers.h"

namespace {

// These run for every bone of every figure in each frame, so they work on whole columns, and in the order of the
// operations that they stand for, which keeps each result to the bit.

/// Widens `low` and `high` to take in `box` placed by `matrix`, as `Bounds::Transformed` places it.
void Widen(const Bounds& box, const Matrix4& matrix, Vector4& low, Vector4& high) {
    const Vector4 center =
        (matrix[0] * box.center.x + matrix[1] * box.center.y) + (matrix[2] * box.center.z + matrix[3]);
    const Vector4 spread =
        glm::abs(matrix[0] * box.size.x) + glm::abs(matrix[1] * box.size.y) + glm::abs(matrix[2] * box.size.z);
    const Vector4 half = spread * 0.5f;
    low = glm::min(low, center - half);
    high = glm::max(high, center + half);
}

/// The first three rows of `toWorld * bindPose`, as a bone list holds them: each is a row of `toWorld` applied to the
/// rows of the bind pose.
glm::mat3x4 PoseRows(const Matrix4& toWorld, const Matrix4& bindPose) {
    const Matrix4 by = glm::transpose(bindPose);
    glm::mat3x4 rows;
    for (int row = 0; row < 3; ++row)
        rows[row] =
            by[0] * toWorld[0][row] + by[1] * toWorld[1][row] + by[2] * toWorld[2][row] + by[3] * toWorld[3][row];
    return rows;
}

}  // namespace

Matrix4 SkinnedRenderer::UnboundToWorld(size_t index) const {
    return GetTransform()->LocalToWorld() * glm::inverse(mesh->Data().bindPoses[index]);
}

const Matrix4& SkinnedRenderer::BoneToWorld(std::span<const Ref<Transform>> placed, size_t index,
                                            Matrix4& unbound) const {
    const Transform* bone = index < placed.size() ? placed[index].Get() : nullptr;
    return bone ? bone->LocalToWorld() : unbound = UnboundToWorld(index);
}

Bounds SkinnedRenderer::PosedBounds(const Matrix4* space) const {
    const auto place = [&](const Bounds& box, const Matrix4& toWorld) {
        return box.Transformed(space ? *space * toWorld : toWorld);
    };
    const Mesh* shown = Drawable(mesh);
    if (!shown || !shown->IsSkinned()) {
        return place(shown ? shown->GetBounds() : Bounds(), GetTransform()->LocalToWorld());
    }

    Vector4 low(std::numeric_limits<float>::max());
    Vector4 high = -low;
    const std::span<const std::optional<Bounds>> boxes = shown->BoneBounds();
    const std::span<const Ref<Transform>> placed = bones.Span();
    Matrix4 unbound;
    for (size_t index = 0; index < boxes.size(); ++index) {
        if (!boxes[index]) continue;
        const Matrix4& toWorld = BoneToWorld(placed, index, unbound);
        if (space)
            Widen(*boxes[index], *space * toWorld, low, high);
        else
            Widen(*boxes[index], toWorld, low, high);
    }
    return low.x <= high.x ? Bounds::FromCorners(Vector3(low), Vector3(high))
                           : place({}, GetTransform()->LocalToWorld());
}

void SkinnedRenderer::FollowPose(const Mesh& shown, std::vector<glm::mat3x4>* pose) const {
    const uint32_t ownVersion = GetTransform()->Version();
    bool moved = std::exchange(mPosedOwnVersion, ownVersion) != ownVersion;
    if (mPosedMesh.Identity() != &shown) {
        mPosedMesh = const_cast<Mesh*>(&shown);
        moved = true;
    }
    moved |= std::exchange(mPosedMeshVersion, shown.Version()) != shown.Version();

    // The bones that either result reads: the first, and each that moves any vertex.
    const std::span<const std::optional<Bounds>> boxes = shown.BoneBounds();
    const std::vector<Matrix4>& bindPoses = shown.Data().bindPoses;
    const size_t count = std::max(bindPoses.size(), boxes.size());
    if (mPlacedBy.size() != count) {
        mPlacedBy.assign(count, {});
        moved = true;
    }
    if (pose) pose->resize(bindPoses.size());
    const std::span<const Ref<Transform>> placed = bones.Span();
    Matrix4 unbound;
    for (size_t index = 0; index < count; ++index) {
        // A part uses few of its skeleton's bones; the first also tells whether the figure is mirrored.
        if (index > 0 && (index >= boxes.size() || !boxes[index])) continue;
        Transform* const bone = index < placed.size() ? placed[index].Get() : nullptr;
        PlacedBy& by = mPlacedBy[index];
        if (by.bone.Identity() != bone) {
            by.bone = bone;
            moved = true;
        }
        const uint32_t version = bone ? bone->Version() : 0;
        moved |= std::exchange(by.version, version) != version;
        if (pose && index < bindPoses.size()) {
            (*pose)[index] = PoseRows(bone ? bone->LocalToWorld() : unbound = UnboundToWorld(index), bindPoses[index]);
        }
    }
    // A pose worked out here is of what was just noted, whatever the bounds were of.
    if (moved) mHasPose = mHasBounds = false;
    if (pose) mHasPose = true;
}

Bounds SkinnedRenderer::WorldBounds() const {
    const Mesh* shown = Drawable(mesh);
    if (!shown || !shown->IsSkinned()) return PosedBounds(nullptr);
    FollowPose(*shown);
    if (!mHasBounds) {
        mBounds = PosedBounds(nullptr);
        mHasBounds = true;
    }
    return mBounds;
}

Bounds SkinnedRenderer::LocalBounds() const {
    const Matrix4 toLocal = GetTransform()->WorldToLocal();
    return PosedBounds(&toLocal);
}

Renderer::Geometry SkinnedRenderer::GeometryFor(const Camera&) {
    Geometry geometry{Drawable(mesh), GetTransform()->LocalToWorld()};
    if (!geometry.mesh || !geometry.mesh->IsSkinned()) return geometry;

    FollowPose(*geometry.mesh, mHasPose ? nullptr : &mPose);
    if (!mHasPose) FollowPose(*geometry.mesh, &mPose);
    geometry.bones = mPose;
    if (quality != SkinQuality::Auto) geometry.bonesPerVertex = Underlying(quality);
    return geometry;
}
