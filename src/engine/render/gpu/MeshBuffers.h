#pragma once

#include <array>
#include <optional>

#include "engine/render/Mesh.h"
#include "engine/render/gpu/Device.h"

namespace gpu {

/// A mesh on the device.
class MeshBuffers final : public Mirror {
public:
    MeshBuffers();
    ~MeshBuffers() override;

    /// Brings it up to date and binds it. The mesh must be drawable.
    static const MeshBuffers& Bind(const Mesh& mesh);
    /// So many instances of a sub-mesh, in one draw.
    void Draw(size_t subMesh, GLsizei instances = 1) const;

private:
    void Upload(const MeshData& data, GLenum usage);

    GLuint mVertexArray = 0;
    GLuint mVertices = 0;
    GLuint mIndices = 0;
    uint32_t mVersion = 0;
    std::vector<size_t> mStarts;  // of each sub-mesh, and of the end
    /// Of each vertex list that the vertex array was last pointed at; none before the first upload.
    std::optional<std::array<size_t, 7>> mLengths;
};

}  // namespace gpu
