/*
 * Switches the family window between the list of families and the family's own area, and shows or
 * hides its notice marks. Listen ties the window to messenger events for as long as it is open;
 * the handlers then flip scene objects or ask FamilyManager for data. Pages that open by name are
 * found through a dictionary that OpenWindow fills.
 */
#include "social/family/windows/UIFamily.h"

#include "core/Messenger.h"
#include "core/MessengerKeyDefine.h"
#include "social/SocialEvents.h"
#include "social/family/FamilyManager.h"
#include "ui/UIHelper.h"

namespace {

namespace Key = MessengerKeyDefine;

void ShowAll(const List<Ref<SceneObject>>& objects, bool state) {
    for (const Ref<SceneObject>& object : objects) UIHelper::SetActive(object, state);
}

}  // namespace

void UIFamily::OpenWindow(const Ref<WidgetFont>& font, const Ref<UIInfo>& info) {
    // Listeners and pages are in place before the base class opens the window, so an event raised
    // during that step already finds its handler and page. CloseWindow undoes this in reverse
    // order.
    Listen(true);
    for (const Ref<SceneObject>& page : mSinglePages)
        if (page) _mSinglePagesDict.Set(page->Name(), page);
    UIBase::OpenWindow(font, info);
}

void UIFamily::CloseWindow() {
    UIBase::CloseWindow();
    Listen(false);
}

void UIFamily::Listen(bool on) {
    // The callback's argument types pick the messenger, so a handler taking int32_t lands on
    // Messenger<int32_t>. One list serves both directions, which keeps additions and removals
    // paired.
    const auto apply = [on]<class... Args>(Symbol key, const Callback<Args...>& handler) {
        if (on)
            Messenger<Args...>::AddListener(key, handler);
        else
            Messenger<Args...>::RemoveListener(key, handler);
    };
    apply(Key::FamilyMsg_NewFamily, Callback<>{this, &UIFamily::OpenMainPage});
    apply(Key::FamilyMsg_FamilyDataChange, Callback<>{this, &UIFamily::OnFamilyDataChange});
    apply(Key::FamilyMsg_QuitFamily, Callback<>{this, &UIFamily::OnQuitFamily});
    apply(Key::FamilyMsg_NotifyApplication, Callback<int32_t>{this, &UIFamily::ApplycationNoticeChange});
    apply(Key::FamilyMsg_OpenSinglePage, Callback<std::string>{this, &UIFamily::OpenSinglePage});
    apply(Key::Key_ExchangeServerOver, Callback<>{this, &UIFamily::RequestFamilyList});
}

void UIFamily::OpenRequestPage() {
    SetFamilyPageObjState(false);
    FamilyManager::Instance().ShowFamilyList(0);
}

void UIFamily::OpenMainPage() { SetFamilyPageObjState(true); }

void UIFamily::SetFamilyPageObjState(bool state) {
    UIHelper::SetActive(mLeftBtnObj, state);
    UIHelper::SetActive(mainTongObj, state);
    UIHelper::SetActive(nonTongObj, !state);
}

void UIFamily::ApplycationNoticeChange(int32_t dataCnt) {
    // A count of 3 shows the marks for a player in a family; 0, or having no family, hides them.
    ShowAll(mApplicationNotices, dataCnt >= 1 && FamilyManager::HaveFamily());
}

void UIFamily::OnFamilyDataChange() {
    if (!FamilyManager::HaveFamily()) return;
    FamilyManager::Instance().ShowSelfFamilyMembers();
    FamilyManager::Instance().ShowSelfFamilyInfo();
}

void UIFamily::OpenSinglePage(const std::string& arg) {
    // A name that no page has opens nothing.
    if (const Ref<SceneObject> page = _mSinglePagesDict.GetOr(arg)) page->SetActive(true);
}

void UIFamily::OnNotifyMilitaryNotice(bool state) { ShowAll(mMilitarySkillNotices, state); }
void UIFamily::OnNotifyGetBankBouns(bool rState) { ShowAll(mBankBounsNotices, rState); }
void UIFamily::OnNotifyDonateNotice(bool state) { ShowAll(mDonateNotices, state); }

void UIFamily::OnNotifyBuildUpgrade(bool state) {
    for (const Ref<SceneObject>& notice : mBuildCanUpgradeNotices) notice->SetActive(state);
}
