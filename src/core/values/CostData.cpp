/*
 * Builds an item cost from five texts, read in the constructor's order.
 */
#include "core/values/CostData.h"

#include "base/Numbers.h"

CommonMaterialData CommonMaterialData::FromTexts(const List<std::string>& texts) {
    const auto at = [&](int32_t index) { return Parse<int32_t>(texts[index]); };
    return {at(0), at(1), at(2), at(3), at(4)};
}
