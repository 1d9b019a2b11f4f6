/*
 * Tracks which systems of this corner have a tip, so that one mark can stand for all of them. Init
 * enters the tracked buttons in sysTips, and both setters drop names they do not find there.
 * SetToFuncTip feeds the shared mark through mSystemsWithTips, while SetToCustomFuncTip leaves
 * that mark alone.
 */
#include "hud/main/UIMainRightBottom.h"

#include "hud/HudEvents.h"
#include "tasks/TaskEvents.h"
#include "ui/UIManager.h"
#include "widgets/WidgetSprite.h"

void UIMainRightBottom::Init(const Ref<UIInfo>& uiInfo) {
    using namespace MessengerKeyDefine;
    UIMainWorldPanel::Init(uiInfo);
    for (const auto& button : MainSystems)
        if (!TipIgnoreClass.Contains(button->UIClassName)) sysTips.Set(button->UIClassName, false);

    mSubscriptions.Add<bool>(Key_HideMainRightBottom, {this, &UIMainRightBottom::SetHideEvent});
    mSubscriptions.Add<std::string, bool>(Key_MainSystemTipChange, {this, &UIMainRightBottom::SetToFuncTip});
    mSubscriptions.Add<std::string, bool>(Key_CustomSystemTipChange, {this, &UIMainRightBottom::SetToCustomFuncTip});
}

void UIMainRightBottom::SetToFuncTip(const std::string& uiClassName, bool state) {
    bool* hasTip = sysTips.Find(uiClassName);
    if (!hasTip) return;
    // `state` is that of one tab, and another may still have a tip.
    *hasTip = state || UIManager::Instance().GetTipStateByClassName(uiClassName);
    *hasTip ? mSystemsWithTips.Add(uiClassName) : mSystemsWithTips.Remove(uiClassName);
    // With two systems in the set, clearing one leaves 1, and the mark stays on.
    toFuncTip->SetActive(tipsCount() > 0);
}

void UIMainRightBottom::SetToCustomFuncTip(const std::string& uiClassName, bool state) {
    bool* hasTip = sysTips.Find(uiClassName);
    // Ends here if the state is the one recorded last, whichever setter recorded it.
    if (!hasTip || std::exchange(*hasTip, state) == state) return;
    for (const auto& button : MainSystems)
        if (button->UIClassName == uiClassName) return button->BtnInfo->ExtSpr->Owner()->SetActive(state);
}
