#pragma once

#include "ui/UIHelper.h"

class UIPropItem;
class Widget;
class WidgetGrid;
enum class ePropShowItem : uint32_t;

/// The currencies' names and symbols, the checks of what the bag holds, the item cells that windows borrow, and the
/// colours of the qualities.
namespace REFLECTED UIHelper {

/// Shows `totalCount` item cells under `parent`, the missing ones lent to `uiBase` until it closes.
List<Ref<UIPropItem>> GetOrRequestPropItem(const Ref<UIBase>& uiBase, const Ref<Transform>& parent, int32_t totalCount);
inline uint32_t ParseToUIntByEPropShowItem(ePropShowItem ePropShow) { return static_cast<uint32_t>(ePropShow); }
/// `itemForShow` is a set of `ePropShowItem` flags.
void SetShowPropItem(const Ref<WidgetGrid>& grid, const List<CommonMaterialData>& mAward, const Ref<UIBase>& uIBase,
                     uint32_t itemForShow);
/// The text that labels print as the currency's symbol.
std::string ParseCurrency2LabelName(eCurrencyType currency);
NOT_REFLECTED std::string ParseCurrency2LabelName(int32_t currency);
std::string CurrencySpriteName(eCurrencyType currency);
NOT_REFLECTED std::string CurrencySpriteName(int32_t currency);
inline std::string GetMoneySpriteName(eCurrencyType moneyType) { return CurrencySpriteName(moneyType); }
inline std::string GetEC_IconName(eCurrencyType ecType) { return CurrencySpriteName(ecType); }
std::string GetMoneyName(eCurrencyType currency);
inline std::string GetECName(int32_t index) { return GetMoneyName(static_cast<eCurrencyType>(index)); }
std::string GetMoneyDes(eCurrencyType eType, int64_t MoneyNum);
bool IsMaterialEnough(const std::optional<CommonMaterialData>& materialData, bool handleNotEnough);
bool IsMaterialEnough(const CurrencyData& materialData, bool handleNotEnough);
bool IsItemEnough(const List<CommonMaterialData>& commonMaterialDatas, bool trackNotEnoughItem);
bool IsMoneyEnough(const List<CurrencyData>& currencyDatas, bool exchangeNotEnoughMoney);
/// In the colour of the quality that a ratio from 0 to 1 stands for.
std::string ShowLabColor(const std::string& content, float val);
void SetBgColor(const Ref<Widget>& bg, float val);

}  // namespace REFLECTED UIHelper
