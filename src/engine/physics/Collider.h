#pragma once

#include <functional>
#include <memory>

#include "base/Math.h"
#include "engine/scene/Component.h"

class Mesh;
class btCollisionShape;
struct btDbvtNode;

/// A shape that `Physics` queries can meet while it is active, on its object's layer. It follows its transform and its
/// shape at once.
class Collider : public Component {
public:
    using ShapeUser = std::function<void(btCollisionShape& shape, Vector3 origin)>;

    bool isTrigger = false;

    /// Around it, in the world.
    virtual Bounds WorldBounds() const = 0;

    /// Lends `use` the shape at the object's scale, and the world position that it is turned about.
    NOT_REFLECTED virtual void UseShape(const ShapeUser& use) const = 0;
    /// In the order in which they became active.
    NOT_REFLECTED static const List<Ref<Collider>>& Active();

protected:
    /// Sets a field of its shape.
    template <class T>
    void Change(T& field, T value) {
        if (field == value) return;
        field = value;
        Reshape();
    }

private:
    friend class ColliderIndex;
    friend class ColliderGrid;

    /// Whether the index can hold it by its bounds: they change only with its transform and through its setters.
    virtual bool CanBePlaced() const { return true; }
    void Reshape();

    void OnActivate() override;
    void OnDeactivate() override;

    // The index's view of it.
    uint64_t mActivation = 0;
    btDbvtNode* mLeaf = nullptr;
    Transform* mPlacement = nullptr;
    /// The next active one on the same object.
    Collider* mNextOnObject = nullptr;
    Bounds mIndexedBounds;
    bool mIndexed = false;
    bool mUnsettled = false;
    /// Counts the changes of its shape, for those who keep its bounds.
    uint32_t mReshapes = 0;
};

class BoxCollider final : public Collider {
public:
    Vector3 Center() const { return center; }
    void SetCenter(Vector3 value) { Change(center, value); }
    Vector3 Size() const { return size; }
    void SetSize(Vector3 value) { Change(size, value); }

    Bounds WorldBounds() const override;
    NOT_REFLECTED void UseShape(const ShapeUser& use) const override;

private:
    REFLECTED Vector3 center;
    REFLECTED Vector3 size{1};
};

/// Upright in its object. With a height of twice its radius, or less, it is a sphere.
class CapsuleCollider final : public Collider {
public:
    Vector3 Center() const { return center; }
    void SetCenter(Vector3 value) { Change(center, value); }
    float Radius() const { return radius; }
    void SetRadius(float value) { Change(radius, value); }
    /// From tip to tip.
    float Height() const { return height; }
    void SetHeight(float value) { Change(height, value); }

    /// The centres of its ends and its radius, in the world.
    struct Shaft {
        Vector3 from;
        Vector3 to;
        float radius;
    };

    Bounds WorldBounds() const override;
    NOT_REFLECTED void UseShape(const ShapeUser& use) const override;
    NOT_REFLECTED Shaft WorldShape() const;

private:
    float WorldRadius() const;
    /// Between the centres of its ends.
    float WorldShaft() const;

    REFLECTED Vector3 center;
    REFLECTED float radius = 0.5f;
    REFLECTED float height = 2;
};

/// A surface, with no inside. A ray meets only the front of a triangle.
class MeshCollider final : public Collider {
public:
    /// With none, it is what the object's renderer draws.
    /// Edits to a mesh that has been queried are not seen.
    Ref<Mesh> mesh;

    /// Empty unless it has sound triangles.
    Ref<Mesh> EffectiveMesh() const;
    Bounds WorldBounds() const override;
    NOT_REFLECTED void UseShape(const ShapeUser& use) const override;

private:
    struct Tree;

    bool CanBePlaced() const override { return false; }

    mutable std::shared_ptr<Tree> mTree;
};
