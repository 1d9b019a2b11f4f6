/*
 * Tracks the renderers that are active, and settles which materials and property blocks each one
 * draws with and which cameras see it. A renderer joins the list in `OnActivate` and leaves
 * through `Withdraw`, which both `OnDeactivate` and the destructor call, so that the list keeps no
 * pointer to a destroyed one. Each remembers its own index in the list, and the two must be
 * changed together. Materials stay shared until `OwnMaterial` puts a private copy in their slot.
 */
#include "engine/render/Renderer.h"

#include "base/Dictionary.h"
#include "base/Immortal.h"
#include "engine/render/Camera.h"
#include "engine/render/StandIn.h"

namespace {

constexpr int32_t kMostSlots = 256;

std::vector<Renderer*>& ActiveRenderers() { return Immortal<std::vector<Renderer*>>(); }

const Ref<Material>& PlainMaterial(std::string_view shaderName) {
    Ref<Material>& material = Immortal<Dictionary<std::string, Ref<Material>>, Renderer>().GetOrAdd(shaderName);
    if (!material) material = Material::Create(shaderName);
    return material;
}

// Index 0 is the block of all slots, so slot 0 is at 1 and slot 3 at 4. A negative slot counts as
// all slots.
size_t BlockIndex(int32_t slot) { return slot < 0 ? 0 : static_cast<size_t>(slot) + 1; }

}  // namespace

Renderer::~Renderer() { Withdraw(); }

void Renderer::SetSharedMaterial(const Ref<Material>& material) {
    if (materials.IsEmpty()) materials.Add(nullptr);
    materials.First() = material;
}

Ref<Material> Renderer::OwnMaterial(int32_t slot) {
    if (materials.IsEmpty()) materials.Add(PlainMaterial(PlainShader()));
    Ref<Material>& material = materials[slot];
    // The mark makes a second call return the same copy instead of cloning again. A slot that
    // holds null stays null.
    if (material && material->mPrivateTo != InstanceId()) {
        material = material->Clone();
        material->mPrivateTo = InstanceId();
    }
    return material;
}

List<Ref<Material>> Renderer::OwnMaterials() {
    for (int32_t slot = 0; slot < std::max(materials.Count(), 1); ++slot) OwnMaterial(slot);
    return materials;
}

std::span<const Ref<Material>> Renderer::DrawnMaterials() const {
    return materials.IsEmpty() ? std::span(&PlainMaterial(PlainShader()), 1) : materials.Span();
}

const PropertyBlock& Renderer::GetPropertyBlock(int32_t slot) const {
    return BlockIndex(slot) < mBlocks.size() ? mBlocks[BlockIndex(slot)] : Immortal<PropertyBlock, Renderer>();
}

void Renderer::SetPropertyBlock(const PropertyBlock& block, int32_t slot) {
    CheckIndex(std::max(slot, 0), kMostSlots);
    if (BlockIndex(slot) < mBlocks.size()) {
        mBlocks[BlockIndex(slot)] = block;
        return;
    }
    // By way of a copy, since `block` may be one of those that the resize moves.
    PropertyBlock copy = block;
    // Setting slot 2 first makes four blocks; the ones before it are left empty.
    mBlocks.resize(BlockIndex(slot) + 1);
    mBlocks.back() = std::move(copy);
}

Bounds Renderer::WorldBoundsAndGeometry(const Camera& camera, const std::function<bool(const Bounds&)>& wanted,
                                        std::optional<Geometry>& geometry) {
    const Bounds bounds = WorldBounds();
    if (wanted(bounds)) geometry = GeometryFor(camera);
    return bounds;
}

bool Renderer::IsVisible() const {
    return IsActiveAndEnabled() && Camera::Shown().Any([this](const Ref<Camera>& camera) { return IsSeenBy(camera); });
}

bool Renderer::IsSeenBy(const Ref<Camera>& camera) const {
    return IsActiveAndEnabled() && camera->SeesLayer(Owner()->Layer()) && camera->View().Touches(WorldBounds());
}

const Mesh* Renderer::Drawable(const Ref<Mesh>& mesh) {
    return !mesh || mesh->IsDrawable() ? mesh.Get() : StandIn::ForMesh().Get();
}

std::span<Renderer* const> Renderer::Active() { return ActiveRenderers(); }

void Renderer::OnActivate() {
    mActiveIndex = static_cast<int32_t>(ActiveRenderers().size());
    ActiveRenderers().push_back(this);
}

void Renderer::OnDeactivate() { Withdraw(); }

void Renderer::Withdraw() {
    if (mActiveIndex < 0) return;
    std::vector<Renderer*>& active = ActiveRenderers();
    // The last renderer moves into the freed place, so its index is put right first. When this one
    // is itself the last, that write changes nothing, and the exchange still leaves it at -1.
    active.back()->mActiveIndex = mActiveIndex;
    active[std::exchange(mActiveIndex, -1)] = active.back();
    active.pop_back();
}
