/*
 * Shows the applications to the own family and the invitations from other families as two scroll
 * lists, and sends the player's answers through FamilyManager. Lists are redrawn when Messenger
 * events announce new data, and the scroll view then asks for its rows one index at a time. A row
 * that answers an application or refuses an invitation broadcasts Key_MsgSelectItem with itself
 * and its index, and the owning list drops that entry and lays its rows out again. Accepting an
 * invitation closes the family window instead. Both lists listen to the same key, so they check
 * the sender's type before they trust the index.
 */
#include "social/family/windows/members/UIFamilyApplicationPage.h"

#include "base/Log.h"
#include "base/Text.h"
#include "core/Messenger.h"
#include "data/StringsMgr.h"
#include "engine/physics/Collider.h"
#include "social/SocialEvents.h"
#include "social/family/FamilyManager.h"
#include "social/family/FamilySettingMgr.h"
#include "ui/UIHelper.h"
#include "ui/UIManager.h"
#include "ui/controls/MSG_SelectItem.h"
#include "ui/controls/UIMainGeneralItem.h"
#include "widgets/Panel.h"
#include "widgets/WidgetSprite.h"
#include "widgets/controls/WidgetButton.h"
#include "widgets/layout/ScrollView.h"
#include "widgets/text/WidgetLabel.h"

namespace {

namespace Key = MessengerKeyDefine;

// The answer values handed to ReplyApplication; the header's click handlers pass the same 1 and 0
// as literals, so both places must agree.
constexpr int32_t kAccept = 1;
constexpr int32_t kRefuse = 0;
// Local positions of the leader's name in an invitation: x is -197 when a title is shown and -236
// otherwise, a shift of 39 units to make room.
constexpr Vector3 kLeaderBesideTitle{-197, 0, 0};
constexpr Vector3 kLeaderAlone{-236, 0, 0};

}  // namespace

void UIFamilyApplicationPage::OpenPage() {
    FamilyManager::Instance().ShowApplications();
    Listen(true);
    // Opening the page counts as having seen the applications, so the pending count goes to zero
    // even though none is answered yet.
    FamilyProxy::SetApplyFamilyCount(0);
    // Paints the tick from the family's stored setting; SetAllAgree sends nothing, unlike
    // OnButtonClick.
    SetAllAgree(family->AutoAgreeAllApply != 0);
}

void UIFamilyApplicationPage::OnDeactivate() { Listen(false); }

void UIFamilyApplicationPage::Listen(bool on) {
    // OpenPage can run again while the page is open, and OnDeactivate can run without it. This
    // check keeps each listener registered at most once and makes a surplus removal do nothing.
    if (on == mListening) return;
    mListening = on;
    // The callbacks are built from the same object and method for both directions, so that removal
    // names exactly what was added. A new listener has to go into both branches below.
    const Callback<List<Ref<FamilyApplicationData>>> show{this, &UIFamilyApplicationPage::ShowApplicationList};
    const Callback<Ref<MSG_SelectItem>> remove{this, &UIFamilyApplicationPage::RemoveApplication};
    const Callback<> acceptAll{this, &UIFamilyApplicationPage::AgreeAllApplication};
    const Callback<> refuseAll{this, &UIFamilyApplicationPage::RefuseAllApplication};
    if (on) {
        Messenger<List<Ref<FamilyApplicationData>>>::AddListener(Key::FamilyMsg_ShowApplications, show);
        Messenger<Ref<MSG_SelectItem>>::AddListener(Key::Key_MsgSelectItem, remove);
        Messenger<>::AddListener(Key::FamilyMsg_AcceptAllApplication, acceptAll);
        Messenger<>::AddListener(Key::FamilyMsg_RefuseAllApplication, refuseAll);
    } else {
        Messenger<List<Ref<FamilyApplicationData>>>::RemoveListener(Key::FamilyMsg_ShowApplications, show);
        Messenger<Ref<MSG_SelectItem>>::RemoveListener(Key::Key_MsgSelectItem, remove);
        Messenger<>::RemoveListener(Key::FamilyMsg_AcceptAllApplication, acceptAll);
        Messenger<>::RemoveListener(Key::FamilyMsg_RefuseAllApplication, refuseAll);
    }
}

void UIFamilyApplicationPage::OnUpdateItem(const Ref<SceneObject>& arg, int32_t idx,
                                           const Ref<ScrollViewExtension>& /*sc*/) {
    // The row may lack the component, or its index may lie past the end of a list that has just
    // shrunk; either way it is left as it was.
    if (const Ref<UIFamilyApplicationInfo> row = arg->GetComponent<UIFamilyApplicationInfo>();
        row && _mAllApplications.HasIndex(idx))
        row->UpdateShow(_mAllApplications[idx]);
}

void UIFamilyApplicationPage::OnClickEvent(const Ref<SceneObject>& argObj) {
    // Only the part of the object's name before the first underscore selects the action, so
    // "allacp_1" acts like "allacp".
    const std::string action = Text::Split(argObj->Name(), '_')[0];
    if (action == "allacp")
        AgreeAllApplication();
    else if (action == "allref")
        RefuseAllApplication();
    else
        Log::Error("404");
}

void UIFamilyApplicationPage::ShowApplicationList(const List<Ref<FamilyApplicationData>>& dataList) {
    _mAllApplications = dataList;
    if (!_mAllApplications.IsEmpty())
        InitScrollContent(_mAllApplications.Count(), 0);
    else
        scrollExtension->Release();
    // The right is read again with every list shown, whereas the rows keep the value they read
    // when created. It alone decides the two buttons, which therefore stay enabled over an empty
    // list if the player has the right.
    const bool may = FamilyManager::CheckSelfMemberRight(FamilyRights::AcceptPeople);
    acceptAllBtn->SetIsEnabled(may);
    refuseAllBtn->SetIsEnabled(may);
}

void UIFamilyApplicationPage::RemoveApplication(const Ref<MSG_SelectItem>& param) {
    // Rows of the invitation list send the same message, and their index would point at an
    // unrelated application here.
    if (!param->sender.As<UIFamilyApplicationInfo>() || !_mAllApplications.HasIndex(param->selectIdx)) return;
    // With five applications and selectIdx 2, the third is taken out and four rows are laid out
    // again, so the later ones move up by one index. The entry itself is kept in hand because the
    // second list is searched by entry, not by index.
    const Ref<FamilyApplicationData> gone = _mAllApplications.TakeAt(param->selectIdx);
    // The bridge keeps the same list.
    FamilyProxy::applications().Remove(gone);
    InitScrollContent(_mAllApplications.Count(), 0);
}

void UIFamilyApplicationPage::AgreeAllApplication() { ReplyAll(kAccept); }
void UIFamilyApplicationPage::RefuseAllApplication() { ReplyAll(kRefuse); }

void UIFamilyApplicationPage::ReplyAll(int32_t answer) {
    // Each shown application is answered once, whatever the replies change meanwhile.
    const List<Ref<FamilyApplicationData>> shown = _mAllApplications;
    for (const Ref<FamilyApplicationData>& application : shown)
        FamilyManager::Instance().ReplyApplication(application->playerId, answer);
    FamilyProxy::applications().Clear();
    // Showing an empty list also empties _mAllApplications and releases the scroll content.
    ShowApplicationList({});
}

void UIFamilyApplicationPage::OnButtonClick(const Ref<SceneObject>& selectGO) {
    // The flip comes first, since the new state is what gets sent: a hidden tick becomes visible
    // and sends 1, a visible one is hidden and sends 0.
    selectGO->SetActive(!selectGO->Active());
    FamilyManager::Instance().AutoAgreeAllApply(selectGO->Active() ? 1 : 0);
}

void UIFamilyApplicationPage::SetAllAgree(bool select) { SelectGO->SetActive(select); }

void UIFamilyApplicationInfo::OnCreate() {
    ScrollerViewItem::OnCreate();
    _mAcceptBtnBoxCol = _mAcceptBtn->GetComponent<BoxCollider>();
    _mRefuseBtnBoxCol = _mRefuseBtn->GetComponent<BoxCollider>();
    // Read once per row; UpdateShow applies this stored value each time the row is given another
    // application.
    _mSelfRight = FamilyManager::CheckSelfMemberRight(FamilyRights::AcceptPeople);
}

void UIFamilyApplicationInfo::UpdateShow(const Ref<FamilyApplicationData>& data) {
    _mData = data;
    _mFactionSpr->SetSpriteName(UIHelper::GetJobSmallIcon(data->faction));
    _mNameLabel->SetText(data->szName);
    _mLevelLabel->SetText(std::to_string(data->level));
    _mPointLabel->SetText(std::to_string(data->battlePoint));
    SetBtnState(_mSelfRight);
}

// Changes colour and collider together, so that greyed buttons also lose their hit area. Buttons
// without an icon or a collider are skipped for that part.
void UIFamilyApplicationInfo::SetBtnState(bool state) {
    for (const Ref<UIMainGeneralItem>& button : {_mAcceptBtn, _mRefuseBtn})
        if (button->Icon) button->Icon->SetColor(state ? Color::White() : UIHelper::GrayColor);
    for (const Ref<BoxCollider>& area : {_mAcceptBtnBoxCol, _mRefuseBtnBoxCol})
        if (area) area->SetEnabled(state);
}

// Any value other than kAccept shows the refusal text, but arg itself goes to the server
// unchanged.
void UIFamilyApplicationInfo::OnReplyApplication(int32_t arg) {
    if (!_mData) return;
    UIManager::PushScreenTip(StringsMgr::Get(
        arg == kAccept ? "C_STR_FAMILY_AcceptApplication" : "C_STR_FAMILY_RefuseApplication", _mData->szName));
    FamilyManager::Instance().ReplyApplication(_mData->playerId, arg);
    const Ref<MSG_SelectItem> message = New<MSG_SelectItem>();
    message->sender = this;
    message->selectIdx = index;
    // The broadcast comes last because the page reacts by laying out its rows again, which can
    // give this row another application and so change _mData and index.
    Messenger<Ref<MSG_SelectItem>>::Broadcast(Key::Key_MsgSelectItem, message);
}

void UIFamilyInvitedList::OnCreate() {
    mScrollEx->onUpdateItem += {this, &UIFamilyInvitedList::OnUpdateItem};
    // The handlers are given by name, so renaming Close or RefuseAll means changing these strings
    // as well.
    UIHelper::AddBtnClickEvent(closeBtn, this, "Close");
    UIHelper::AddBtnClickEvent(refuseBtn, this, "RefuseAll");
}

void UIFamilyInvitedList::OnActivate() {
    FamilyManager::Instance().ShowInvite();
    Messenger<>::AddListener(Key::FamilyMsg_ShowInvitedList, {this, &UIFamilyInvitedList::ShowInvitations});
    // Draws at once what FamilyProxy already holds; the event registered above redraws the list
    // when newer data is announced.
    ShowInvitations();
    Messenger<Ref<MSG_SelectItem>>::AddListener(Key::Key_MsgSelectItem,
                                                {this, &UIFamilyInvitedList::OnRemoveInvitedInfo});
}

void UIFamilyInvitedList::OnDeactivate() {
    Messenger<>::RemoveListener(Key::FamilyMsg_ShowInvitedList, {this, &UIFamilyInvitedList::ShowInvitations});
    Messenger<Ref<MSG_SelectItem>>::RemoveListener(Key::Key_MsgSelectItem,
                                                   {this, &UIFamilyInvitedList::OnRemoveInvitedInfo});
}

void UIFamilyInvitedList::ShowInvitations() {
    // A list shown in this frame has not yet fitted its clip area, which places the rows.
    if (const Ref<Panel> clip = mScrollEx->Owner()->GetComponent<Panel>()) clip->FitClipRegion();
    mScrollEx->Init(FamilyProxy::_mData().Count(), true);
}

void UIFamilyInvitedList::OnUpdateItem(const Ref<SceneObject>& go, int32_t idx,
                                       const Ref<ScrollViewExtension>& /*sc*/) {
    // Rows read the proxy's live list directly, as this class keeps no copy, so the index is
    // checked against its current length.
    if (const Ref<UIFamilyInvitedInfo> row = go->GetComponent<UIFamilyInvitedInfo>();
        row && FamilyProxy::_mData().HasIndex(idx))
        row->UpdateShow(FamilyProxy::_mData()[idx]);
}

void UIFamilyInvitedList::OnRemoveInvitedInfo(const Ref<MSG_SelectItem>& param) {
    if (!param->sender.As<UIFamilyInvitedInfo>() || !FamilyProxy::_mData().HasIndex(param->selectIdx)) return;
    FamilyProxy::_mData().RemoveAt(param->selectIdx);
    ShowInvitations();
}

void UIFamilyInvitedList::RefuseAll() {
    if (FamilyProxy::_mData().IsEmpty()) return;
    // Iterates over a copy, so that a reply that alters the proxy's list cannot disturb the loop.
    const List<Ref<FamilyInvitedData>> invitations = FamilyProxy::_mData();
    for (const Ref<FamilyInvitedData>& invitation : invitations)
        FamilyManager::Instance().ReplyInvite(invitation->familyId, 0);
    FamilyProxy::SetInviteFamilyCount(0);
    FamilyProxy::_mData().Clear();
    mScrollEx->Release();
}

void UIFamilyInvitedList::Close() { Owner()->SetActive(false); }

// Fills the row from one invitation. With 12 members and a hall row that allows 30, the count
// reads "12/30"; if the settings, the hall or the row for that level is null, it reads "12".
void UIFamilyInvitedInfo::UpdateShow(const Ref<FamilyInvitedData>& data) {
    _mData = data;
    _mFamilyNameLabel->SetText(data->szFamilyName);
    _mFamilyLvLabel->SetText(std::to_string(data->familyLevel));
    _mFamilyLeaderLabel->SetText(data->leaderName);
    const Ref<BaseBuildingSetting> halls = FamilySettingMgr::Instance().GetBaseBuildingSetting(0);
    const Ref<FamilyHallSettingData> hall = halls ? halls->ToHall() : nullptr;
    const Ref<FamilyHallSettingData::HallDataDetail> row = hall ? hall->GetHallData(data->familyLevel) : nullptr;
    // Without a hall row for the level the maximum is unknown, and only the count shows.
    _mMemberCountLabel->SetText(row ? Format("{0}/{1}", data->curMemberCnt, row->maxMemberCnt)
                                    : std::to_string(data->curMemberCnt));
    UpdateABTitle(data->captainABLv);
    // A captainABLv of 1 or more moves the name beside the title that UpdateABTitle handles; 0 or
    // less puts it back, which matters because a row can be filled again with another family.
    _mFamilyLeaderLabel->GetTransform()->SetLocalPosition(data->captainABLv >= 1 ? kLeaderBesideTitle : kLeaderAlone);
}

void UIFamilyInvitedInfo::OnClickAccept() {
    // Lowers the count by one for this invitation; RefuseAll sets it to zero instead.
    FamilyProxy::SetInviteFamilyCount(FamilyProxy::InviteFamilyCount() - 1);
    FamilyManager::Instance().ReplyInvite(_mData->familyId, 1);
    UIManager::Instance().CloseUI("UIFamily");
}

void UIFamilyInvitedInfo::OnClickRefuse() {
    FamilyProxy::SetInviteFamilyCount(FamilyProxy::InviteFamilyCount() - 1);
    FamilyManager::Instance().ReplyInvite(_mData->familyId, 0);
    const Ref<MSG_SelectItem> message = New<MSG_SelectItem>();
    message->sender = this;
    message->selectIdx = index;
    // Sent after the reply has used _mData, since the list removes the entry at this index and
    // lays out its rows again.
    Messenger<Ref<MSG_SelectItem>>::Broadcast(Key::Key_MsgSelectItem, message);
}

void UIFamilyInviteMember::OnActivate() {
    // Starts each showing with no remembered ids and the scroll view back at its start; the scroll
    // view is optional.
    mIndexs.Clear();
    if (ScrollView) ScrollView->ResetPosition();
}
