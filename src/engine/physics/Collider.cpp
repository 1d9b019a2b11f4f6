/*
 * Keeps the list of active colliders in step with the index that queries search, and turns each
 * kind into world bounds and a Bullet shape. A changed field reaches `Reshape`, which tells the
 * index that its stored bounds may be stale. Boxes and capsules are built anew for each
 * `UseShape`, while a mesh keeps its triangle tree between calls.
 */
#include "engine/physics/Collider.h"

#include "base/Immortal.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/ColliderIndex.h"
#include "engine/render/renderers/MeshRenderer.h"

namespace {

List<Ref<Collider>>& ActiveColliders() { return Immortal<List<Ref<Collider>>>(); }

}  // namespace

const List<Ref<Collider>>& Collider::Active() { return ActiveColliders(); }

void Collider::OnActivate() {
    ActiveColliders().Add(this);
    ColliderIndex::Instance().Add(*this);
}

void Collider::OnDeactivate() {
    ActiveColliders().Remove(this);
    ColliderIndex::Instance().Remove(*this);
}

void Collider::Reshape() {
    // Counted even outside the index, because `ColliderGrid` compares the count to tell whether
    // its stored bounds still hold.
    ++mReshapes;
    if (mIndexed) ColliderIndex::Instance().Reshape(*this);
}

Bounds BoxCollider::WorldBounds() const { return Bounds{center, size}.Transformed(GetTransform()->LocalToWorld()); }

void BoxCollider::UseShape(const ShapeUser& use) const {
    SharpBoxShape box(size * GetTransform()->WorldScale() * 0.5f);
    use(box, GetTransform()->TransformPoint(center));
}

float CapsuleCollider::WorldRadius() const {
    const Vector3 scale = glm::abs(GetTransform()->WorldScale());
    // The ends stay round, so the larger sideways scale wins: radius 0.5 at scale (1, 3, 2) gives
    // 1.
    return std::abs(radius) * std::max(scale.x, scale.z);
}

float CapsuleCollider::WorldShaft() const {
    // At scale 1, height 2 and radius 0.5 leave a shaft of 1; height 0.8 would give -0.2, which is
    // cut to 0.
    return std::max(0.0f, std::abs(height * GetTransform()->WorldScale().y) - 2 * WorldRadius());
}

Bounds CapsuleCollider::WorldBounds() const {
    return {GetTransform()->TransformPoint(center), glm::abs(GetTransform()->Up()) * WorldShaft() + 2 * WorldRadius()};
}

void CapsuleCollider::UseShape(const ShapeUser& use) const {
    btCapsuleShape capsule(WorldRadius(), WorldShaft());
    use(capsule, GetTransform()->TransformPoint(center));
}

CapsuleCollider::Shaft CapsuleCollider::WorldShape() const {
    const Transform& placement = *GetTransform();
    const Vector3 middle = placement.TransformPoint(center);
    const Vector3 half = placement.Up() * (WorldShaft() / 2);
    return {middle - half, middle + half, WorldRadius()};
}

/// Built at the first query that comes near, and again when the mesh or the scale is another.
struct MeshCollider::Tree {
    Tree(Ref<Mesh> source, Vector3 sourceScale) : mesh(std::move(source)), scale(sourceScale) {
        const auto corner = [&](uint32_t index) { return ToBullet(mesh->Data().positions[index] * scale); };
        // An odd number of negative scales turns the triangles inside out. Swapping the last two
        // corners restores their fronts, which matters because rays skip back faces.
        const int mirrored = scale.x * scale.y * scale.z < 0;
        for (const std::vector<uint32_t>& indices : mesh->Data().subMeshes)
            for (size_t at = 0; at + 2 < indices.size(); at += 3)
                triangles.addTriangle(corner(indices[at]), corner(indices[at + 1 + mirrored]),
                                      corner(indices[at + 2 - mirrored]));
        // The shape keeps a pointer to `triangles`, so they must be filled first and live as long
        // as it does.
        shape.emplace(&triangles, true);
    }

    Ref<Mesh> mesh;
    Vector3 scale;
    btTriangleMesh triangles;
    std::optional<btBvhTriangleMeshShape> shape;
};

Ref<Mesh> MeshCollider::EffectiveMesh() const {
    const Ref<MeshRenderer> renderer = mesh ? nullptr : GetComponent<MeshRenderer>();
    const Ref<Mesh> chosen = renderer ? renderer->mesh : mesh;
    return chosen && chosen->IsDrawable() && chosen->TriangleCount() > 0 ? chosen : nullptr;
}

Bounds MeshCollider::WorldBounds() const {
    const Ref<Mesh> source = EffectiveMesh();
    return (source ? source->GetBounds() : Bounds()).Transformed(GetTransform()->LocalToWorld());
}

void MeshCollider::UseShape(const ShapeUser& use) const {
    const Ref<Mesh> source = EffectiveMesh();
    if (!source) return;
    const Vector3 scale = GetTransform()->WorldScale();
    // Only the scale is baked into the corners, so moving or turning the object reuses the tree.
    if (!mTree || mTree->mesh != source || mTree->scale != scale) mTree = std::make_shared<Tree>(source, scale);
    use(*mTree->shape, GetTransform()->Position());
}
