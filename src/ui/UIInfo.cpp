/*
 * Turns table rows into window and tab records, tracks a window's red dots, and copies templates
 * out of its bundle. The records feed the copying: the bundle name goes into the error text and
 * the start order into the sorting of panels. `SetAsset` has to come before `Instantiate`, which
 * otherwise logs an error and gives null.
 */
#include "ui/UIInfo.h"

#include "base/Log.h"
#include "base/Numbers.h"
#include "base/Text.h"
#include "data/TabFileEx.h"
#include "engine/bundle/Bundle.h"
#include "engine/scene/Instantiate.h"
#include "ui/UIBase.h"
#include "ui/UIManager.h"
#include "widgets/Panel.h"

Ref<UISystemTabInfo> UISystemTabInfo::Parse(const TabRow& row, const Columns& columns) {
    const Ref<UISystemTabInfo> tab = New<UISystemTabInfo>();
    tab->ClassName = row.Text(columns.className);
    tab->PrefabName = row.Text(columns.prefabName);
    tab->BelongSystem = row.Text(columns.belongSystem);
    tab->IsDefault = row.Int(columns.isDefault) > 0;
    tab->Icon = row.Text(columns.icon);
    tab->TitleSprite = row.Text(columns.titleSprite);
    tab->TabDisplayName = row.Text(columns.tabDisplayName);
    tab->ShowSpr = row.Int(columns.showSpr) > 0;
    return tab;
}

Ref<UISystemDetailInfo> UISystemDetailInfo::Parse(const TabRow& row, const Columns& columns) {
    const Ref<UISystemDetailInfo> window = New<UISystemDetailInfo>();
    window->ClassName = row.Text(columns.className);
    window->AssetBundleName = row.Text(columns.assetBundleName);
    window->PrefabName = row.Text(columns.prefabName);
    window->DisplayName = row.Text(columns.displayName);
    window->StartOrder = row.Int(columns.startOrder);
    window->RemoveUIDataWhenClose = row.Int(columns.removeUIData) > 0;
    window->CanDestroyByCloseAll = row.Int(columns.canBeClosed) > 0;
    window->TabSelectedEffect = row.Text(columns.tabSelectedEffect);
    window->CanOpenWhenPlayerDead = row.Int(columns.canOpenWhenPlayerDead) > 0;
    // An empty cell leaves the list empty and is never parsed as a number; "2,5" gives two
    // entries.
    if (const std::string_view currencies = row.Text(columns.currencies); !currencies.empty()) {
        for (const std::string& number : Text::Split(currencies, ','))
            window->DisplayCurrencyArray.Add(static_cast<eCurrencyType>(::Parse<int32_t>(number)));
    }
    return window;
}

// Null when no row is flagged, even if the window has tabs.
Ref<UISystemTabInfo> UISystemDetailInfo::DefaultTab() const {
    const auto* found = mTabs.Find([](const Ref<UISystemTabInfo>& tab) { return tab->IsDefault; });
    return found ? *found : nullptr;
}

Ref<UISystemTabInfo> UISystemDetailInfo::GetSystemTabInfo(std::string_view name) const {
    const auto* found = mTabs.Find([&](const Ref<UISystemTabInfo>& tab) { return tab->ClassName == name; });
    return found ? *found : nullptr;
}

void UISystemDetailInfo::SetTipState(std::string_view className, bool state) {
    if (state)
        mTipStates.Add(className);
    else
        mTipStates.Remove(className);
}

bool UISystemDetailInfo::GetTipState(std::string_view className) const {
    return className == ClassName ? HasTips() : mTipStates.Contains(className);
}

// The new data is in place before the old is released, so a `Release` that looks here finds the
// new one. Handing over the same object again releases nothing.
void UIInfo::ReplaceData(const Ref<UIData>& data) {
    const Ref<UIData> old = std::exchange(Data, data);
    if (old && old != data) old->Release();
}

Ref<SceneObject> UIInfo::Instantiate(const std::string& name) const {
    const Ref<SceneObject> original = mBundle && mBundle->Contains(name) ? mBundle->Load<SceneObject>(name) : nullptr;
    if (!original) {
        Log::Error("not exist prefab:{0} in ui:{1}", name, DetailInfo->AssetBundleName);
        return nullptr;
    }
    const Ref<SceneObject> copy = CopyAsPrototype(original);
    copy->SetName(name);
    return copy;
}

Ref<SceneObject> UIInfo::Instantiate(const std::string& name, const Ref<Transform>& parent) const {
    const Ref<SceneObject> tab = Instantiate(name);
    if (!tab) return nullptr;
    tab->GetTransform()->ResetLocal();
    // A template's orders are relative to the window: 3 with a `StartOrder` of 100 and a `Lift` of
    // 20 becomes 123. The sum is taken once, so this code does not carry a later `Lift` to these
    // panels.
    for (const Ref<Panel>& panel : tab->GetComponentsInChildren<Panel>(Hidden::Include)) {
        // A panel that names no order goes on following the one above it.
        if (const auto order = panel->OwnSortingOrder()) panel->SetSortingOrder(*order + Order());
    }
    UIBase::SetDefaultFont(tab->GetTransform(), UIManager::Instance().Font);
    // Parenting comes last because it lets the copy's hooks run, which then find orders and font
    // already set.
    tab->GetTransform()->SetParent(parent, Keep::Local);
    return tab;
}
