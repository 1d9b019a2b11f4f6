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

/// How many bones ahead a walk asks the memory for the next.
constexpr size_t kBonesAhead = 2;

/// The first three rows of `toWorld * bindPose`, as a bone list holds them: each is a row of `toWorld` applied to the
/// rows of the bind pose, which are the columns of `by`.
glm::mat3x4 PoseRows(const Matrix4& toWorld, const Matrix4& by) {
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

void SkinnedRenderer::FollowPose(const Mesh& shown, PaletteRows::Row* pose, bool bounded) const {
    const uint32_t ownVersion = GetTransform()->Version();
    bool moved = std::exchange(mPosedOwnVersion, ownVersion) != ownVersion;
    if (mPosedMesh.Identity() != &shown) {
        mPosedMesh = const_cast<Mesh*>(&shown);
        moved = true;
    }
    moved |= std::exchange(mPosedMeshVersion, shown.Version()) != shown.Version();

    const std::span<const Mesh::PosingBone> posing = shown.PosingBones();
    if (mPlacedBy.size() != posing.size()) {
        mPlacedBy.assign(posing.size(), {});
        moved = true;
    }
    if (pose) pose->Resize(shown.Data().bindPoses.size());
    glm::mat3x4* const rows = pose ? pose->Bones().data() : nullptr;
    const std::span<const Ref<Transform>> placed = bones.Span();
    // A destroyed bone is told by the mark on the line that the walk reads anyway; the reference's own test would read
    // the head of the object, which nothing else here needs.
    const auto boneOf = [&](const Mesh::PosingBone& posingBone) -> Transform* {
        auto* bone =
            posingBone.index < placed.size() ? static_cast<Transform*>(placed[posingBone.index].Identity()) : nullptr;
        return bone && !bone->IsGone() ? bone : nullptr;
    };
    Matrix4 unbound;
    const auto toWorldOf = [&](const Transform* bone, uint32_t index) -> const Matrix4& {
        return bone ? bone->LocalToWorld() : unbound = UnboundToWorld(index);
    };
    Vector4 low(std::numeric_limits<float>::max());
    Vector4 high = -low;
    const auto widen = [&](const Mesh::PosingBone& posingBone, const Matrix4& toWorld) {
        if (posingBone.box) Widen(*posingBone.box, toWorld, low, high);
    };
    // What is asked for and is not of what is noted is worked out in this walk: from the first bone when that is
    // known at the start, else from the first that has moved on. The rows of the bones before it are still right, but
    // the bounds take them in too.
    bool poses = pose && (moved || !mHasPose);
    bool widens = bounded && (moved || !mHasBounds);
    for (size_t at = 0; at < posing.size(); ++at) {
        const Mesh::PosingBone& posingBone = posing[at];
        // The bones of a crowd lie far apart in memory, and a frame's first walk finds them out of the cache.
        if (at + kBonesAhead < posing.size() && posing[at + kBonesAhead].index < placed.size()) {
            if (const Object* ahead = placed[posing[at + kBonesAhead].index].Identity()) {
                static_cast<const Transform*>(ahead)->Prefetch();
            }
        }
        Transform* const bone = boneOf(posingBone);
        PlacedBy& by = mPlacedBy[at];
        bool changed = by.bone.Identity() != bone;
        if (changed) by.bone = bone;
        const uint32_t version = bone ? bone->Version() : 0;
        changed |= std::exchange(by.version, version) != version;
        if (changed && !moved) {
            moved = true;
            poses = pose != nullptr;
            if (bounded && !widens) {
                for (size_t before = 0; before < at; ++before) {
                    widen(posing[before], toWorldOf(boneOf(posing[before]), posing[before].index));
                }
                widens = true;
            }
        }
        if (!poses && !widens) continue;
        const Matrix4& toWorld = toWorldOf(bone, posingBone.index);
        if (widens) widen(posingBone, toWorld);
        if (poses) rows[posingBone.index] = PoseRows(toWorld, posingBone.bindPoseRows);
    }
    // Each result left is of what was just noted.
    if (moved) mHasPose = mHasBounds = false;
    if (pose) mHasPose = true;
    if (widens) {
        mBounds = low.x <= high.x ? Bounds::FromCorners(Vector3(low), Vector3(high))
                                  : Bounds().Transformed(GetTransform()->LocalToWorld());
        mHasBounds = true;
    }
}

Bounds SkinnedRenderer::WorldBounds() const {
    const Mesh* shown = Drawable(mesh);
    if (!shown || !shown->IsSkinned()) return PosedBounds(nullptr);
    FollowPose(*shown, nullptr, true);
    return mBounds;
}

Bounds SkinnedRenderer::WorldBoundsAndGeometry(const Camera& camera, const std::function<bool(const Bounds&)>& wanted,
                                               std::optional<Geometry>& geometry) {
    const Mesh* shown = Drawable(mesh);
    if (!shown || !shown->IsSkinned()) return Renderer::WorldBoundsAndGeometry(camera, wanted, geometry);
    // A figure that was drawn in the last frame is most likely drawn in this one too, so its pose is worked out in the
    // walk for its bounds; nothing can move between the two.
    FollowPose(*shown, mWasDrawn ? &mPose : nullptr, true);
    mWasDrawn = wanted(mBounds);
    if (mWasDrawn) {
        if (!mHasPose) FollowPose(*shown, &mPose);
        PoseGeometry(*shown, geometry.emplace());
    }
    return mBounds;
}

Bounds SkinnedRenderer::LocalBounds() const {
    const Matrix4 toLocal = GetTransform()->WorldToLocal();
    return PosedBounds(&toLocal);
}

Renderer::Geometry SkinnedRenderer::GeometryFor(const Camera&) {
    const Mesh* shown = Drawable(mesh);
    if (!shown || !shown->IsSkinned()) return {shown, GetTransform()->LocalToWorld()};
    FollowPose(*shown, &mPose);
    Geometry geometry;
    PoseGeometry(*shown, geometry);
    return geometry;
}

void SkinnedRenderer::PoseGeometry(const Mesh& shown, Geometry& geometry) const {
    geometry.mesh = &shown;
    geometry.toWorld = GetTransform()->LocalToWorld();
    geometry.bones = mPose.Bones();
    if (quality != SkinQuality::Auto) geometry.bonesPerVertex = Underlying(quality);
}
