#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "base/Marks.h"

/// Names an item template. Tables write it as four numbers.
struct REFLECTED ItemIndex {
    int32_t nGenre = 0;
    int32_t nDetailType = 0;
    int32_t nParticular = 0;
    int32_t nLevel = 0;

    static const ItemIndex Empty;

    static ItemIndex CreateNew(int32_t g, int32_t d, int32_t p, int32_t l) { return {g, d, p, l}; }
    /// Logs an error, and gives nothing, unless the text has four numbers.
    static std::optional<ItemIndex> CreateNew(std::string_view sGDPL);
    static bool TryGetItemIndex(std::string_view str, ItemIndex& idx);

    /// `left` is the pattern: a negative field matches anything.
    static bool FuzzyMatch(const ItemIndex& left, const ItemIndex& right);
    static bool match(int32_t left, int32_t right) { return left < 0 || left == right; }

    void Clear() { *this = {}; }
    bool IsEmpty() const { return nGenre <= 0 && nDetailType <= 0 && nParticular <= 0 && nLevel < 1; }
    std::string ToString() const;

    bool Equals(const ItemIndex& other) const { return *this == other; }
    int32_t GetHashCode() const { return static_cast<int32_t>(Hash()); }
    NOT_REFLECTED size_t Hash() const;
    bool operator==(const ItemIndex&) const = default;
};

inline constexpr ItemIndex ItemIndex::Empty{};
