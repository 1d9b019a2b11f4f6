/*
 * Lends out places for poses from blocks sorted by bone count. `Take` marks a place in a block's
 * bit set, a `Row` holds it, and `Resize` gives it back, also on destruction by way of `Drop`.
 * `BlockOf` searches the same list to find the block behind a bare pointer.
 */
#include "engine/render/PaletteRows.h"

#include <algorithm>
#include <bitset>
#include <functional>
#include <memory>
#include <vector>

#include "base/Immortal.h"

struct PaletteRows::Block {
    size_t bones;
    std::unique_ptr<glm::mat3x4[]> poses;
    std::bitset<kPerBlock> taken;
};

namespace {

using Block = PaletteRows::Block;

/// In the order in which they were made; none is ever freed, so that a pose never moves.
std::vector<std::unique_ptr<Block>>& Blocks() { return Immortal<std::vector<std::unique_ptr<Block>>, PaletteRows>(); }

/// The lowest free place of the first block of poses of `bones` bones that has one, set to zero.
std::pair<Block*, glm::mat3x4*> Take(size_t bones) {
    Block* chosen = nullptr;
    for (const std::unique_ptr<Block>& block : Blocks()) {
        if (block->bones == bones && !block->taken.all()) {
            chosen = block.get();
            break;
        }
    }
    if (!chosen) {
        chosen = Blocks()
                     .emplace_back(new Block{bones, std::make_unique<glm::mat3x4[]>(PaletteRows::kPerBlock * bones)})
                     .get();
    }
    size_t place = 0;
    while (chosen->taken[place]) ++place;
    chosen->taken.set(place);
    // Place 3 among poses of 20 bones begins at matrix 60.
    glm::mat3x4* first = chosen->poses.get() + place * bones;
    // The place may still hold the bones of an earlier owner.
    std::fill_n(first, bones, glm::mat3x4(0));
    return {chosen, first};
}

}  // namespace

PaletteRows::Row::Row(const Row& other) { *this = other; }

PaletteRows::Row& PaletteRows::Row::operator=(const Row& other) {
    if (this == &other) return *this;
    Resize(other.mBones);
    std::ranges::copy(other.Bones(), mFirst);
    return *this;
}

PaletteRows::Row::~Row() { Drop(); }

void PaletteRows::Row::Resize(size_t bones) {
    // An unchanged count keeps the place, so assigning a pose of equal size only copies bones.
    if (bones == mBones) return;
    // The old place is remembered because `Take` overwrites both members, and is freed only after
    // its bones are copied.
    Block* const block = mBlock;
    glm::mat3x4* const first = mFirst;
    const size_t kept = std::min<size_t>(bones, mBones);
    if (bones == 0) {
        mBlock = nullptr;
        mFirst = nullptr;
    } else {
        std::tie(mBlock, mFirst) = Take(bones);
        std::copy_n(first, kept, mFirst);
    }
    if (block) block->taken.reset(static_cast<size_t>(first - block->poses.get()) / block->bones);
    mBones = static_cast<uint32_t>(bones);
}

void PaletteRows::Row::Drop() { Resize(0); }

std::optional<size_t> PaletteRows::Span::PlaceOf(const glm::mat3x4* pose) const {
    // `std::less` orders pointers even into unrelated arrays, where a plain `<` promises nothing.
    if (std::less<>()(pose, first) || !std::less<>()(pose, first + kPerBlock * bones)) return std::nullopt;
    const auto offset = static_cast<size_t>(pose - first);
    // With 20 bones, offset 60 is place 3, while 65 lies inside a pose and is none.
    if (offset % bones != 0) return std::nullopt;
    return offset / bones;
}

std::optional<PaletteRows::Span> PaletteRows::BlockOf(const glm::mat3x4* pose, size_t bones) {
    if (bones == 0) return std::nullopt;
    for (const std::unique_ptr<Block>& block : Blocks()) {
        const Span span{block->poses.get(), block->bones};
        if (block->bones == bones && span.PlaceOf(pose)) return span;
    }
    return std::nullopt;
}
