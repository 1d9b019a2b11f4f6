#include "engine/scene/Transform.h"

// The components' pool gives a transform a block of 192 bytes; one byte more, and each would take 256.
static_assert(sizeof(Transform) <= 192);

namespace {

Vector3 Reciprocal(Vector3 scale) {
    const auto of = [](float factor) { return factor == 0 ? 0 : 1 / factor; };
    return {of(scale.x), of(scale.y), of(scale.z)};
}

/// `toParent * ComposeMatrix(position, rotation, scale)`. The last row of every placement is (0, 0, 0, 1), so the
/// products with the zeros of the local placement's last row, which would only add zeros, are left out, and the last
/// row is written as it is. The other terms are summed in the order of the full product, so each result is the same.
Matrix4 PlaceUnder(const Matrix4& toParent, Vector3 position, Quaternion rotation, Vector3 scale) {
    const glm::mat3 axes = glm::mat3_cast(rotation);
    const auto apply = [&](Vector3 local) {
        return toParent[0] * local.x + toParent[1] * local.y + toParent[2] * local.z;
    };
    const auto axis = [&](int32_t index) {
        Vector4 column = apply(axes[index] * scale[index]);
        column.w = 0;
        return column;
    };
    Vector4 origin = apply(position) + toParent[3];
    origin.w = 1;
    return {axis(0), axis(1), axis(2), origin};
}

}  // namespace

void Transform::SetLocal(Vector3 position, Quaternion rotation, Vector3 scale) {
    SetLocalPosition(position);
    SetLocalRotation(rotation);
    SetLocalScale(scale);
}

void Transform::SetPosition(Vector3 position) {
    const Transform* parent = ParentTransform();
    SetLocalPosition(parent ? parent->InverseTransformPoint(position) : position);
}

Quaternion Transform::Rotation() const {
    const Transform* parent = ParentTransform();
    return parent ? parent->Rotation() * mLocalRotation : mLocalRotation;
}

void Transform::SetRotation(Quaternion rotation) {
    const Transform* parent = ParentTransform();
    SetLocalRotation(glm::normalize(parent ? glm::conjugate(parent->Rotation()) * rotation : rotation));
}

Vector3 Transform::WorldScale() const {
    const Transform* parent = ParentTransform();
    return parent ? parent->WorldScale() * mLocalScale : mLocalScale;
}

void Transform::LookAt(Vector3 point) {
    const Vector3 direction = Normalized(point - Position());
    if (direction != Vector3(0)) SetForward(direction);
}

void Transform::RotateAround(Vector3 point, Vector3 axis, float angle) {
    const Quaternion turn = AngleAxis(angle, axis);
    SetPosition(point + turn * (Position() - point));
    SetRotation(turn * Rotation());
}

Matrix4 Transform::WorldToLocal() const {
    const Matrix4 fromParent = ComposeMatrix({}, {}, Reciprocal(mLocalScale)) *
                               glm::mat4_cast(glm::conjugate(mLocalRotation)) *
                               ComposeMatrix(-mLocalPosition, {}, Vector3(1));
    const Transform* parent = ParentTransform();
    return parent ? fromParent * parent->WorldToLocal() : fromParent;
}

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
    const Transform* parent = ParentTransform();
    const Vector3 inParent = parent ? parent->InverseTransformPoint(world) : world;
    return glm::conjugate(mLocalRotation) * (inParent - mLocalPosition) * Reciprocal(mLocalScale);
}

void Transform::SetParent(const Ref<Transform>& parent, Keep keep) {
    Owner()->SetParent(parent ? parent->Owner() : nullptr, keep);
}

void Transform::Invalidate() {
    const uint32_t was = mVersion;
    mVersion |= kStale;
    if ((was & kStale) != 0 || !mOwner) return;
    if ((was & kWatched) != 0) sWatcher(*this);
    if ((was & kChildrenStale) != 0) return;
    // Marked before the walk, so that a child worked out while the watcher hears of it takes the mark away again.
    mVersion |= kChildrenStale;
    // By identity: following the references would test the head of each child and of its transform, on lines that
    // nothing else here reads, one after the other.
    for (const Ref<SceneObject>& child : mOwner->mChildren.Span()) {
        const auto* object = static_cast<const SceneObject*>(child.Identity());
        auto* transform = object ? static_cast<Transform*>(object->mTransform.Identity()) : nullptr;
        if (transform && !transform->IsGone()) transform->Invalidate();
    }
}

void Transform::Recompute() const {
    const Transform* parent = ParentTransform();
    mLocalToWorld = parent ? PlaceUnder(parent->LocalToWorld(), mLocalPosition, mLocalRotation, mLocalScale)
                           : ComposeMatrix(mLocalPosition, mLocalRotation, mLocalScale);
    if (parent && (parent->mVersion & kChildrenStale) != 0) parent->mVersion &= ~kChildrenStale;
    mVersion = (mVersion & (kGone | kWatched | kChildrenStale)) | ((mVersion + kCountStep) & kCount);
}

void Transform::Rebase(const Transform* parent) {
    if (!parent) return SetLocal(Position(), Rotation(), WorldScale());
    SetLocal(parent->InverseTransformPoint(Position()), glm::conjugate(parent->Rotation()) * Rotation(),
             WorldScale() * Reciprocal(parent->WorldScale()));
}
