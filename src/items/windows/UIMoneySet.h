#pragma once

#include "core/Messenger.h"
#include "core/values/CostData.h"
#include "engine/scene/Component.h"

class UIGeneralItem;
class UIMainGeneralItem;
class WidgetButton;
class WidgetGrid;

/// A window's bar of the player's currencies. The cell of bound ingots counts the ingots too, and opens a breakdown.
class UIMoneySet final : public Component {
public:
    Ref<WidgetGrid> MoneyGrid;
    /// The template of a cell: `Icon`, the amount in `Description`, and the "+" button on `ExtObj`.
    Ref<UIMainGeneralItem> MoneyItem;
    /// When empty at first, those of its window.
    List<eCurrencyType> DisplayCurrencyArray;
    /// The cells, by their currencies' numbers.
    Dictionary<int32_t, Ref<Transform>> CurrencyTransDic;
    /// The breakdown.
    Ref<SceneObject> MoneyTipsObj;
    Ref<WidgetGrid> MoneyTipsGrid;
    /// The template of a line: the name in `Description`, and the amount in `ExtLabel`.
    Ref<UIGeneralItem> MoneyTipsItem;
    Ref<WidgetButton> MoneyTipsCloseBtn;

    /// The bar that was shown last, for as long as it is.
    static Ref<UIMoneySet> CurInstance();

    void Init(const List<eCurrencyType>& types);
    /// Empty for a currency that is not shown.
    Ref<Transform> GetECIconPos(int32_t currency) const;

    /// The "+" button of that cell.
    void OnClickEvent(const Ref<SceneObject>& cell);
    void ShowTips(const Ref<SceneObject>& cell);
    void CloseTips();

private:
    void OnCreate() override;
    void OnStart() override;
    void OnActivate() override;
    void OnDeactivate() override;
    void OnDispose() override;
    void OnMoneyChange(eCurrencyType currency);
    void RefreshAmounts();
    void RefreshTips();

    bool mIsInit = false;
    List<Ref<UIMainGeneralItem>> mCells;
    List<eCurrencyType> mTipsCurrencyArr;
    Subscriptions mSubscriptions;
};
