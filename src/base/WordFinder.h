#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

/// Tells whether a text holds any of a set of words, in time linear in the text whatever the number of words. Words
/// and texts are bytes, so a valid UTF-8 word is found in a valid UTF-8 text only where whole characters match.
class WordFinder {
public:
    WordFinder();
    /// The words may repeat and come in any order; an empty one is left out.
    explicit WordFinder(std::span<const std::string_view> words);

    bool Has(std::string_view word) const;
    bool IsIn(std::string_view text) const;

private:
    static constexpr uint32_t kRoot = 0;
    static constexpr uint8_t kEnds = 1;
    /// A word ends here or in one of its suffixes.
    static constexpr uint8_t kFinds = 2;

    /// The nodes of a node's children follow each other in the order of their bytes.
    struct Node {
        uint32_t firstChild = 0;
        uint32_t fallback = kRoot;
        uint16_t childCount = 0;
        uint8_t byte = 0;
        uint8_t flags = 0;
    };

    /// The child of `node` on `byte`, or `kNone`.
    uint32_t Child(uint32_t node, uint8_t byte) const;
    void Link();

    static constexpr uint32_t kNone = UINT32_MAX;
    std::vector<Node> mNodes;
    uint32_t mRootChildren[256];
};
