#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

/// Tells whether a text holds any of a set of words, in time linear in the text whatever the number of words. Words
/// and texts are bytes, so a valid UTF-8 word is found in a valid UTF-8 text only where whole characters match, and
/// in a text with broken bytes wherever its characters stand whole.
class WordFinder {
public:
    WordFinder();
    /// The words may repeat and come in any order; an empty one is left out.
    explicit WordFinder(std::span<const std::string_view> words);

    bool Has(std::string_view word) const;
    bool IsIn(std::string_view text) const;

private:
    static constexpr uint32_t kRoot = 0;
    static constexpr uint32_t kNone = UINT32_MAX;
    static constexpr uint8_t kEnds = 1;
    /// A word ends here or in one of its suffixes.
    static constexpr uint8_t kFinds = 2;

    /// What a node's parent reaches it by, and what ends there: beside the bytes of the node's brothers, so that a
    /// step looks at one piece of memory.
    struct Label {
        uint8_t byte = 0;
        uint8_t flags = 0;
    };

    struct Held;

    void Build(std::span<Held> words);
    /// The child of `node` on `byte`, or `kNone`.
    uint32_t Child(uint32_t node, uint8_t byte) const;
    void Link();

    // Nodes lie a level at a time, so that every node comes after those nearer the root, and the children of a node
    // follow each other in the order of their bytes: a node's children run up to the next node's first child.
    std::vector<uint32_t> mFirstChild;
    std::vector<uint32_t> mFallback;
    std::vector<Label> mLabels;
    uint32_t mRootChildren[256];
};
