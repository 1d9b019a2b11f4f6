#pragma once

#include "engine/render/renderers/MeshRenderer.h"

/// Draws the mesh renderers under its object in few calls, by merging neighbours that look alike. The renderers stay
/// as they are to everyone else; one that is moved, hidden or changed leaves its batch and draws itself again.
class StaticBatch final : public Component {
public:
    /// Batches what is under `root` now, in place of any earlier batches.
    static void Combine(const Ref<SceneObject>& root);

private:
    /// What the members of a batch have in common.
    struct Look {
        Ref<Material> material;
        int32_t layer = 0;
        int32_t lightMapIndex = 0;
        int32_t sortingOrder = 0;
        ShadowMode shadowMode = ShadowMode::Off;
        bool receivesShadows = false;

        bool operator==(const Look&) const = default;
    };

    struct Member {
        Ref<MeshRenderer> renderer;
        Mesh::Piece piece;
        uint32_t placeVersion = 0;
    };

    struct Batch {
        Look look;
        glm::ivec2 cell;
        List<Member> members;
        Ref<MeshRenderer> merged;
    };

    void OnLateFrame() override;
    void OnDispose() override { Dissolve(); }

    static Look LookOf(const MeshRenderer& renderer);
    static bool CanBatch(const MeshRenderer& renderer);
    static bool IsUnchanged(const Member& member, const Look& look);
    void Enrol(const Ref<MeshRenderer>& renderer);
    void Merge(Batch& batch);
    void Dissolve();

    List<Batch> mBatches;
};
