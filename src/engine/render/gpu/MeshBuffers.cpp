/*
 * Keeps a mesh's vertex lists one after another in a single buffer and its sub-meshes' indices end
 * to end in a second, with a vertex array that remembers both. Binding compares version numbers
 * and uploads only when the mesh has changed. Drawing then relies on that vertex array still being
 * bound, and picks a sub-mesh by the index starts that the last upload noted.
 */
#include "engine/render/gpu/MeshBuffers.h"

namespace gpu {
namespace {

template <class T>
GLsizeiptr ByteSize(const std::vector<T>& values) {
    return static_cast<GLsizeiptr>(values.size() * sizeof(T));
}

// With a buffer bound, OpenGL reads these pointer arguments as byte offsets into it.
const void* Offset(size_t bytes) { return reinterpret_cast<const void*>(bytes); }

void Enable(Attribute attribute, bool enabled) {
    enabled ? glEnableVertexAttribArray(attribute) : glDisableVertexAttribArray(attribute);
}

}  // namespace

MeshBuffers::MeshBuffers() {
    glGenVertexArrays(1, &mVertexArray);
    glGenBuffers(1, &mVertices);
    glGenBuffers(1, &mIndices);
}

MeshBuffers::~MeshBuffers() {
    // Once their context has gone, these names could belong to other objects in a newer one.
    if (!IsCurrent()) return;
    glDeleteVertexArrays(1, &mVertexArray);
    glDeleteBuffers(1, &mVertices);
    glDeleteBuffers(1, &mIndices);
}

const MeshBuffers& MeshBuffers::Bind(const Mesh& mesh) {
    MeshBuffers& buffers = mesh.mMirror.Get<MeshBuffers>();
    // Bound before the upload, which records attributes and the index buffer in whichever vertex
    // array is bound.
    glBindVertexArray(buffers.mVertexArray);
    if (buffers.mVersion != mesh.mVersion) {
        buffers.Upload(mesh.Data(), buffers.mVersion == 0 ? GL_STATIC_DRAW : GL_DYNAMIC_DRAW);
        buffers.mVersion = mesh.mVersion;
    }
    return buffers;
}

void MeshBuffers::Upload(const MeshData& data, GLenum usage) {
    const std::array lengths{data.positions.size(), data.normals.size(),     data.colors.size(),     data.uvs.size(),
                             data.tangents.size(),  data.boneWeights.size(), data.lightMapUvs.size()};
    // The vertex array keeps where each list lies, which only their lengths decide.
    const bool isLaidOut = std::exchange(mLengths, lengths) == lengths;
    glBindBuffer(GL_ARRAY_BUFFER, mVertices);
    glBufferData(GL_ARRAY_BUFFER,
                 ByteSize(data.positions) + ByteSize(data.normals) + ByteSize(data.colors) + ByteSize(data.uvs) +
                     ByteSize(data.tangents) + ByteSize(data.boneWeights) + ByteSize(data.lightMapUvs),
                 nullptr, usage);
    GLintptr used = 0;
    // Types other than float are normalized, so a colour byte of 255 reaches the shader as 1.
    const auto add = [&](Attribute attribute, const auto& values, GLint parts, GLenum type, size_t within = 0) {
        if (!isLaidOut) Enable(attribute, !values.empty());
        if (values.empty()) return;
        glBufferSubData(GL_ARRAY_BUFFER, used, ByteSize(values), values.data());
        if (!isLaidOut) {
            glVertexAttribPointer(attribute, parts, type, type != GL_FLOAT, sizeof(values[0]), Offset(used + within));
        }
        used += ByteSize(values);
    };
    add(kPosition, data.positions, 3, GL_FLOAT);
    add(kNormal, data.normals, 3, GL_FLOAT);
    add(kColor, data.colors, 4, GL_UNSIGNED_BYTE);
    add(kLightMapUv, data.lightMapUvs, 2, GL_FLOAT);
    // Without light map coordinates, that attribute reads the ordinary ones. `used` is where the
    // next `add` puts them, so the order matters.
    if (data.lightMapUvs.empty() && !data.uvs.empty() && !isLaidOut) {
        Enable(kLightMapUv, true);
        glVertexAttribPointer(kLightMapUv, 2, GL_FLOAT, GL_FALSE, sizeof(Vector2), Offset(used));
    }
    add(kUv, data.uvs, 2, GL_FLOAT);
    add(kTangent, data.tangents, 4, GL_FLOAT);
    if (!isLaidOut) {
        Enable(kBones, !data.boneWeights.empty());
        // Bone numbers stay integers. They share their list with the weights, so this must come
        // before the `add` that moves `used` past it.
        glVertexAttribIPointer(kBones, 4, GL_UNSIGNED_BYTE, sizeof(BoneWeights), Offset(used));
    }
    add(kWeights, data.boneWeights, 4, GL_FLOAT, offsetof(BoneWeights, weights));

    // Sub-meshes of 6 and 3 indices give starts of 0, 6 and 9.
    mStarts.assign(1, 0);
    for (const auto& indices : data.subMeshes) mStarts.push_back(mStarts.back() + indices.size());
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mIndices);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, mStarts.back() * sizeof(uint32_t), nullptr, usage);
    for (size_t i = 0; i < data.subMeshes.size(); ++i) {
        glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, mStarts[i] * sizeof(uint32_t), ByteSize(data.subMeshes[i]),
                        data.subMeshes[i].data());
    }
}

// `subMesh` must be one that the last upload held. With starts 0, 6 and 9, sub-mesh 1 draws 3
// indices from byte 24.
void MeshBuffers::Draw(size_t subMesh, GLsizei instances) const {
    const auto count = static_cast<GLsizei>(mStarts[subMesh + 1] - mStarts[subMesh]);
    if (count == 0) return;
    glDrawElementsInstanced(GL_TRIANGLES, count, GL_UNSIGNED_INT, Offset(mStarts[subMesh] * sizeof(uint32_t)),
                            instances);
    DrawStatistics& statistics = Device::Instance().statistics;
    ++statistics.drawCalls;
    statistics.triangles += count / 3 * instances;
}

}  // namespace gpu
