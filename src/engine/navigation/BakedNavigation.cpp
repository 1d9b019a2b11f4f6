/*
 * Writes a navigation mesh to bytes and reads it back. Encode and Decode pass a writer or a reader
 * to the same VisitFields, which keeps their field order alike. Values are copied as they lie in
 * memory, so the byte order is the machine's. Decode checks bounds while it copies and then has
 * Check test counts, ranges and indices before the mesh is handed out; any failure throws a
 * FormatError.
 */
#include "engine/navigation/BakedNavigation.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "base/Errors.h"

namespace {

constexpr std::string_view kSignature = "WNAV1";

void Expect(bool holds) {
    if (!holds) throw FormatError("The navigation mesh is malformed");
}

/// The fields in their stored order. A list is its 32-bit count and then its items.
void VisitFields(auto& baked, const auto& plain, const auto& list) {
    plain(baked.min), plain(baked.max), plain(baked.cellSize), plain(baked.cellHeight);
    list(baked.vertices), list(baked.polygons), list(baked.areaBits);
    list(baked.details), list(baked.detailVertices), list(baked.detailTriangles);
}

/// Gives its number of corners.
size_t CheckPolygon(const BakedNavigation& baked, size_t index) {
    constexpr size_t kCorners = BakedNavigation::kCorners;
    // The first half holds vertex indices, the second the neighbour across each edge.
    const auto polygon = std::span(baked.polygons).subspan(index * kCorners * 2, kCorners * 2);
    // Unused corners hold `kNoIndex`. When there are none, find stops at the end of the first half
    // and the result is `kCorners`.
    const size_t corners = std::ranges::find(polygon.first(kCorners), BakedNavigation::kNoIndex) - polygon.begin();
    Expect(corners >= 3);
    for (size_t corner = 0; corner < corners; ++corner) {
        const uint16_t neighbour = polygon[kCorners + corner];
        Expect(polygon[corner] < baked.vertices.size() / 3);
        Expect(neighbour == BakedNavigation::kNoIndex || neighbour < baked.areaBits.size());
    }
    return corners;
}

void CheckDetail(const BakedNavigation& baked, size_t index, size_t corners) {
    const size_t firstVertex = baked.details[index * 4];
    const size_t vertexCount = baked.details[index * 4 + 1];
    const size_t firstTriangle = baked.details[index * 4 + 2];
    const size_t triangleCount = baked.details[index * 4 + 3];
    Expect(vertexCount >= corners && vertexCount <= UINT8_MAX && triangleCount >= 1 && triangleCount <= UINT8_MAX);
    Expect(firstVertex + vertexCount <= baked.detailVertices.size() / 3);
    Expect(firstTriangle + triangleCount <= baked.detailTriangles.size() / 4);
    uint8_t edgeFlags = 0;
    for (size_t at = firstTriangle * 4; at < (firstTriangle + triangleCount) * 4; at += 4) {
        // Corners are numbered within this polygon's own detail vertices, not within the whole
        // list; the fourth item holds the edge flags.
        for (size_t corner = 0; corner < 3; ++corner) Expect(baked.detailTriangles[at + corner] < vertexCount);
        edgeFlags |= baked.detailTriangles[at + 3];
    }
    // Detour takes it for granted that some edge is marked as the polygon's boundary.
    constexpr uint8_t kBoundaryBits = 0b010101;
    // Each edge has two bits, and the lower one marks the boundary: flags of 0b000100 pass,
    // 0b101010 alone do not.
    Expect((edgeFlags & kBoundaryBits) != 0);
}

void Check(const BakedNavigation& baked) {
    constexpr size_t kMostPolygons = 0x7FFF;
    constexpr float kFarthest = 1e6f;
    // Also false for NaN and infinity, as neither compares below the limit.
    const auto isNear = [](float value) { return std::abs(value) < kFarthest; };
    Expect(std::ranges::all_of(baked.min, isNear) && std::ranges::all_of(baked.max, isNear));
    Expect(std::ranges::all_of(baked.detailVertices, isNear));
    Expect(baked.cellSize > 0 && isNear(baked.cellSize) && baked.cellHeight > 0 && isNear(baked.cellHeight));

    const size_t count = baked.areaBits.size();
    Expect(count > 0 && count <= kMostPolygons);
    // These sizes must hold before the loop, because CheckPolygon and CheckDetail index both lists
    // without testing their length.
    Expect(baked.polygons.size() == count * BakedNavigation::kCorners * 2 && baked.details.size() == count * 4);
    for (size_t index = 0; index < count; ++index) CheckDetail(baked, index, CheckPolygon(baked, index));
}

}  // namespace

Bytes BakedNavigation::Encode() const {
    Bytes bytes = ToBytes(kSignature);
    const auto put = [&](const void* data, size_t size) {
        bytes.insert(bytes.end(), static_cast<const uint8_t*>(data), static_cast<const uint8_t*>(data) + size);
    };
    const auto plain = [&](const auto& value) { put(&value, sizeof value); };
    VisitFields(*this, plain, [&](const auto& items) {
        plain(static_cast<uint32_t>(items.size()));
        put(items.data(), std::span(items).size_bytes());
    });
    return bytes;
}

BakedNavigation BakedNavigation::Decode(ByteView bytes) {
    Expect(AsText(bytes).starts_with(kSignature));
    bytes = bytes.subspan(kSignature.size());
    const auto take = [&](void* data, size_t size) {
        // Refusing a size of 0 means that an empty list is malformed too.
        Expect(size > 0 && size <= bytes.size());
        std::memcpy(data, bytes.data(), size);
        bytes = bytes.subspan(size);
    };
    const auto plain = [&](auto& value) { take(&value, sizeof value); };
    BakedNavigation baked;
    VisitFields(baked, plain, [&](auto& items) {
        uint32_t count = 0;
        plain(count);
        // An item takes at least one byte, so a count above the bytes left is wrong. Testing it
        // before the resize keeps a corrupt count from claiming gigabytes.
        Expect(count <= bytes.size());
        items.resize(count);
        take(items.data(), std::span(items).size_bytes());
    });
    Check(baked);
    return baked;
}
