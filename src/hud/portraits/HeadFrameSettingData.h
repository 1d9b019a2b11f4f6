#pragma once

#include <string>

#include "base/Marks.h"
#include "base/Ref.h"
#include "core/values/ItemIndex.h"

enum class eCurrencyType : int32_t;

/// A row of the table "headframe".
struct REFLECTED HeadFrameSettingData final : Object {
    static constexpr auto kNotSold = static_cast<eCurrencyType>(-1);

    int32_t HeadFrameId = 0;
    /// Its template in the bundle of frames.
    std::string ResName;
    std::string FrameName;
    ItemIndex FrameItemIndex;
    eCurrencyType CostCurrency = kNotSold;
    int32_t Cost = 0;
    std::string Description;
    /// Every player owns it.
    bool InitialState = false;
    int32_t BuyValidTime = 0;

    bool CanSel() const { return CostCurrency != kNotSold; }
    /// Whether the own player owns it, and wears it.
    bool IsObtain() const;
    bool IsUsing() const;
};
