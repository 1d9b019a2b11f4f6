/*
 * Builds a row of currency cells, keeps their amounts current and opens a breakdown for a cell
 * that sums several currencies. Init creates the cells and writes each currency's number into its
 * cell's name, from which refreshes and clicks read it back. A money change refreshes the amounts,
 * and the breakdown too if it is open and concerned. Activation registers the bar as the current
 * one.
 */
#include "items/windows/UIMoneySet.h"

#include "base/Immortal.h"
#include "base/Numbers.h"
#include "base/Text.h"
#include "items/UIHelperItems.h"
#include "ui/UIBase.h"
#include "ui/UIHelper.h"
#include "ui/UIManager.h"
#include "ui/controls/UIMainGeneralItem.h"
#include "widgets/WidgetSprite.h"
#include "widgets/layout/WidgetGrid.h"
#include "widgets/text/WidgetLabel.h"
#include "world/WorldEvents.h"
#include "world/player/Player.h"

namespace {

constexpr int32_t kMostDigits = 8;
constexpr float kTipsDrop = 50;

// A weak reference, so being registered does not keep a bar alive.
WeakRef<UIMoneySet>& ShownBar() { return Immortal<WeakRef<UIMoneySet>>(); }

/// Ingots are accepted wherever bound ingots are.
List<eCurrencyType> SpendableAs(eCurrencyType currency) {
    // The order here is also the order of the breakdown's lines.
    if (currency == eCurrencyType::EC_TYPE_BANGYUAN) return {eCurrencyType::EC_TYPE_YUANBAO, currency};
    return {currency};
}

int32_t SpendableAmount(eCurrencyType currency) {
    // Summed in 64 bits and then capped: two amounts of 2,000,000,000 show as 2,147,483,647
    // instead of wrapping to a negative number.
    int64_t sum = 0;
    for (const eCurrencyType part : SpendableAs(currency)) sum += Player::me()->GetMyECNum(part);
    return static_cast<int32_t>(std::min<int64_t>(sum, INT32_MAX));
}

// Relies on the name that Init sets: "currency_3" gives currency 3. Renaming a cell breaks its
// amount and its clicks.
eCurrencyType CurrencyOf(const Ref<SceneObject>& cell) {
    return static_cast<eCurrencyType>(Parse<int32_t>(Text::Split(cell->Name(), '_')[1]));
}

}  // namespace

Ref<UIMoneySet> UIMoneySet::CurInstance() { return ShownBar().Lock(); }

void UIMoneySet::OnCreate() {
    UIHelper::AddBtnClickEvent(MoneyItem->ExtObj, this, "OnClickEvent", MoneyItem->Owner());
    UIHelper::AddBtnClickEvent(MoneyItem->Owner(), this, "ShowTips", MoneyItem->Owner());
    UIHelper::AddBtnClickEvent(MoneyTipsCloseBtn, this, "CloseTips");
    mSubscriptions.Add<eCurrencyType>(MessengerKeyDefine::Key_PlayerMoneyChange, {this, &UIMoneySet::OnMoneyChange});
}

void UIMoneySet::OnStart() {
    // An Init called before the start wins over the defaults below.
    if (mIsInit) return;
    const Ref<UIBase> window = Owner()->GetComponentInParent<UIBase>();
    const bool takesWindows = DisplayCurrencyArray.IsEmpty() && window && window->GetInfo();
    Init(takesWindows ? window->GetInfo()->DetailInfo->DisplayCurrencyArray : DisplayCurrencyArray);
}

void UIMoneySet::OnActivate() { ShownBar() = this; }

void UIMoneySet::OnDeactivate() {
    // If another bar has been activated since, it stays registered when this one goes.
    if (ShownBar() == this) ShownBar() = nullptr;
}

void UIMoneySet::OnDispose() {
    CurrencyTransDic.Clear();
    mSubscriptions.RemoveAll();
}

void UIMoneySet::Init(const List<eCurrencyType>& types) {
    mIsInit = true;
    DisplayCurrencyArray = types;
    CurrencyTransDic.Clear();
    mCells = UIHelper::InitItem(MoneyGrid->GetTransform(), MoneyItem, DisplayCurrencyArray.Count());
    MoneyGrid->Arrange();
    for (int32_t index = 0; index < mCells.Count(); ++index) {
        const eCurrencyType currency = DisplayCurrencyArray[index];
        const Ref<UIMainGeneralItem> cell = mCells[index];
        cell->Icon->SetSpriteName(UIHelper::CurrencySpriteName(currency));
        cell->Icon->FitToContent();
        // Must come before RefreshAmounts, which finds each cell's currency through this name.
        cell->SetName(Format("currency_{0}", currency));
        CurrencyTransDic.Set(Underlying(currency), cell->GetTransform());
    }
    RefreshAmounts();
}

void UIMoneySet::OnMoneyChange(eCurrencyType currency) {
    // All cells are refreshed, since one currency can count in more than one cell.
    RefreshAmounts();
    if (MoneyTipsObj->Active() && mTipsCurrencyArr.Contains(currency)) RefreshTips();
}

void UIMoneySet::RefreshAmounts() {
    for (const Ref<UIMainGeneralItem>& cell : mCells)
        cell->Description->SetText(UIHelper::NormalizeCount(SpendableAmount(CurrencyOf(cell->Owner())), kMostDigits));
}

Ref<Transform> UIMoneySet::GetECIconPos(int32_t currency) const {
    const int32_t index = DisplayCurrencyArray.IndexOf(static_cast<eCurrencyType>(currency));
    // A currency that is not in the list has no valid index and ends up as null here.
    return mCells.HasIndex(index) ? mCells[index]->Icon->GetTransform() : nullptr;
}

void UIMoneySet::OnClickEvent(const Ref<SceneObject>& cell) {
    UIManager::DoAddCurrency(CurrencyOf(cell), Owner()->GetComponentInParent<UIBase>());
}

void UIMoneySet::ShowTips(const Ref<SceneObject>& cell) {
    const List<eCurrencyType> parts = SpendableAs(CurrencyOf(cell));
    // A currency that stands only for itself has nothing to break down.
    if (parts.Count() < 2) return;
    // Set before RefreshTips, which builds its lines from this list.
    mTipsCurrencyArr = parts;
    MoneyTipsObj->SetActive(true);
    RefreshTips();
    // The cell's position is converted into the space of the grid's parent, so the breakdown must
    // share that parent to land under the cell. A local height of 300 becomes 250.
    const Vector3 place = MoneyGrid->GetTransform()->Parent()->InverseTransformPoint(cell->GetTransform()->Position());
    MoneyTipsObj->GetTransform()->SetLocalPosition(place - kUp * kTipsDrop);
}

void UIMoneySet::RefreshTips() {
    const auto fill = [this](const Ref<UIGeneralItem>& line, int32_t index) {
        line->Description->SetText(Format("{0}:", UIHelper::GetMoneyName(mTipsCurrencyArr[index])));
        // The separate amounts are shown in full, unlike the shortened and capped sum in the cell.
        line->ExtLabel->SetText(ToText(Player::me()->GetMyECNum(mTipsCurrencyArr[index])));
    };
    UIHelper::InitItem(MoneyTipsGrid->GetTransform(), MoneyTipsItem, mTipsCurrencyArr.Count(), fill);
    MoneyTipsGrid->Arrange();
}

// The list of currencies stays behind, so OnMoneyChange checks that the breakdown is active before
// using it.
void UIMoneySet::CloseTips() { MoneyTipsObj->SetActive(false); }
