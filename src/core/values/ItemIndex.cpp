/*
 * Parses, matches, prints and hashes the four numbers that name an item template.
 */
#include "core/values/ItemIndex.h"

#include "base/Dictionary.h"
#include "base/Log.h"
#include "core/Utils.h"

std::optional<ItemIndex> ItemIndex::CreateNew(std::string_view sGDPL) {
    ItemIndex index;
    int32_t position = 0;
    // The shared position carries each read on from the last, so the field order here is the order
    // in the text.
    for (int32_t* field : {&index.nGenre, &index.nDetailType, &index.nParticular, &index.nLevel})
        Utils::ExtractNumber(sGDPL, position, *field, false);
    if (position >= 0) return index;
    Log::Error("failed to CreateNew ItemIndex,sGDPL={0}", sGDPL);
    return std::nullopt;
}

bool ItemIndex::TryGetItemIndex(std::string_view str, ItemIndex& idx) {
    const std::optional<ItemIndex> parsed = CreateNew(str);
    // A failed parse overwrites idx with Empty.
    idx = parsed.value_or(Empty);
    return parsed.has_value();
}

bool ItemIndex::FuzzyMatch(const ItemIndex& left, const ItemIndex& right) {
    // The pattern 1,-1,-1,5 matches 1,3,10,5 but not 1,3,10,4.
    return match(left.nGenre, right.nGenre) && match(left.nDetailType, right.nDetailType) &&
           match(left.nParticular, right.nParticular) && match(left.nLevel, right.nLevel);
}

std::string ItemIndex::ToString() const { return Format("{0},{1},{2},{3}", nGenre, nDetailType, nParticular, nLevel); }

size_t ItemIndex::Hash() const { return HashOf(nGenre, nDetailType, nParticular, nLevel); }
