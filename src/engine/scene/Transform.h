#pragma once

#include "base/Math.h"
#include "engine/scene/Component.h"

/// Where a scene object stands. The hierarchy itself is the object's: see `SceneObject::SetParent` and `Children`.
class Transform final : public Component {
public:
    Vector3 LocalPosition() const { return mLocalPosition; }
    void SetLocalPosition(Vector3 position) { Change(mLocalPosition, position); }
    Quaternion LocalRotation() const { return mLocalRotation; }
    void SetLocalRotation(Quaternion rotation) { Change(mLocalRotation, rotation); }
    Vector3 LocalEulerAngles() const { return ToEuler(mLocalRotation); }
    void SetLocalEulerAngles(Vector3 angles) { SetLocalRotation(FromEuler(angles)); }
    Vector3 LocalScale() const { return mLocalScale; }
    void SetLocalScale(Vector3 scale) { Change(mLocalScale, scale); }
    /// All three at once.
    void SetLocal(Vector3 position, Quaternion rotation, Vector3 scale);
    void ResetLocal() { SetLocal({}, {}, Vector3(1)); }

    Vector3 Position() const { return Vector3(LocalToWorld()[3]); }
    void SetPosition(Vector3 position);
    Quaternion Rotation() const;
    void SetRotation(Quaternion rotation);
    Vector3 EulerAngles() const { return ToEuler(Rotation()); }
    void SetEulerAngles(Vector3 angles) { SetRotation(FromEuler(angles)); }
    /// The product of the scales above it: exact unless a rotated child lies under an uneven scale.
    Vector3 WorldScale() const;

    Vector3 Right() const { return Rotation() * kRight; }
    Vector3 Up() const { return Rotation() * kUp; }
    Vector3 Forward() const { return Rotation() * kForward; }
    void SetForward(Vector3 direction) { SetRotation(LookRotation(direction)); }
    /// Keeps its rotation when it stands on the point.
    void LookAt(Vector3 point);
    /// About its own axes.
    void Rotate(Vector3 angles) { SetLocalRotation(glm::normalize(mLocalRotation * FromEuler(angles))); }
    void RotateAround(Vector3 point, Vector3 axis, float angle);

    NOT_REFLECTED const Matrix4& LocalToWorld() const {
        if (mVersion & kStale) Recompute();
        return mLocalToWorld;
    }
    /// An axis that is scaled to nothing maps to 0.
    NOT_REFLECTED Matrix4 WorldToLocal() const;
    Vector3 TransformPoint(Vector3 local) const { return ::TransformPoint(LocalToWorld(), local); }
    Vector3 InverseTransformPoint(Vector3 world) const;
    Vector3 TransformDirection(Vector3 local) const { return Rotation() * local; }
    Vector3 InverseTransformDirection(Vector3 world) const { return glm::conjugate(Rotation()) * world; }

    /// Asks the memory, without waiting, for what a pose writes.
    NOT_REFLECTED void Prefetch() const { __builtin_prefetch(&mLocalPosition, 1); }

    /// Changes whenever the world placement may have: for caches of what depends on it. Never 0, which a cache can
    /// take for a placement that it has not seen.
    uint32_t Version() const { return LocalToWorld(), mVersion & ~(kWatched | kChildrenStale); }

    /// Whether its object has been destroyed. The same as testing a reference to it, but read from the line that a
    /// pose writes, where the reference's test reads another: for a walk over many transforms.
    NOT_REFLECTED bool IsGone() const { return (mVersion & kGone) != 0; }

    /// Hears of a watched transform whose world placement, once read, is about to change, by its own hand or an
    /// ancestor's; it hears nothing more until the placement has been read again. For an index of where things are.
    using Watcher = void (*)(Transform& transform);
    /// There is one for the whole process.
    NOT_REFLECTED static void SetWatcher(Watcher watcher) { sWatcher = watcher; }
    NOT_REFLECTED void SetWatched(bool watched) { mVersion = watched ? mVersion | kWatched : mVersion & ~kWatched; }

    Ref<Transform> Parent() const { return ParentTransform(); }
    void SetParent(const Ref<Transform>& parent, Keep keep = Keep::World);

private:
    friend class SceneObject;
    friend class TransformCount;

    /// The mark, in `mVersion`, of a world placement that must be worked out again; and then so must its descendants'.
    static constexpr uint32_t kStale = 1u << 31;
    /// The mark of a transform whose object has been destroyed. The count is kept in the bits below the four marks.
    static constexpr uint32_t kGone = 1u << 30;
    /// The mark of one that the watcher hears of.
    static constexpr uint32_t kWatched = 1u << 29;
    /// The mark of one whose children have all been marked stale since any of them was last worked out, so that marking
    /// it again need not go down to them: an actor is moved and turned in one frame, and its children are then read
    /// from memory only once. A child that works out its placement takes the mark away from its parent.
    static constexpr uint32_t kChildrenStale = 1u << 28;
    static constexpr uint32_t kCount = kChildrenStale - 1;
    /// The count goes up by 2 from 1, keeping its lowest bit, so that it never reads 0 when it wraps: caches take 0
    /// for a placement that they have not seen.
    static constexpr uint32_t kCountStep = 2;

    static inline Watcher sWatcher = nullptr;

    template <class T>
    void Change(T& field, T value) {
        if (field == value) return;
        field = value;
        Invalidate();
    }

    Transform* ParentTransform() const { return mParent; }
    void Invalidate();
    void Recompute() const;
    void MarkGone() { mVersion |= kGone; }
    /// Takes the local values that give the present world placement under `parent`.
    void Rebase(const Transform* parent);

    // What a pose writes, the mark that the write tests and the parent that the placement is then worked out under
    // share a cache line. The parent is that of the object's parent, which the object keeps up to date.
    Vector3 mLocalPosition;
    Quaternion mLocalRotation;
    Vector3 mLocalScale{1};
    mutable uint32_t mVersion = kStale | 1;  // counted in the bits of `kCount`
    Transform* mParent = nullptr;
    mutable Matrix4 mLocalToWorld;
};
