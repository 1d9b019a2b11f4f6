/*
 * Lets several callers hide a part of the main display at once, by counting their requests.
 */
#include "hud/main/UIMainSubBase.h"
#include "ui/UIEvents.h"

void UIMainSubBase::Init(const Ref<UIInfo>& uiInfo) {
    mUIInfo = uiInfo;
    RegisterEvent();
}

void UIMainSubBase::DeInit() {
    mHasRegisterEvent = false;
    mSubscriptions.RemoveAll();
}

void UIMainSubBase::RegisterEvent() {
    // A second Init before DeInit must not subscribe again, or each message would count twice.
    if (!std::exchange(mHasRegisterEvent, true))
        mSubscriptions.Add<bool>(MessengerKeyDefine::Key_HideMainUI, {this, &UIMainSubBase::HideUI});
}

void UIMainSubBase::HideUI(bool hide) {
    // Two hides and one show leave 1, so the part stays hidden; a show at 0 changes nothing.
    const int32_t before = std::exchange(nHideEventCount, std::max(0, nHideEventCount + (hide ? 1 : -1)));
    if (before == (hide ? 0 : 1)) Owner()->SetActive(!hide);
}

void UIMainWorldPanel::Init(const Ref<UIInfo>& uiInfo) {
    UIMainSubBase::Init(uiInfo);
    // Adds one request, which a later show has to take back.
    HideUI(true);
}
