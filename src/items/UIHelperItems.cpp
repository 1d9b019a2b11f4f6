/*
 * Helps windows show currencies and items: names and symbols, checks of whether a cost can be
 * paid, borrowed item cells, and colours for a ratio. Currency texts come from CurrencyMgr, while
 * item costs are compared with the bag through ItemManager. The list checks call the single checks
 * entry by entry, and a flag passed down decides whether a shortage is also brought to the
 * player's notice. Both colour functions share QualityOfRatio, so text and background change at
 * the same limits.
 */
#include "items/UIHelperItems.h"

#include "base/Text.h"
#include "items/CurrencyMgr.h"
#include "items/ItemManager.h"
#include "items/cells/windows/UIPropItem.h"
#include "items/cells/windows/UIPropItemMgr.h"
#include "ui/UIManager.h"
#include "widgets/layout/WidgetGrid.h"
#include "widgets/text/WidgetLabel.h"

namespace {

// The cell is placed at the parent's origin; a caller that needs a layout arranges the cells
// afterwards.
Ref<UIPropItem> BorrowCell(const Ref<UIBase>& window, const Ref<Transform>& parent, const std::string& name) {
    return UIPropItemMgr::Instance().GetPropItem(window, parent, Vector3(0), name);
}

// Limits are inclusive and tested from the top down, so 1 and above is Orange and anything under
// 0.3, negatives included, is Normal. As floats, 0.9f is about 0.89999998 and yields Blue, while
// 0.6f and 0.3f lie slightly above their limits and reach Blue and Green.
PropQuality QualityOfRatio(float ratio) {
    // The limits are doubles, so that 0.9f falls just short of its own.
    const auto wide = static_cast<double>(ratio);
    if (wide >= 1) return PropQuality::Orange;
    if (wide >= 0.9) return PropQuality::Purple;
    if (wide >= 0.6) return PropQuality::Blue;
    return wide >= 0.3 ? PropQuality::Green : PropQuality::Normal;
}

}  // namespace

std::string UIHelper::ParseCurrency2LabelName(eCurrencyType currency) {
    return CurrencyMgr::Instance().GetCurrencyLabelName(currency);
}

// Lets callers that hold the currency as a plain number use the same lookup; the number is cast
// without a range check.
std::string UIHelper::ParseCurrency2LabelName(int32_t currency) {
    return ParseCurrency2LabelName(static_cast<eCurrencyType>(currency));
}

std::string UIHelper::CurrencySpriteName(eCurrencyType currency) {
    return CurrencyMgr::Instance().GetCurrencySpriteName(currency);
}

std::string UIHelper::CurrencySpriteName(int32_t currency) {
    return CurrencySpriteName(static_cast<eCurrencyType>(currency));
}

std::string UIHelper::GetMoneyName(eCurrencyType currency) { return CurrencyMgr::Instance().GetCurrencyName(currency); }

// The symbol and the amount are joined without a space.
std::string UIHelper::GetMoneyDes(eCurrencyType eType, int64_t MoneyNum) {
    return ParseCurrency2LabelName(eType) + ToText(MoneyNum);
}

// An absent cost counts as not enough and shows no tip, as there is no item to name. Holding
// exactly the needed number is enough.
bool UIHelper::IsMaterialEnough(const std::optional<CommonMaterialData>& materialData, bool handleNotEnough) {
    if (!materialData) return false;
    if (ItemManager::Instance().GetItemNumInBag(materialData->itemIndex) >= materialData->materialNum) return true;
    if (handleNotEnough) UIManager::ShowSearchItemTip(materialData->itemIndex);
    return false;
}

// Currencies are not counted in the bag, so this overload hands the amount and the flag to
// CheckMoneyEnough.
bool UIHelper::IsMaterialEnough(const CurrencyData& materialData, bool handleNotEnough) {
    return CheckMoneyEnough(materialData.currencyType, materialData.materialNum, handleNotEnough);
}

// An empty list costs nothing and is enough. Entries are compared with the bag one at a time and
// not added up, so a list should name an item once.
bool UIHelper::IsItemEnough(const List<CommonMaterialData>& commonMaterialDatas, bool trackNotEnoughItem) {
    return !commonMaterialDatas.Any([&](const auto& cost) { return !IsMaterialEnough(cost, trackNotEnoughItem); });
}

bool UIHelper::IsMoneyEnough(const List<CurrencyData>& currencyDatas, bool exchangeNotEnoughMoney) {
    return !currencyDatas.Any([&](const auto& cost) { return !IsMaterialEnough(cost, exchangeNotEnoughMoney); });
}

// ShowChildren calls borrow when it needs another cell and the second function for the children it
// shows; that one gathers the cells to return.
List<Ref<UIPropItem>> UIHelper::GetOrRequestPropItem(const Ref<UIBase>& uiBase, const Ref<Transform>& parent,
                                                     int32_t totalCount) {
    List<Ref<UIPropItem>> cells;
    const auto borrow = [&] { return BorrowCell(uiBase, parent, "")->Owner(); };
    ShowChildren(parent->Owner(), totalCount, borrow,
                 [&](const Ref<SceneObject>& child, int32_t) { cells.Add(child->GetComponent<UIPropItem>()); });
    return cells;
}

void UIHelper::SetShowPropItem(const Ref<WidgetGrid>& grid, const List<CommonMaterialData>& mAward,
                               const Ref<UIBase>& uIBase, uint32_t itemForShow) {
    const auto borrow = [&] {
        const Ref<UIPropItem> cell = BorrowCell(uIBase, grid->GetTransform(), "propItem");
        // Done when a cell is borrowed, so a child that is already there is not set up again.
        cell->FastSetClickDefault(nullptr);
        return cell->Owner();
    };
    ShowChildren(grid->Owner(), mAward.Count(), borrow, [&](const Ref<SceneObject>& child, int32_t index) {
        const Ref<UIPropItem> cell = child->GetComponent<UIPropItem>();
        // Init receives 0 as its number; the amount is written straight to the label afterwards,
        // so that order must stay.
        cell->Init(mAward[index].itemIndex, itemForShow, 0, nullptr, 0);
        cell->NumLabel->SetText(ToText(mAward[index].materialNum));
    });
    // Comes last, once the children to lay out are in place.
    grid->Arrange();
}

std::string UIHelper::ShowLabColor(const std::string& content, float val) {
    return ItemManager::GetColorStr(content, QualityOfRatio(val), false);
}

void UIHelper::SetBgColor(const Ref<Widget>& bg, float val) {
    const PropQuality quality = QualityOfRatio(val);
    // Normal has a fixed grey here instead of the colour code used for text.
    if (quality == PropQuality::Normal) return bg->SetColor(HexColorToColor("B9B9B9FF"));
    const std::string code = ItemManager::GetColorStr(quality, false);
    // The code is made for label text and stands in square brackets. They are trimmed and a full
    // alpha is added: [00FF00] would become 00FF00ff.
    bg->SetColor(HexColorToColor(Format("{0}ff", Text::Trim(code, "[]"))));
}
