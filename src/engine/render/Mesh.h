#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/render/Texture.h"

/// The bones that move one vertex, as places in the mesh's `bindPoses`, heaviest first.
struct BoneWeights {
    glm::u8vec4 bones{0};
    Vector4 weights{1, 0, 0, 0};
};

/// Each vertex list is either empty or as long as `positions`.
/// The front of a triangle is the side that cross(b - a, c - a) points to: seen from there it runs clockwise.
struct MeshData {
    /// A unit square, clockwise from its lower left corner.
    NOT_REFLECTED static constexpr Vector2 kQuadCorners[] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};

    std::vector<Vector3> positions;
    std::vector<Vector3> normals;
    std::vector<Pixel> colors;  ///< white when empty
    std::vector<Vector2> uvs;
    std::vector<Vector4> tangents;
    std::vector<BoneWeights> boneWeights;
    /// For each bone, from the mesh's space to the bone's.
    std::vector<Matrix4> bindPoses;
    /// The triangles of each material, three vertex numbers to a triangle.
    std::vector<std::vector<uint32_t>> subMeshes;
    /// Where each vertex lies in its renderer's part of a light map; `uvs` when empty.
    std::vector<Vector2> lightMapUvs;

    /// Leaves one empty sub-mesh, and keeps the memory.
    void Clear();
    /// Two triangles in the last sub-mesh over the last four vertices, which run clockwise.
    void CloseQuad();
    /// What makes it unfit to draw, if anything.
    std::optional<std::string> Fault() const;
};

/// Triangles for renderers and colliders.
class Mesh final : public Asset {
public:
    struct Piece {
        Ref<Mesh> mesh;
        Matrix4 placement;
        Vector4 lightMapScaleOffset{1, 1, 0, 0};
    };
    /// A bone that a skinned figure's pose and bounds are worked out from: each that moves a vertex, and the first,
    /// which also tells whether the figure is mirrored.
    struct PosingBone {
        uint32_t index;
        /// In the bone's own space, around the vertices that it moves; none for a first bone that moves none.
        std::optional<Bounds> box;
        /// The bind pose transposed: its columns are the rows of the bind pose.
        Matrix4 bindPoseRows;
    };

    Mesh() = default;
    NOT_REFLECTED explicit Mesh(MeshData data) : mData(std::move(data)) {}

    /// One unit across and centred: a cube, and a square that is seen from -z. They are shared.
    static Ref<Mesh> Cube();
    static Ref<Mesh> Quad();
    /// One unskinned mesh with a single sub-mesh, whose light-map coordinates span the whole map.
    NOT_REFLECTED static Ref<Mesh> Combine(std::span<const Piece> pieces);

    NOT_REFLECTED const MeshData& Data() const { return mData; }
    /// Call it anew for each change; the change shows the next time that the mesh is drawn.
    NOT_REFLECTED MeshData& Edit();
    /// Changes with each edit: for caches of what is worked out from the data.
    uint32_t Version() const { return mVersion; }

    int32_t VertexCount() const { return static_cast<int32_t>(mData.positions.size()); }
    int32_t SubMeshCount() const { return static_cast<int32_t>(mData.subMeshes.size()); }
    int32_t TriangleCount() const;
    bool IsSkinned() const { return !mData.boneWeights.empty(); }
    /// False when the data has a fault, which is logged once.
    bool IsDrawable() const { return Measured().isDrawable; }

    Bounds GetBounds() const { return Measured().bounds; }
    /// For each bone, the box in its own space around the vertices that it moves.
    NOT_REFLECTED std::span<const std::optional<Bounds>> BoneBounds() const { return Measured().boneBounds; }
    /// In the order of `bindPoses`.
    NOT_REFLECTED std::span<const PosingBone> PosingBones() const { return Measured().posingBones; }

    /// These throw `StateError` when the data has a fault. Without normals and uvs there are no tangents.
    void RecalculateNormals();
    void RecalculateTangents();

private:
    friend class gpu::MeshBuffers;

    struct Measures {
        bool isDrawable = false;
        Bounds bounds;
        std::vector<std::optional<Bounds>> boneBounds;
        std::vector<PosingBone> posingBones;
    };

    const Measures& Measured() const;
    void OnDispose() override;

    MeshData mData;
    uint32_t mVersion = 1;
    mutable uint32_t mMeasuredVersion = 0;
    mutable Measures mMeasures;
    gpu::MirrorSlot mMirror;
};
