#pragma once

#include <concepts>

#include "base/Format.h"
#include "base/List.h"
#include "core/values/ItemIndex.h"

enum class REFLECTED eCurrencyType : int32_t {
    EC_UnKnown = -1,
    EC_TYPE_RENMINBI,
    EC_TYPE_YUANBAO,
    EC_TYPE_BANGYUAN,
    EC_TYPE_YINDING,
    EC_TYPE_TONGQIAN,
    EC_TYPE_Exp,
    EC_Type_ZHENGQI,
    EC_Type_WUXUN,
    EC_Type_FAMILYDONATE,
    EC_Type_FAMILYMONEY,
    EC_TYPE_JiangHun,
    EC_TYPE_CuLian,
    EC_TYPE_JiangXin,
    EC_TYPE_ZhuanPan,
    EC_TYPE_FAMLITYBATTLEPOINT,
    EC_TYPE_MingWang,
    EC_TYPE_JingJiDian,
    EC_TYPE_RongYu,
    EC_TYPE_ShiZhuang,
    EC_TYPE_JiNeng,
    EC_TYPE_Food,
    EC_TYPE_Wood,
    EC_TYPE_Luck,
    EC_TYPE_Title,
    EC_TYPE_CoupleValue,
    EC_TYPE_Brother,
    EC_TYPE_Extra1,
    EC_TYPE_Extra2,
    EC_TYPE_Extra3,
    EC_TYPE_Extra4,
    EC_TYPE_Extra5,
    EC_TYPE_Extra6,
    EC_TYPE_Extra7,
    EC_TYPE_Extra8,
    EC_TYPE_Extra9,
    EC_TYPE_Extra10,
    Count,
};

/// An amount of something.
template <class T>
concept IMaterialData = std::same_as<decltype(T::materialNum), int32_t>;

/// So many items of one template.
struct REFLECTED CommonMaterialData {
    ItemIndex itemIndex;
    int32_t materialNum = 0;

    CommonMaterialData() = default;
    CommonMaterialData(ItemIndex index, int32_t count) : itemIndex(index), materialNum(count) {}
    CommonMaterialData(int32_t g, int32_t d, int32_t p, int32_t l, int32_t c) : itemIndex{g, d, p, l}, materialNum(c) {}
    /// From the texts of the genre, detail type, particular, level and count, each a plain integer. Throws on one that
    /// is missing or malformed.
    NOT_REFLECTED static CommonMaterialData FromTexts(const List<std::string>& texts);

    std::string ToString() const { return Format("{0},{1}", itemIndex, materialNum); }
    bool operator==(const CommonMaterialData&) const = default;
};

/// So much of one currency.
struct REFLECTED CurrencyData {
    eCurrencyType currencyType{};
    int32_t materialNum = 0;

    std::string ToString() const { return Format("{0},{1}", currencyType, materialNum); }
    bool operator==(const CurrencyData&) const = default;
};

/// One reward: a currency type, and what goes with it (an amount, or an item's numbers).
struct REFLECTED RewardData {
    eCurrencyType type{};
    List<int32_t> lstParams;
};
