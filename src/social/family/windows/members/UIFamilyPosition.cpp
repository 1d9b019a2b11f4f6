/*
 * Shows the holders of the family's seven offices and lets entitled players fill or empty them. An
 * appointment goes from a click, which stores the office and group, through the list of candidates
 * to OnClickItem, which sends the choice and closes the list. A dismissal goes from the button's
 * name to a message box; the answer comes back as a message, and its handler uses the ids stored
 * before the box opened. Both paths depend on the listeners set by RegMsg, so they work only while
 * the page is active. A refresh message redraws all slots through OpenPage.
 */
#include "social/family/windows/members/UIFamilyPosition.h"

#include "base/Numbers.h"
#include "base/Text.h"
#include "base/reflect/Enums.h"
#include "core/Messenger.h"
#include "data/StringsMgr.h"
#include "hud/portraits/UIHeadPortraitItem.h"
#include "social/SocialEvents.h"
#include "social/family/FamilyManager.h"
#include "social/family/FamilySettingMgr.h"
#include "ui/UIHelper.h"
#include "ui/UIManager.h"
#include "ui/controls/ScrollViewExtension.h"
#include "ui/notices/MsgBoxInfo.h"
#include "widgets/WidgetSprite.h"
#include "widgets/controls/WidgetButton.h"
#include "widgets/text/WidgetLabel.h"

namespace {

namespace Key = MessengerKeyDefine;

// The slots index mAllPositionInfos and PortraitItems alike: 0 is the captain, 1 and 2 the
// vice-captains, 3 to 6 the leaders of groups 1 to 4. Changing a number here means rearranging
// both lists in the template.
constexpr int32_t kCaptainSlot = 0;
constexpr int32_t kFirstViceCaptainSlot = 1;
constexpr int32_t kFirstGroupLeaderSlot = 3;
constexpr int32_t kGroups = 4;

}  // namespace

void UIFamilyPosition::OnCreate() {
    // The field has no initial value in its declaration, so it is set before anything can read it.
    _mAppointPosistion = FamilyPosition::None;
    UIFamilyPageInfo::OnCreate();
    UIHelper::AddBtnClickEvent(closeMemberPageBtn, this, "CloseMemberPage");
}

void UIFamilyPosition::OnActivate() {
    RegMsg();
    OpenPage();
}

void UIFamilyPosition::OnDeactivate() {
    UnRegMsg();
    // Also forgets the office being filled, so the page does not reopen in the middle of an
    // appointment.
    CloseMemberPage();
}

// Each registration here has its counterpart in UnRegMsg. One left behind would run its handler
// twice after the next activation, for example sending a dismissal twice.
void UIFamilyPosition::RegMsg() {
    scrollExtension->onClickItem += {this, &UIFamilyPosition::OnClickItem};
    Messenger<>::AddListener(Key::FamilyMsg_RefreshMainPage, {this, &UIFamilyPosition::OpenPage});
    Messenger<bool>::AddListener(Key::FamilyMsg_MsgBox_DissmissGroupLeader,
                                 {this, &UIFamilyPosition::OnDismissGroupLeader});
    Messenger<bool>::AddListener(Key::FamilyMsg_MsgBox_DissmissViceCaptain,
                                 {this, &UIFamilyPosition::OnDismissViceCaptain});
}

void UIFamilyPosition::UnRegMsg() {
    scrollExtension->onClickItem -= {this, &UIFamilyPosition::OnClickItem};
    Messenger<>::RemoveListener(Key::FamilyMsg_RefreshMainPage, {this, &UIFamilyPosition::OpenPage});
    Messenger<bool>::RemoveListener(Key::FamilyMsg_MsgBox_DissmissGroupLeader,
                                    {this, &UIFamilyPosition::OnDismissGroupLeader});
    Messenger<bool>::RemoveListener(Key::FamilyMsg_MsgBox_DissmissViceCaptain,
                                    {this, &UIFamilyPosition::OnDismissViceCaptain});
}

void UIFamilyPosition::OnUpdateItem(const Ref<SceneObject>& arg, int32_t idx, const Ref<ScrollViewExtension>& /*sc*/) {
    const Ref<UIFPMInfo> row = arg->GetComponent<UIFPMInfo>();
    if (!row || !_mCanAppointMemberList.HasIndex(idx)) return;
    const Ref<FamilyMember>& member = _mCanAppointMemberList[idx];
    row->mMemberLv->SetText(std::to_string(member->Level));
    row->mMemberContr->SetText(std::to_string(member->WeeklyContribution));
    row->mMmebrName->SetText(member->Name);
}

void UIFamilyPosition::OpenPage() {
    const Ref<Family> own = FamilyManager::Instance().SelfFamily;
    if (!own) return;
    // The captain's slot never offers a dismissal, whatever rights the player has.
    UpdatePositionInfo(kCaptainSlot, own->GetMember(own->Captain), false);
    const bool dismissVice = FamilyManager::CheckSelfMemberRight(FamilyRights::DimissViceCaptain);
    const auto viceCaptains = own->ViceCaptain();
    for (int32_t k = 0; k < 2; ++k)
        UpdatePositionInfo(kFirstViceCaptainSlot + k, own->GetMember(viceCaptains[k]), dismissVice);
    const bool dismissLeader = FamilyManager::CheckSelfMemberRight(FamilyRights::DimissGroupLeader);
    for (int32_t group = 1; group <= kGroups; ++group) {
        // Groups count from 1, the list of leaders from 0. Group 3 is shown in slot 5 and read
        // from GroupLeaders[2].
        const int32_t slot = kFirstGroupLeaderSlot + group - 1;
        UpdatePositionInfo(slot, own->GetMember(own->GroupLeaders[group - 1]), dismissLeader);
        if (!mAllPositionInfos.HasIndex(slot)) continue;
        // Must follow UpdatePositionInfo, which has just named the button of a filled slot
        // "dismiss_GroupLeader_57" for id 57. With the group added it reads
        // "dismiss_GroupLeader_57_3", the fourth part that OnClickDismissBtn needs for a leader.
        if (const Ref<SceneObject>& button = mAllPositionInfos[slot].dismissBtn)
            button->SetName(Format("{0}_{1}", button->Name(), group));
    }
}

// Shows one office as held or vacant; a null member means vacant. The labels of a vacant office
// keep their old text, which does not show because infoObj is hidden. An index without a slot in
// the template is skipped.
void UIFamilyPosition::UpdatePositionInfo(int32_t index, const Ref<FamilyMember>& member, bool dismissRight) {
    if (!mAllPositionInfos.HasIndex(index)) return;
    const PositionInfo& slot = mAllPositionInfos[index];
    if (member) {
        slot.factionSpr->SetSpriteName(UIHelper::GetJobSmallIcon(member->Faction));
        // Portraits are a separate list that may be shorter than the list of offices.
        if (PortraitItems.HasIndex(index))
            PortraitItems[index]->SetHeadPortrait(member->Name, member->Faction, member->nSex, true);
        slot.levelLab->SetText(std::to_string(member->Level));
        slot.nameLab->SetText(member->Name);
    }
    UIHelper::SetActive(slot.infoObj, static_cast<bool>(member));
    UIHelper::SetActive(slot.nonObj, !member);
    if (!slot.dismissBtn) return;
    if (!member) {
        slot.dismissBtn->SetActive(false);
        return;
    }
    // The name carries all that the click handler needs. The office's enum name is compared there
    // with "ViceCaptain" and "GroupLeader", so renaming those enum values would leave the buttons
    // without effect.
    slot.dismissBtn->SetName(Format("dismiss_{0}_{1}", EnumName(slot.position), member->Id));
    slot.dismissBtn->SetActive(dismissRight);
}

void UIFamilyPosition::OnClickEvent(const Ref<SceneObject>& argObj) {
    const List<std::string> parts = Text::Split(argObj->Name(), '_');
    const std::string& action = parts[0];
    if (action == "viceCaptain") {
        _mAppointPosistion = FamilyPosition::ViceCaptain;
        ShowMemberPage();
    } else if (action == "groupLeader") {
        // These buttons number the groups from 0, as CheckGroupState expects, while appointments
        // use numbers from 1: "groupLeader_2" stores group 3. The dismissal buttons already carry
        // the number counted from 1.
        const int32_t group = Parse<int32_t>(parts[1]);
        if (!CheckGroupState(group)) {
            UIManager::PushScreenTip(StringsMgr::Get("UIFamily_GroupState"));
            return;
        }
        _mAppointPosistion = FamilyPosition::GroupLeader;
        _mAppointGroupIndex = group + 1;
        ShowMemberPage();
    } else if (action == "dismiss") {
        OnClickDismissBtn(parts);
    }
}

void UIFamilyPosition::ShowMemberPage() {
    // Looks at the player's own right to appoint; whether a member may hold the office is decided
    // when the candidates are collected.
    if (!CheckRights(_mAppointPosistion)) {
        UIManager::PushScreenTip(StringsMgr::Get("MSG_TONG_NO_OPRIGHT"));
        return;
    }
    // The candidates must be collected first, because the scroll list takes its length from them
    // and OnUpdateItem reads its rows from them.
    CachedCanAppointMemberData(_mAppointPosistion);
    InitScrollContent(_mCanAppointMemberList.Count(), 0);
    mMemberListPage->SetActive(true);
}

bool UIFamilyPosition::CheckRights(FamilyPosition appointPos) const {
    if (appointPos == FamilyPosition::GroupLeader)
        return FamilyManager::CheckSelfMemberRight(FamilyRights::AppointGroupLeader);
    if (appointPos == FamilyPosition::ViceCaptain)
        return FamilyManager::CheckSelfMemberRight(FamilyRights::AppointViceCaptain);
    // Any other office, None included, cannot be filled from this page.
    return false;
}

void UIFamilyPosition::CachedCanAppointMemberData(FamilyPosition appointPosition) {
    // Cleared before the family is looked up, so without a family the list is empty and not left
    // over from the last opening.
    _mCanAppointMemberList.Clear();
    const Ref<Family> own = FamilyManager::Instance().SelfFamily;
    if (!own) return;
    // The right tested here belongs to the candidate, not to the player who appoints.
    const FamilyRights needed = appointPosition == FamilyPosition::ViceCaptain ? FamilyRights::InheritViceCaptain
                                                                               : FamilyRights::InheritGroupLeader;
    for (const int32_t id : own->GetMemberIdLst())
        if (const Ref<FamilyMember> member = own->GetMember(id);
            member && FamilyManager::CheckMemberRight(member, needed))
            _mCanAppointMemberList.Add(member);
}

// Tells whether the family's hall, at its present level, has opened this group; `groupIndex`
// counts from 0. A missing setting, a missing row for the level or an index outside 0 to 3 all
// count as closed.
bool UIFamilyPosition::CheckGroupState(int32_t groupIndex) const {
    const Ref<BaseBuildingSetting> halls = FamilySettingMgr::Instance().GetBaseBuildingSetting(0);
    const Ref<FamilyHallSettingData> hall = halls ? halls->ToHall() : nullptr;
    const Ref<FamilyHallSettingData::HallDataDetail> row =
        hall ? hall->GetHallData(FamilyManager::Instance().SelfFamily->Level()) : nullptr;
    return row && groupIndex >= 0 && groupIndex < kGroups && row->groupState[groupIndex];
}

void UIFamilyPosition::OnClickItem(int32_t index, const Ref<ScrollViewExtension>& /*sc*/) {
    if (_mAppointPosistion != FamilyPosition::None && _mCanAppointMemberList.HasIndex(index)) {
        const int32_t id = _mCanAppointMemberList[index]->Id;
        if (_mAppointPosistion == FamilyPosition::GroupLeader)
            FamilyManager::Instance().AppointGroupLeader(id, _mAppointGroupIndex);
        else if (_mAppointPosistion == FamilyPosition::ViceCaptain)
            FamilyManager::Instance().AppointViceCaptain(id);
    }
    // Runs for an index outside the list too, and only after the appointment, because closing
    // resets the office that the lines above read.
    CloseMemberPage();
}

void UIFamilyPosition::CloseMemberPage() {
    _mAppointPosistion = FamilyPosition::None;
    mMemberListPage->SetActive(false);
}

// Reads the parts of the button's name: office at 1, member id at 2 and, for a group leader, the
// group at 3. It sends nothing itself; it stores the ids and asks for confirmation. If the member
// is no longer in the family, no box opens.
void UIFamilyPosition::OnClickDismissBtn(const List<std::string>& args) {
    if (!args.HasIndex(2)) return;
    std::string text;
    std::string answer;
    const int32_t id = Parse<int32_t>(args[2]);
    const Ref<FamilyMember> member = FamilyManager::Instance().SelfFamily->GetMember(id);
    if (args[1] == "ViceCaptain") {
        _mDissmissViceCaptainId = id;
        if (!member) return;
        text = StringsMgr::Get("C_STR_CLAN_DISMISSALDESC", member->Name);
        // The message box is given the text of a message key. The answer is broadcast under that
        // key and reaches the handler registered for it in RegMsg.
        answer = std::string(Key::FamilyMsg_MsgBox_DissmissViceCaptain.Text());
    } else if (args[1] == "GroupLeader" && args.HasIndex(3)) {
        _mDissmissGroupIndex = Parse<int32_t>(args[3]);
        _mDissmissGroupLeaderId = id;
        if (!member) return;
        text = StringsMgr::Get("C_STR_CLAN_DISMISSGroupLeader", member->Name);
        answer = std::string(Key::FamilyMsg_MsgBox_DissmissGroupLeader.Text());
    } else {
        return;
    }
    UIManager::ShowMessageBox(text, answer, eMsgBtnType::Both, "", "", StringsMgr::Get("G_UIGAME_34"));
}

void UIFamilyPosition::OnDismissViceCaptain(bool state) {
    if (state) FamilyManager::Instance().DismissViceCaptain(_mDissmissViceCaptainId);
    // Cleared after either answer, so the id of one question does not carry over to the next.
    _mDissmissViceCaptainId = -1;
}

void UIFamilyPosition::OnDismissGroupLeader(bool state) {
    // Id and group are stored and cleared together, as the request needs both.
    if (state) FamilyManager::Instance().DismissGroupLeader(_mDissmissGroupLeaderId, _mDissmissGroupIndex);
    _mDissmissGroupLeaderId = -1;
    _mDissmissGroupIndex = -1;
}
