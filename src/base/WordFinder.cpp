#include "base/WordFinder.h"

#include <algorithm>
#include <array>

#include "base/Errors.h"

namespace {

/// How many nodes ahead linking asks for the memory it is about to need.
constexpr uint32_t kLinkAhead = 16;

/// Words of a stretch share the prefix that leads to its node.
struct Stretch {
    uint32_t node;
    uint32_t first;
    uint32_t end;
};

}  // namespace

/// A word on its way into the nodes, with the next bytes of it at hand: the words are ordered a byte at a time, and
/// looking into each for each byte would cost a wait on memory every time.
struct WordFinder::Held {
    static constexpr size_t kAhead = sizeof(uint64_t);

    const char* data;
    uint32_t size;
    /// Bytes `depth` rounded down to `kAhead` and on, the first highest; zero past the end.
    uint64_t ahead = 0;

    /// What orders words at `depth`: 0 for a word that ends there, else one more than its byte.
    uint32_t KeyAt(size_t depth) const {
        return size == depth ? 0 : 1u + static_cast<uint8_t>(ahead >> (8 * (kAhead - 1 - depth % kAhead)));
    }
    void LookAhead(size_t depth) {
        ahead = 0;
        for (size_t at = depth; at < depth + kAhead; ++at)
            ahead = ahead << 8 | (at < size ? static_cast<uint8_t>(data[at]) : 0);
    }

    /// Below this a stretch is ordered in place; above it, by counting its keys.
    static constexpr size_t kCountedStretch = 48;

    /// Orders a stretch by its words' keys at `depth`, which is all that making its node's children needs: each level
    /// orders by one byte, so the words are never compared whole.
    static void OrderAt(std::span<Held> words, size_t depth, std::span<Held> scratch) {
        if (depth % kAhead == 0)
            for (Held& word : words) word.LookAhead(depth);
        if (words.size() < kCountedStretch) {
            for (size_t i = 1; i < words.size(); ++i) {
                const Held word = words[i];
                const uint32_t key = word.KeyAt(depth);
                size_t at = i;
                for (; at > 0 && words[at - 1].KeyAt(depth) > key; --at) words[at] = words[at - 1];
                words[at] = word;
            }
            return;
        }
        std::array<uint32_t, 258> starts{};
        for (const Held& word : words) ++starts[word.KeyAt(depth) + 1];
        for (size_t key = 1; key < starts.size(); ++key) starts[key] += starts[key - 1];
        for (const Held& word : words) scratch[starts[word.KeyAt(depth)]++] = word;
        std::ranges::copy(scratch.first(words.size()), words.begin());
    }
};

WordFinder::WordFinder() : mFirstChild{1, 1}, mFallback(1, kRoot), mLabels(1) {
    std::ranges::fill(mRootChildren, kNone);
}

WordFinder::WordFinder(std::span<const std::string_view> words) : WordFinder() {
    // No more nodes than bytes.
    size_t bytes = 0;
    std::vector<Held> held;
    held.reserve(words.size());
    for (const std::string_view word : words) {
        if (word.empty()) continue;
        if (word.size() >= kNone - 1 - bytes) throw ArgumentError("The words are too many to find");
        held.push_back({.data = word.data(), .size = static_cast<uint32_t>(word.size())});
        bytes += word.size();
    }
    mFirstChild.clear();
    mFirstChild.reserve(bytes + 2);
    mLabels.reserve(bytes + 1);
    Build(held);
    Link();
}

void WordFinder::Build(std::span<Held> all) {
    std::vector<Held> scratch(all.size());
    std::vector<Stretch> level{{kRoot, 0, static_cast<uint32_t>(all.size())}}, next;
    for (size_t depth = 0; !level.empty(); ++depth, level.swap(next)) {
        next.clear();
        for (const Stretch& stretch : level) {
            const std::span<Held> words = all.subspan(stretch.first, stretch.end - stretch.first);
            Held::OrderAt(words, depth, scratch);
            uint32_t at = 0;
            // Repeats of a word end together.
            while (at < words.size() && words[at].size == depth) ++at;
            if (at > 0) mLabels[stretch.node].flags |= kEnds;
            mFirstChild.push_back(static_cast<uint32_t>(mLabels.size()));
            while (at < words.size()) {
                const uint32_t key = words[at].KeyAt(depth);
                uint32_t end = at + 1;
                while (end < words.size() && words[end].KeyAt(depth) == key) ++end;
                next.push_back({static_cast<uint32_t>(mLabels.size()), stretch.first + at, stretch.first + end});
                mLabels.push_back({.byte = static_cast<uint8_t>(key - 1)});
                at = end;
            }
        }
    }
    mFirstChild.push_back(static_cast<uint32_t>(mLabels.size()));
}

uint32_t WordFinder::Child(uint32_t node, uint8_t byte) const {
    if (node == kRoot) return mRootChildren[byte];
    const uint32_t first = mFirstChild[node], end = mFirstChild[node + 1];
    for (uint32_t child = first; child < end; ++child)
        if (mLabels[child].byte >= byte) return mLabels[child].byte == byte ? child : kNone;
    return kNone;
}

void WordFinder::Link() {
    mFallback.assign(mLabels.size(), kRoot);
    for (uint32_t child = mFirstChild[kRoot]; child < mFirstChild[kRoot + 1]; ++child) {
        mRootChildren[mLabels[child].byte] = child;
        if (mLabels[child].flags & kEnds) mLabels[child].flags |= kFinds;
    }
    // A node's fallback is the node of its longest proper suffix; it lies nearer the root, so it is linked already.
    const auto count = static_cast<uint32_t>(mLabels.size());
    for (uint32_t node = kRoot + 1; node < count; ++node) {
        // Each node's children start from its fallback's, which lie anywhere: ask for those of the nodes ahead while
        // these are linked, the first child's place some nodes before its byte.
        if (node + kLinkAhead < count) __builtin_prefetch(mFirstChild.data() + mFallback[node + kLinkAhead]);
        if (node + kLinkAhead / 2 < count)
            __builtin_prefetch(mLabels.data() + mFirstChild[mFallback[node + kLinkAhead / 2]]);
        for (uint32_t child = mFirstChild[node]; child < mFirstChild[node + 1]; ++child) {
            const uint8_t byte = mLabels[child].byte;
            uint32_t fallback = kRoot;
            for (uint32_t suffix = mFallback[node];; suffix = mFallback[suffix]) {
                if (const uint32_t found = Child(suffix, byte); found != kNone) {
                    fallback = found;
                    break;
                }
                if (suffix == kRoot) break;
            }
            mFallback[child] = fallback;
            if ((mLabels[child].flags & kEnds) || (mLabels[fallback].flags & kFinds)) mLabels[child].flags |= kFinds;
        }
    }
}

bool WordFinder::Has(std::string_view word) const {
    uint32_t node = kRoot;
    for (const char byte : word)
        if ((node = Child(node, static_cast<uint8_t>(byte))) == kNone) return false;
    return !word.empty() && (mLabels[node].flags & kEnds);
}

bool WordFinder::IsIn(std::string_view text) const {
    uint32_t state = kRoot;
    for (const char letter : text) {
        const auto byte = static_cast<uint8_t>(letter);
        for (;;) {
            if (const uint32_t next = Child(state, byte); next != kNone) {
                state = next;
                break;
            }
            if (state == kRoot) break;
            state = mFallback[state];
        }
        if (mLabels[state].flags & kFinds) return true;
    }
    return false;
}
