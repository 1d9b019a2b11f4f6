/*
 * Opens the main window, builds its parts over several frames, and routes unlocks, tips and clicks
 * to groups of buttons. Build sorts the buttons of each part into mMainSystemDic by UIClassName,
 * where later messages find them. A system without a built button has no group, so a change of its
 * state is passed over. The window counts hide requests itself, since a part hears them only once
 * its Init has run.
 */
#include "hud/main/UIMain.h"

#include "hud/HudEvents.h"
#include "tasks/OpenSystemManager.h"
#include "tasks/TaskEvents.h"
#include "tasks/tips/OpenSysTipsManager.h"
#include "ui/UIEvents.h"
#include "ui/UIHelper.h"
#include "ui/UIManager.h"
#include "widgets/controls/WidgetButton.h"
#include "widgets/tween/Tweens.h"

void UIMain::OpenWindow(const Ref<WidgetFont>& font, const Ref<UIInfo>& info) {
    using namespace MessengerKeyDefine;
    UIBase::OpenWindow(font, info);
    UIManager::Instance().mMainUI = this;
    OpenSysTipsManager::Instance().NodeFindFunc = {this, &UIMain::FindSystemTrans};
    mHideRequests = 1;
    StartRoutine(Initialize());

    mSubscriptions.Add<int32_t>(Key_OpenSystem, {this, &UIMain::OnSystemOpen});
    mSubscriptions.Add<int32_t>(Key_CloseSystem, {this, &UIMain::OnSystemClose});
    mSubscriptions.Add<std::string, bool>(Key_SetMainSystemState, {this, &UIMain::SetMainSystemState});
    for (const Symbol event : {Key_SetMainSystemTipState, Key_SystemTabTips})
        mSubscriptions.Add<std::string, bool>(event, {this, &UIMain::SetMainSystemTipState});
    mSubscriptions.Add<bool>(Key_HideMainUI,
                             [this](bool hide) { mHideRequests = std::max(0, mHideRequests + (hide ? 1 : -1)); });
}

void UIMain::CloseWindow() {
    UIBase::CloseWindow();
    // The callback points at this window, so it must not outlive the closing.
    OpenSysTipsManager::Instance().NodeFindFunc = nullptr;
    UIManager::Instance().ClearTipsState();
    DeInitialize();
    mSubscriptions.RemoveAll();
    Tweens::KillAll();
}

Routine UIMain::Initialize() {
    for (int32_t index = 0; index < MainUiChilds.Count(); ++index) {
        Build(MainUiChilds[index]);
        // The rest of the loop waits for the next frame. Messages can come in between, which is
        // why CatchUpOnHiding is needed.
        if (_delayLoadSubUI) co_await NextFrame();
    }
}

void UIMain::Build(MainUIChild& child) {
    const Ref<SceneObject> node = mInfo->Instantiate(child.TemplateName, child.Parent);
    child.SubUI = node ? node->GetComponent<UIMainSubBase>() : nullptr;
    if (!child.SubUI) return;
    child.SubUI->Init(mInfo);
    // Must follow Init: from there on the part counts requests by its own subscription, and a
    // UIMainWorldPanel has put in its first one.
    CatchUpOnHiding(*child.SubUI);
    for (const Ref<UIMainSystemOpenInfo>& button : child.SubUI->MainSystems) {
        auto& group = mMainSystemDic.GetOrAdd(button->UIClassName);
        if (!group) group = New<UIMainSystemSystemContainer>(button->UIClassName);
        group->OpenInfos.Add(button);
        if (button->UseDefaultClickEvent)
            UIHelper::AddBtnClickEvent(button->BtnInfo->Owner()->GetComponent<WidgetButton>(), this, "OnSystemClick",
                                       {Any(button)});
    }
}

// The part starts with one request of its own. With 0 outstanding that one is taken back, with 1
// nothing is left to do, and with 3 two more are added.
void UIMain::CatchUpOnHiding(UIMainSubBase& part) const {
    if (mHideRequests == 0) part.HideUI(false);
    for (int32_t request = 1; request < mHideRequests; ++request) part.HideUI(true);
}

void UIMain::DeInitialize() {
    for (const MainUIChild& child : MainUiChilds)
        if (child.SubUI) child.SubUI->DeInit();
}

void UIMain::OnSystemClick(const Ref<UIMainSystemOpenInfo>& openInfo) {
    if (openInfo && openInfo->IsOpen && !openInfo->UIClassName.empty())
        UIManager::Instance().OpenUI(openInfo->UIClassName);
}

// The flag is ignored and the unlock service asked instead, so a message that comes twice leads to
// the same state.
void UIMain::OnSystemOpenStateChange(int32_t sysId, bool) {
    const OpenSystemManager& unlocks = OpenSystemManager::Instance();
    const List<Ref<UIMainSystemSystemContainer>> groups =
        sysId < 0 ? mMainSystemDic.Values()
                  : List<Ref<UIMainSystemSystemContainer>>{GroupOf(unlocks.GetUIName(sysId).value_or(""))};
    // A system without a button here puts an empty group in the list.
    for (const auto& group : groups)
        if (group) group->SetState(unlocks.IsOpened(group->UIClassName), true);
}

void UIMain::SetMainSystemState(const std::string& uiName, bool state) {
    if (const auto group = mMainSystemDic.GetOr(uiName)) group->SetState(state, false);
}

void UIMain::SetMainSystemTipState(const std::string& uiClassName, bool state) {
    // The group gets the name as it was given, so it can be that of a tab.
    if (const auto group = GroupOf(uiClassName)) group->SetTipsState(uiClassName, state);
}

bool UIMain::GetTipStateByName(const std::string& uiClassName) const {
    return UIManager::Instance().GetTipStateByClassName(uiClassName);
}

Ref<UIMainSystemOpenInfo> UIMain::GetMainSystemInfo(const std::string& uiName) const {
    const auto group = GroupOf(uiName);
    return group ? group->GetSystemOpenInfo("") : nullptr;
}

// Serves OpenSysTipsManager as NodeFindFunc. The result is empty as long as no button of the
// system has been built.
Ref<Transform> UIMain::FindSystemTrans(const std::string& uiName) const {
    const Ref<UIMainSystemOpenInfo> button = GetMainSystemInfo(uiName);
    return button ? button->BtnInfo->GetTransform() : nullptr;
}

Ref<UIMainSystemSystemContainer> UIMain::GroupOf(const std::string& systemOrTab) const {
    const Ref<UISystemDetailInfo> system = UIManager::Instance().GetUISystemDetailInfo(systemOrTab);
    return system ? mMainSystemDic.GetOr(system->ClassName) : nullptr;
}
