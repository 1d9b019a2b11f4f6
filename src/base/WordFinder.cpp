#include "base/WordFinder.h"

#include <algorithm>

WordFinder::WordFinder() : mNodes(1) { std::ranges::fill(mRootChildren, kNone); }

WordFinder::WordFinder(std::span<const std::string_view> words) : WordFinder() {
    std::vector<std::string_view> sorted;
    sorted.reserve(words.size());
    for (const std::string_view word : words)
        if (!word.empty()) sorted.push_back(word);
    std::ranges::sort(sorted);
    sorted.erase(std::unique(sorted.begin(), sorted.end()), sorted.end());
    // No more nodes than bytes.
    size_t bytes = 0;
    for (const std::string_view word : sorted) bytes += word.size();
    mNodes.reserve(bytes + 1);

    // The words of a stretch share the prefix that leads to its node. Nodes are made a level at a time, so that the
    // children of each come together and every node comes after those nearer the root.
    struct Stretch {
        uint32_t node;
        size_t first;
        size_t end;
    };
    std::vector<Stretch> level{{kRoot, 0, sorted.size()}}, next;
    for (size_t depth = 0; !level.empty(); ++depth, level.swap(next)) {
        next.clear();
        for (const Stretch& stretch : level) {
            size_t at = stretch.first;
            // The prefix itself sorts first.
            if (at < stretch.end && sorted[at].size() == depth) mNodes[stretch.node].flags |= kEnds, ++at;
            mNodes[stretch.node].firstChild = static_cast<uint32_t>(mNodes.size());
            while (at < stretch.end) {
                const auto byte = static_cast<uint8_t>(sorted[at][depth]);
                size_t end = at + 1;
                while (end < stretch.end && static_cast<uint8_t>(sorted[end][depth]) == byte) ++end;
                next.push_back({static_cast<uint32_t>(mNodes.size()), at, end});
                mNodes.push_back({.byte = byte});
                ++mNodes[stretch.node].childCount;
                at = end;
            }
        }
    }
    Link();
}

uint32_t WordFinder::Child(uint32_t node, uint8_t byte) const {
    if (node == kRoot) return mRootChildren[byte];
    const Node& parent = mNodes[node];
    const auto first = mNodes.begin() + parent.firstChild;
    const auto found = std::lower_bound(first, first + parent.childCount, byte,
                                        [](const Node& child, uint8_t wanted) { return child.byte < wanted; });
    return found != first + parent.childCount && found->byte == byte ? static_cast<uint32_t>(found - mNodes.begin())
                                                                     : kNone;
}

void WordFinder::Link() {
    const Node& root = mNodes[kRoot];
    for (uint32_t child = root.firstChild; child < root.firstChild + root.childCount; ++child)
        mRootChildren[mNodes[child].byte] = child;
    // A node's fallback is the node of its longest proper suffix; it lies nearer the root, so it is linked already.
    for (uint32_t node = 0; node < mNodes.size(); ++node) {
        const Node parent = mNodes[node];
        for (uint32_t child = parent.firstChild; child < parent.firstChild + parent.childCount; ++child) {
            uint32_t fallback = kRoot;
            for (uint32_t suffix = parent.fallback; node != kRoot; suffix = mNodes[suffix].fallback) {
                if (const uint32_t found = Child(suffix, mNodes[child].byte); found != kNone) {
                    fallback = found;
                    break;
                }
                if (suffix == kRoot) break;
            }
            Node& linked = mNodes[child];
            linked.fallback = fallback;
            if ((linked.flags & kEnds) || (mNodes[fallback].flags & kFinds)) linked.flags |= kFinds;
        }
    }
}

bool WordFinder::Has(std::string_view word) const {
    uint32_t node = kRoot;
    for (const char byte : word)
        if ((node = Child(node, static_cast<uint8_t>(byte))) == kNone) return false;
    return !word.empty() && (mNodes[node].flags & kEnds);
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
            state = mNodes[state].fallback;
        }
        if (mNodes[state].flags & kFinds) return true;
    }
    return false;
}
