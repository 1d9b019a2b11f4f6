#include "engine/scene/Transform.h"

namespace {

Vector3 Reciprocal(Vector3 scale) {
    const auto of = [](float factor) { return factor == 0 ? 0 : 1 / factor; };
    return {of(scale.x), of(scale.y), of(scale.z)};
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

Transform* Transform::ParentTransform() const {
    return mOwner && mOwner->mParent ? mOwner->mParent->mTransform.Get() : nullptr;
}

void Transform::Invalidate() {
    if (std::exchange(mStale, true) || !mOwner) return;
    for (const Ref<SceneObject>& child : mOwner->mChildren.Span()) child->mTransform->Invalidate();
}

void Transform::Recompute() const {
    const Matrix4 local = ComposeMatrix(mLocalPosition, mLocalRotation, mLocalScale);
    const Transform* parent = ParentTransform();
    mLocalToWorld = parent ? parent->LocalToWorld() * local : local;
    mStale = false;
    ++mVersion;
}

void Transform::Rebase(const Transform* parent) {
    if (!parent) return SetLocal(Position(), Rotation(), WorldScale());
    SetLocal(parent->InverseTransformPoint(Position()), glm::conjugate(parent->Rotation()) * Rotation(),
             WorldScale() * Reciprocal(parent->WorldScale()));
}
