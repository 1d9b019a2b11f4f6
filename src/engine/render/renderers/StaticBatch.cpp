/*
 * Groups renderers by look and ground square, then merges each group of two or more into one mesh
 * on an object of its own. Combine starts from nothing each time: it dissolves, enrols, drops
 * small groups and merges. After that, each late frame drops the members that no longer match what
 * was noted at enrolment and rebuilds the batches that lost any. The flag mIsBatched on a renderer
 * marks it as drawn by a batch, so whatever takes a member out must clear it.
 */
#include "engine/render/renderers/StaticBatch.h"

#include "base/Numbers.h"

namespace {

/// A batch keeps to one square of the ground, so that most of a map can still be culled.
constexpr float kCellSize = 40;

}  // namespace

void StaticBatch::Combine(const Ref<SceneObject>& root) {
    StaticBatch& self = *root->GetOrAddComponent<StaticBatch>();
    // This comes before the search, as members still flagged from an earlier batch would be passed
    // over below.
    self.Dissolve();
    for (const Ref<MeshRenderer>& renderer : root->GetComponentsInChildren<MeshRenderer>()) {
        // One that another batch has taken, or made, is left to it.
        if (!renderer->mIsBatched && renderer->Owner()->GetComponentInParent<StaticBatch>() == &self &&
            CanBatch(*renderer)) {
            self.Enrol(renderer);
        }
    }
    // Merge is what sets the flag, so a renderer dropped here, before it runs, goes on drawing
    // itself.
    self.mBatches.RemoveAll([](const Batch& batch) { return batch.members.Count() < 2; });
    for (Batch& batch : self.mBatches) self.Merge(batch);
}

StaticBatch::Look StaticBatch::LookOf(const MeshRenderer& renderer) {
    return {renderer.SharedMaterial(), renderer.Owner()->Layer(), renderer.lightMapIndex,
            renderer.sortingOrder,     renderer.shadowMode,       renderer.receivesShadows};
}

bool StaticBatch::CanBatch(const MeshRenderer& renderer) {
    const Ref<Material> material = renderer.SharedMaterial();
    // What can be seen through must be sorted by its own distance.
    return renderer.Enabled() && renderer.mesh && renderer.mesh->IsDrawable() && renderer.mesh->SubMeshCount() == 1 &&
           renderer.materials.Count() == 1 && material && material->Queue() <= DrawQueue::kLastOpaque &&
           renderer.GetPropertyBlock().IsEmpty() && renderer.GetPropertyBlock(0).IsEmpty();
}

bool StaticBatch::IsUnchanged(const Member& member, const Look& look) {
    const Ref<MeshRenderer>& renderer = member.renderer;
    return renderer && renderer->IsActiveAndEnabled() && CanBatch(*renderer) && LookOf(*renderer) == look &&
           renderer->mesh == member.piece.mesh && renderer->lightMapScaleOffset == member.piece.lightMapScaleOffset &&
           renderer->GetTransform()->Version() == member.placeVersion;
}

void StaticBatch::Enrol(const Ref<MeshRenderer>& renderer) {
    const Look look = LookOf(*renderer);
    const Vector3 place = renderer->WorldBounds().center / kCellSize;
    // Rounding down keeps squares even across zero: a centre at x = -10 gives -0.25 and so square
    // -1, while x = 10 gives 0. Height plays no part.
    const glm::ivec2 cell(FloorToInt(place.x), FloorToInt(place.z));
    Batch* batch = mBatches.Find([&](const Batch& each) { return each.cell == cell && each.look == look; });
    if (!batch) batch = &mBatches.Add({.look = look, .cell = cell});

    const Transform& transform = *renderer->GetTransform();
    const Matrix4 placement = GetTransform()->WorldToLocal() * transform.LocalToWorld();
    batch->members.Add({renderer, {renderer->mesh, placement, renderer->lightMapScaleOffset}, transform.Version()});
}

void StaticBatch::Merge(Batch& batch) {
    // A later merge reuses the object and replaces only its mesh.
    if (!batch.merged) {
        const Ref<SceneObject> object = SceneObject::Create("Batch", Owner());
        object->SetLayer(batch.look.layer);
        batch.merged = object->AddComponent<MeshRenderer>();
        batch.merged->SetSharedMaterial(batch.look.material);
        batch.merged->lightMapIndex = batch.look.lightMapIndex;
        batch.merged->sortingOrder = batch.look.sortingOrder;
        batch.merged->shadowMode = batch.look.shadowMode;
        batch.merged->receivesShadows = batch.look.receivesShadows;
    }
    std::vector<Mesh::Piece> pieces;
    for (const Member& member : batch.members) {
        member.renderer->mIsBatched = true;
        pieces.push_back(member.piece);
    }
    batch.merged->mesh = Mesh::Combine(pieces);
}

void StaticBatch::OnLateFrame() {
    for (Batch& batch : mBatches) {
        // A member that leaves is not enrolled again until the next Combine. The minimum of two is
        // not applied here, so a batch may shrink to one member or none.
        const int32_t left = batch.members.RemoveAll([&](const Member& member) {
            if (IsUnchanged(member, batch.look)) return false;
            if (member.renderer) member.renderer->mIsBatched = false;
            return true;
        });
        if (left > 0) Merge(batch);
    }
}

void StaticBatch::Dissolve() {
    // The list is emptied first, so a second call finds nothing to do.
    for (const Batch& batch : std::exchange(mBatches, {})) {
        for (const Member& member : batch.members)
            if (member.renderer) member.renderer->mIsBatched = false;
        if (batch.merged) DestroyNow(batch.merged->Owner());
    }
}
