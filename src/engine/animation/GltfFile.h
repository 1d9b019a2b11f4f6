#pragma once

#include <tiny_gltf.h>

#include <vector>

#include "base/Bytes.h"
#include "base/Math.h"

/// A parsed glTF file, with checked access to its data. For the importer only.
class GltfFile {
public:
    /// Throws `FormatError`. It opens no other file, and images stay encoded.
    explicit GltfFile(ByteView bytes);

    const tinygltf::Model* operator->() const { return &mModel; }

    /// Every number of an accessor whose elements have `width` of them, as floats.
    std::vector<float> ReadNumbers(int accessor, int width) const;
    /// Elements of up to four numbers, the missing ones taken from `fill`.
    std::vector<Vector4> ReadVectors(int accessor, Vector4 fill = {}) const;

    /// What the extras hold for this engine; empty for nothing.
    static std::string Notes(const tinygltf::Value& extras);

private:
    tinygltf::Model mModel;
};

// glTF is right-handed and the engine left-handed: they differ in the sign of x.
inline Vector3 MirroredPoint(Vector3 point) { return {-point.x, point.y, point.z}; }
/// Of x, y, z and w.
inline Vector4 MirroredRotation(Vector4 rotation) { return rotation * Vector4(1, -1, -1, 1); }
Matrix4 MirroredMatrix(Matrix4 matrix);
