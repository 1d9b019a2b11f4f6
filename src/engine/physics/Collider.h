#pragma once

#include <functional>
#include <memory>

#include "base/Math.h"
#include "engine/scene/Component.h"

class Mesh;
class btCollisionShape;

/// A shape that `Physics` queries can meet while it is active, on its object's layer. It follows its transform at once.
class Collider : public Component {
public:
    using ShapeUser = std::function<void(btCollisionShape& shape, Vector3 origin)>;

    bool isTrigger = false;

    /// Around it, in the world.
    virtual Bounds WorldBounds() const = 0;

    /// Lends `use` the shape at the object's scale, and the world position that it is turned about.
    NOT_REFLECTED virtual void UseShape(const ShapeUser& use) const = 0;
    NOT_REFLECTED static const List<Ref<Collider>>& Active();

private:
    void OnActivate() override;
    void OnDeactivate() override;
};

class BoxCollider final : public Collider {
public:
    Vector3 center;
    Vector3 size{1};

    Bounds WorldBounds() const override;
    NOT_REFLECTED void UseShape(const ShapeUser& use) const override;
};

/// Upright in its object. With a height of twice its radius, or less, it is a sphere.
class CapsuleCollider final : public Collider {
public:
    Vector3 center;
    float radius = 0.5f;
    /// From tip to tip.
    float height = 2;

    Bounds WorldBounds() const override;
    NOT_REFLECTED void UseShape(const ShapeUser& use) const override;

private:
    float WorldRadius() const;
    /// Between the centres of its ends.
    float WorldShaft() const;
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

    mutable std::shared_ptr<Tree> mTree;
};
