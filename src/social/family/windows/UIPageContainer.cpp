#include "social/family/windows/UIPageContainer.h"

#include "base/Log.h"
#include "base/Numbers.h"
#include "core/Messenger.h"
#include "social/SocialEvents.h"
#include "social/family/FamilyManager.h"
#include "social/family/windows/UIFamilyPageInfo.h"
#include "widgets/controls/Toggle.h"
#include "widgets/layout/WidgetGrid.h"

namespace {

namespace Key = MessengerKeyDefine;

/// The rights that show the first titles, in title order.
constexpr FamilyRights kTitleRights[] = {FamilyRights::LookMemberList, FamilyRights::LookApplyInvite,
                                         FamilyRights::LookFamilyOfficial, FamilyRights::LookFamilyGroup};

}  // namespace

void UIPageContainer::OnCreate() { ShowPermittedTitles(); }

// The area first shows on the family's state, which comes before the own member's record: a founder, or a player
// accepted while the window is open, has no rights yet then. They are read again as the own record arrives or changes.
void UIPageContainer::OnActivate() {
    Messenger<>::AddListener(Key::FamilyMsg_RefreshMainPage, {this, &UIPageContainer::ShowPermittedTitles});
}

void UIPageContainer::OnDeactivate() {
    Messenger<>::RemoveListener(Key::FamilyMsg_RefreshMainPage, {this, &UIPageContainer::ShowPermittedTitles});
}

void UIPageContainer::ShowPermittedTitles() {
    for (size_t title = 0; title < std::size(kTitleRights); ++title)
        if (PageTitle.HasIndex(static_cast<int32_t>(title)))
            CheckSelfRight(PageTitle[static_cast<int32_t>(title)], kTitleRights[title]);
    if (Grid) Grid->Arrange();
}

void UIPageContainer::CheckSelfRight(const Ref<SceneObject>& rTitle, FamilyRights rRight) {
    rTitle->SetActive(FamilyManager::CheckSelfMemberRight(rRight));
}

void UIPageContainer::OnTabValueChange(const Ref<Toggle>& toggle) {
    if (!toggle->Value()) return;
    UpdatePageInfo(Parse<int32_t>(toggle->Name()));
}

void UIPageContainer::UpdatePageInfo(int32_t idx) {
    if (_mPreIndx >= 0 && mAllPages.HasIndex(_mPreIndx)) mAllPages[_mPreIndx]->Owner()->SetActive(false);
    if (!mAllPages.IsEmpty() && idx >= 0 && idx < mAllPages.Count()) {
        const Ref<UIFamilyPageInfo>& page = mAllPages[idx];
        page->Owner()->SetActive(true);
        page->OpenPage();
        _mPreIndx = idx;
        return;
    }
    Log::Error("404");
}
