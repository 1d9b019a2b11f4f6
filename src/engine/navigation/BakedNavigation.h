#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "base/Bytes.h"

/// A navigation mesh as bundles store it: Recast's polygons and their height detail.
struct BakedNavigation {
    static constexpr int32_t kCorners = 6;
    static constexpr uint16_t kNoIndex = 0xFFFF;

    std::array<float, 3> min{};
    std::array<float, 3> max{};
    float cellSize = 0;
    float cellHeight = 0;
    /// Three to a vertex, in cells.
    std::vector<uint16_t> vertices;
    /// For each, `kCorners` vertices and then as many neighbours.
    std::vector<uint16_t> polygons;
    /// For each polygon, the bit of its area.
    std::vector<uint16_t> areaBits;
    /// For each polygon: first vertex, vertex count, first triangle, triangle count.
    std::vector<uint32_t> details;
    std::vector<float> detailVertices;
    /// For each, three vertices and its edge flags.
    std::vector<uint8_t> detailTriangles;

    Bytes Encode() const;
    /// Throws `FormatError` unless every index is in range: Detour checks none.
    static BakedNavigation Decode(ByteView bytes);
};
