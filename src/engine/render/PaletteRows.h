#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "base/Math.h"

/// Where skinned renderers keep their poses: the top three rows of each bone's matrix. Poses of one bone count lie
/// one after another in blocks that never move, each in the lowest place free, so that a draw of many figures can
/// have the driver read their poses where they lie instead of gathering them first.
class PaletteRows {
public:
    /// How many poses a block holds.
    static constexpr size_t kPerBlock = 256;

    struct Block;

    /// One pose, its own until it is destroyed. A copy is a pose of its own with the same bones.
    class Row {
    public:
        Row() = default;
        Row(const Row& other);
        Row& operator=(const Row& other);
        ~Row();

        /// Keeps the bones that both sizes have; any others start at zero.
        void Resize(size_t bones);
        std::span<glm::mat3x4> Bones() const { return {mFirst, mBones}; }

    private:
        void Drop();

        Block* mBlock = nullptr;
        glm::mat3x4* mFirst = nullptr;
        uint32_t mBones = 0;
    };

    /// The poses of one block: `bones` matrices a pose, `kPerBlock` poses.
    struct Span {
        const glm::mat3x4* first;
        size_t bones;

        /// The place in the block of a pose of `bones` bones that begins at `pose`, when it is one of its poses.
        std::optional<size_t> PlaceOf(const glm::mat3x4* pose) const;
    };
    /// That of the block that a pose of `bones` bones beginning at `pose` belongs to; none when it is not in one.
    static std::optional<Span> BlockOf(const glm::mat3x4* pose, size_t bones);
};
