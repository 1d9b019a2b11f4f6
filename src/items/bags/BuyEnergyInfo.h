#pragma once

#include <string>
#include <string_view>

#include "base/Format.h"
#include "base/List.h"
#include "base/Object.h"

/// The diamond prices of energy, one for each purchase in turn.
class REFLECTED BuyEnergyInfo final : public Object {
public:
    /// Prices separated by ';'.
    explicit BuyEnergyInfo(std::string_view prices);

    /// Purchase `nBuyCount` counts from 0, and must be in the list.
    std::string GetDiamondCost(int32_t nBuyCount) const { return ToText(mBuyEnergyDiamond[nBuyCount]); }

    List<int16_t> mBuyEnergyDiamond;
};
