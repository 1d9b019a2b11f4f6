/*
 * Builds, measures and recalculates the triangle data that a mesh holds. Writers go through
 * `Edit`, which raises the version; `Measured` works out bounds, bone boxes and drawability afresh
 * only when that version has moved on. `MeshData::Fault` is the common gate: `Measured` turns a
 * fault into an undrawable mesh, whereas `Combine` and the two recalculations meet it in
 * `ForEachTriangle`, which throws. Tangents are built from normals, so normals must be there
 * first.
 */
#include "engine/render/Mesh.h"

#include "base/Immortal.h"
#include "base/Log.h"

namespace {

// `up` must be a unit vector at right angles to `normal`. For the quad, normal (0, 0, -1) and up
// (0, 1, 0) give right (1, 0, 0), so corner (0, 1) lands at (-0.5, 0.5, 0).
void AddFace(MeshData& data, Vector3 normal, Vector3 up, float distance) {
    const Vector3 right = glm::cross(normal, up);
    for (const Vector2& corner : MeshData::kQuadCorners) {
        data.positions.push_back(normal * distance + right * (corner.x - 0.5f) + up * (corner.y - 0.5f));
        data.normals.push_back(normal);
        data.uvs.push_back(corner);
    }
    data.CloseQuad();
}

template <class Visit>
void ForEachTriangle(const MeshData& data, const Visit& visit) {
    // Checked before any visit, so that visitors may index the vertex lists without tests of their
    // own.
    if (const std::optional<std::string> fault = data.Fault()) throw StateError("A mesh " + *fault);
    for (const std::vector<uint32_t>& indices : data.subMeshes)
        for (size_t first = 0; first < indices.size(); first += 3)
            visit(indices[first], indices[first + 1], indices[first + 2]);
}

void Grow(std::optional<Bounds>& bounds, Vector3 point) {
    if (bounds) return bounds->Include(point);
    bounds = Bounds{point};
}

template <class T>
T ValueOr(const std::vector<T>& values, size_t index, T fallback) {
    return index < values.size() ? values[index] : fallback;
}

}  // namespace

void MeshData::Clear() {
    const auto clear = [](auto&... lists) { (lists.clear(), ...); };
    // Comes first because `subMeshes[0]` is named below and default data has no sub-mesh.
    subMeshes.resize(1);
    clear(positions, normals, colors, uvs, tangents, boneWeights, bindPoses, subMeshes[0], lightMapUvs);
}

void MeshData::CloseQuad() {
    if (subMeshes.empty()) subMeshes.emplace_back();
    // Needs at least four positions. With eight, `first` is 4 and the triangles are 4, 5, 6 and 4,
    // 6, 7.
    const auto first = static_cast<uint32_t>(positions.size() - 4);
    subMeshes.back().insert(subMeshes.back().end(), {first, first + 1, first + 2, first, first + 2, first + 3});
}

std::optional<std::string> MeshData::Fault() const {
    for (const size_t size :
         {normals.size(), colors.size(), uvs.size(), tangents.size(), boneWeights.size(), lightMapUvs.size()})
        if (size != 0 && size != positions.size()) return "has vertex lists of different lengths";
    for (const std::vector<uint32_t>& indices : subMeshes) {
        if (indices.size() % 3 != 0) return "has an unfinished triangle";
        // The empty test must come first: an empty range has no maximum.
        if (!indices.empty() && std::ranges::max(indices) >= positions.size()) return "names a vertex that it lacks";
    }
    // Places of weight 0 are checked too, so an unused place must still hold a valid bone number.
    for (const BoneWeights& vertex : boneWeights)
        for (int place = 0; place < 4; ++place)
            if (vertex.bones[place] >= bindPoses.size()) return "names a bone that it lacks";
    return std::nullopt;
}

Ref<Mesh> Mesh::Cube() {
    struct CubeTag;
    Ref<Mesh>& cube = Immortal<Ref<Mesh>, CubeTag>();
    if (cube) return cube;
    cube = New<Mesh>();
    cube->SetName("Cube");
    for (const Vector3& normal : {kRight, -kRight, kUp, -kUp, kForward, -kForward}) {
        // An `up` parallel to the normal would make their cross product zero, so top and bottom
        // take `kForward`. Faces share no vertices, 24 in all, which keeps the edges hard.
        AddFace(cube->Edit(), normal, normal.y == 0 ? kUp : kForward, 0.5f);
    }
    return cube;
}

Ref<Mesh> Mesh::Quad() {
    struct QuadTag;
    Ref<Mesh>& quad = Immortal<Ref<Mesh>, QuadTag>();
    if (quad) return quad;
    quad = New<Mesh>();
    quad->SetName("Quad");
    AddFace(quad->Edit(), -kForward, kUp, 0);
    return quad;
}

Ref<Mesh> Mesh::Combine(std::span<const Piece> pieces) {
    MeshData whole;
    whole.Clear();
    std::vector<uint32_t>& indices = whole.subMeshes[0];
    for (const auto& [mesh, placement, tile] : pieces) {
        const MeshData& data = mesh->Data();
        const auto base = static_cast<uint32_t>(whole.positions.size());
        // The inverse transpose keeps normals square to their surface under uneven scale: with x
        // doubled, (1, 1, 0) becomes (0.5, 1, 0) before it is normalized.
        const glm::mat3 forNormals = glm::transpose(glm::inverse(glm::mat3(placement)));
        for (size_t vertex = 0; vertex < data.positions.size(); ++vertex) {
            whole.positions.push_back(TransformPoint(placement, data.positions[vertex]));
            whole.normals.push_back(Normalized(forNormals * ValueOr(data.normals, vertex, kUp)));
            whole.colors.push_back(ValueOr(data.colors, vertex, Pixel::From(Color::White())));
            whole.uvs.push_back(ValueOr(data.uvs, vertex, {}));
            const Vector2 inTile = ValueOr(data.lightMapUvs, vertex, whole.uvs.back());
            // Scale, then offset: (0.5, 0.5) with the tile (0.25, 0.25, 0.5, 0) lands at (0.625,
            // 0.125).
            whole.lightMapUvs.push_back(inTile * Vector2(tile) + Vector2(tile.z, tile.w));
        }
        // A mirroring placement turns the winding round; swapping two corners turns it back, so
        // fronts stay fronts.
        const bool mirrors = glm::determinant(placement) < 0;
        ForEachTriangle(data, [&](uint32_t a, uint32_t b, uint32_t c) {
            indices.insert(indices.end(), {base + a, base + (mirrors ? c : b), base + (mirrors ? b : c)});
        });
    }
    return New<Mesh>(std::move(whole));
}

MeshData& Mesh::Edit() {
    ++mVersion;
    return mData;
}

int32_t Mesh::TriangleCount() const {
    size_t indices = 0;
    for (const std::vector<uint32_t>& subMesh : mData.subMeshes) indices += subMesh.size();
    return static_cast<int32_t>(indices / 3);
}

const Mesh::Measures& Mesh::Measured() const {
    // The version is noted before measuring, so a fault is logged once per edit and not at each
    // call. The starting values, 0 and 1, differ, which makes the first call measure.
    if (std::exchange(mMeasuredVersion, mVersion) == mVersion) return mMeasures;
    mMeasures = {};
    if (const std::optional<std::string> fault = mData.Fault()) {
        Log::Error("The mesh \"{0}\" {1}", Name(), *fault);
        return mMeasures;
    }
    mMeasures.isDrawable = true;
    if (mData.positions.empty()) return mMeasures;

    Vector3 low = mData.positions[0];
    Vector3 high = low;
    for (const Vector3& position : mData.positions) {
        low = glm::min(low, position);
        high = glm::max(high, position);
    }
    mMeasures.bounds = Bounds::FromCorners(low, high);

    mMeasures.boneBounds.resize(mData.bindPoses.size());
    for (size_t vertex = 0; vertex < mData.boneWeights.size(); ++vertex) {
        const auto& [bones, weights] = mData.boneWeights[vertex];
        for (int place = 0; place < 4; ++place) {
            // A place of weight 0 moves nothing; counting it would stretch the box of whichever
            // bone it happens to name.
            if (weights[place] == 0) continue;
            Grow(mMeasures.boneBounds[bones[place]],
                 TransformPoint(mData.bindPoses[bones[place]], mData.positions[vertex]));
        }
    }
    for (uint32_t bone = 0; bone < mData.bindPoses.size(); ++bone) {
        const std::optional<Bounds>& box = mMeasures.boneBounds[bone];
        if (bone == 0 || box) mMeasures.posingBones.push_back({bone, box, glm::transpose(mData.bindPoses[bone])});
    }
    return mMeasures;
}

void Mesh::RecalculateNormals() {
    const std::vector<Vector3>& positions = mData.positions;
    std::vector<Vector3> normals(positions.size());
    // Emptied before the check in `ForEachTriangle`, so that an old list of the wrong length does
    // not count as a fault.
    mData.normals.clear();
    ForEachTriangle(Edit(), [&](uint32_t a, uint32_t b, uint32_t c) {
        // Its length is twice the triangle's area, so larger triangles weigh more in the sum.
        const Vector3 byArea = glm::cross(positions[b] - positions[a], positions[c] - positions[a]);
        for (const uint32_t vertex : {a, b, c}) normals[vertex] += byArea;
    });
    for (Vector3& normal : normals) normal = normal == Vector3(0) ? kUp : glm::normalize(normal);
    mData.normals = std::move(normals);
}

void Mesh::RecalculateTangents() {
    MeshData& data = Edit();
    data.tangents.clear();
    if (data.normals.empty() || data.uvs.empty()) return;

    std::vector<glm::mat2x3> axes(data.positions.size(), glm::mat2x3(0));
    ForEachTriangle(data, [&](uint32_t a, uint32_t b, uint32_t c) {
        const glm::mat2x3 edges(data.positions[b] - data.positions[a], data.positions[c] - data.positions[a]);
        const glm::mat2 uvEdges(data.uvs[b] - data.uvs[a], data.uvs[c] - data.uvs[a]);
        if (glm::determinant(uvEdges) == 0) return;
        // Each edge is its u step along one axis plus its v step along the other, so multiplying
        // by the inverse uv steps yields both axes. Triangles without area in uv space have no
        // inverse and are passed over.
        for (const uint32_t vertex : {a, b, c}) axes[vertex] += edges * glm::inverse(uvEdges);
    });
    for (size_t vertex = 0; vertex < axes.size(); ++vertex) {
        const Vector3 normal = data.normals[vertex];
        const Vector3 alongU = axes[vertex][0];
        // Taking away the part along the normal leaves a tangent square to it.
        const Vector3 tangent = Normalized(alongU - normal * glm::dot(normal, alongU));
        // The fourth component is -1 where the uvs are mirrored, so that the second axis can be
        // rebuilt from normal and tangent.
        data.tangents.emplace_back(tangent, glm::dot(glm::cross(normal, tangent), axes[vertex][1]) < 0 ? -1 : 1);
    }
}

void Mesh::OnDispose() {
    Edit() = {};
    mMirror.Drop();
}
