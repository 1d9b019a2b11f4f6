#pragma once

#include <functional>

#include "engine/render/Mesh.h"
#include "engine/render/shaders/Material.h"
#include "engine/scene/Transform.h"

class Camera;

enum class ShadowMode : int32_t { Off, On, TwoSided, ShadowsOnly };

/// Has its object drawn by the cameras that see its layer, while it is active and enabled.
/// Solid things come first, then the sky, then the rest; within each, by sorting order, queue and distance. Solid
/// things that come out the same in any order may come before the others of their kind while they stand still.
class Renderer : public Component {
public:
    /// In place of a material slot: all of them.
    static constexpr int32_t kAllSlots = -1;

    /// One for each sub-mesh; any more draw the last sub-mesh again. They are shared with whoever else has them.
    /// With none, the renderer draws with a plain material of its kind.
    List<Ref<Material>> materials;
    int32_t sortingOrder = 0;
    ShadowMode shadowMode = ShadowMode::Off;
    bool receivesShadows = true;

    ~Renderer() override;

    /// The first of `materials`.
    Ref<Material> SharedMaterial() const { return materials.IsEmpty() ? nullptr : materials.First(); }
    void SetSharedMaterial(const Ref<Material>& material);
    /// The material of a slot, replaced on first use by a copy that only this renderer has.
    Ref<Material> OwnMaterial(int32_t slot = 0);
    List<Ref<Material>> OwnMaterials();

    /// Values that win over the materials'; those of a slot win over those of all slots. An empty block removes them.
    const PropertyBlock& GetPropertyBlock(int32_t slot = kAllSlots) const;
    void SetPropertyBlock(const PropertyBlock& block, int32_t slot = kAllSlots);

    virtual Bounds WorldBounds() const = 0;
    /// Whether a camera whose picture shows has it in view now, drawn or not.
    bool IsVisible() const;
    bool IsSeenBy(const Ref<Camera>& camera) const;

    /// What it shows to one camera; the mesh is null when that is nothing.
    struct Geometry {
        const Mesh* mesh = nullptr;
        Matrix4 toWorld;
        /// For a skinned mesh, in place of `toWorld`: the top three rows of each bone's matrix.
        std::span<const glm::mat3x4> bones{};
        int32_t bonesPerVertex = 4;
        /// Shown in place of the material's main texture.
        Texture* texture = nullptr;
        /// Properties that come with the geometry, such as its light map. They win over the material's.
        const PropertyBlock* values = nullptr;
    };
    NOT_REFLECTED virtual Geometry GeometryFor(const Camera& camera) = 0;
    /// `WorldBounds`, and then `GeometryFor(camera)` into `geometry` when `wanted` says so of those bounds: one call,
    /// for renderers that work both out from the same things. `wanted` must leave the scene as it is.
    NOT_REFLECTED virtual Bounds WorldBoundsAndGeometry(const Camera& camera,
                                                        const std::function<bool(const Bounds&)>& wanted,
                                                        std::optional<Geometry>& geometry);
    /// The materials that it draws with: `materials`, or the plain one.
    NOT_REFLECTED std::span<const Ref<Material>> DrawnMaterials() const;

    /// All that are active and enabled, in no order. The view lasts until one comes or goes.
    NOT_REFLECTED static std::span<Renderer* const> Active();

protected:
    void OnActivate() override;
    void OnDeactivate() override;
    virtual std::string_view PlainShader() const { return ShaderNames::kLit; }
    /// The mesh, or null without one, or a stand-in when it is unfit to draw.
    static const Mesh* Drawable(const Ref<Mesh>& mesh);

private:
    void Withdraw();

    std::vector<PropertyBlock> mBlocks;  // that of all slots, then one for each slot
    int32_t mActiveIndex = -1;
};
