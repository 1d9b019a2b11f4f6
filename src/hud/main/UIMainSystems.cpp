/*
 * Locks and unlocks the buttons that open systems, and switches their tip marks. A container hands
 * a change of state to its buttons, and a button shows it by visibility or by colour. The lock
 * kept in IsOpen also gates the tips, so a saved state has to come before them.
 */
#include "hud/main/UIMainSystems.h"

#include "core/Messenger.h"
#include "hud/HudEvents.h"
#include "lua/LuaScriptMgr.h"
#include "ui/UIManager.h"
#include "widgets/WidgetSprite.h"
#include "widgets/text/WidgetLabel.h"

void UIMainSystemOpenInfo::SetState(bool state, bool saveState) {
    if (saveState) IsOpen = state;
    BtnInfo->Owner()->SetActive(state || !CanBeHideWhenNotOpen);
    if (CanBeHideWhenNotOpen) return ArrangeGrid();

    // The look follows IsOpen rather than state, so a passing change without saveState leaves it
    // as it was.
    for (const Ref<WidgetSprite>& sprite : BtnInfo->Icon->Owner()->GetComponentsInChildren<WidgetSprite>())
        sprite->SetColor(IsOpen ? Color::White() : Color::Black());
    BtnInfo->Description->SetGradient(IsOpen);
}

void UIMainSystemOpenInfo::ArrangeGrid() const {
    if (!ParentGrid) return;
    // Either of these takes the grid's place.
    const bool isAtWar = LuaScriptMgr::GetLuaMemberInPath<bool>("NationalWarMgr.NationalModelState");
    const bool showsMap = LuaScriptMgr::GetLuaMemberInPath<bool>("uiMainRightTop.IsShowMapSp");
    // While one of them holds, the grid's visibility is left as it is; nothing is switched off
    // here.
    if (!isAtWar && !showsMap) ParentGrid->Owner()->SetActive(true);
    ParentGrid->ArrangeLater();
}

void UIMainSystemOpenInfo::SetTipState(bool state) {
    if (IsOpen) BtnInfo->ExtSpr->Owner()->SetActive(state);
}

void UIMainSystemSystemContainer::SetState(bool state, bool saveState) {
    for (const auto& button : OpenInfos) button->SetState(state, saveState);
}

void UIMainSystemSystemContainer::SetTipsState(const std::string& className, bool state) {
    if (OpenInfos.IsEmpty() || !OpenInfos[0]->IsOpen) return;
    UIManager::Instance().SetTipState(className, state);
    // className may name a tab, so the mark asks for the state under the system's own name.
    const bool hasTips = UIManager::Instance().GetTipStateByClassName(UIClassName);
    for (const auto& button : OpenInfos) button->SetTipState(hasTips);
    Messenger<std::string, bool>::Broadcast(MessengerKeyDefine::Key_MainSystemTipChange, UIClassName, state);
}

Ref<UIMainSystemOpenInfo> UIMainSystemSystemContainer::GetSystemOpenInfo(std::string_view sign) const {
    for (const auto& button : OpenInfos)
        if (button->Sign == sign) return button;
    return nullptr;
}
