/*
 * Gathers the own family's members by group, gives each group to a panel, and lets the panel draw
 * one line per member with the leader first. Clicks are told apart by the name of the clicked
 * object, so several names are rewritten while the page runs and carry state or a member id. Page,
 * panels and lines do not call back to each other directly but send Messenger messages, which each
 * of them listens to only between activation and deactivation. Expelling a single member stores
 * the id, asks through a message box, and sends the request when the answer arrives. A separate
 * list offers members without a group for invitation.
 */
#include "social/family/windows/groups/UIFamilyGroupList.h"

#include "base/Numbers.h"
#include "base/Text.h"
#include "core/Messenger.h"
#include "data/StringsMgr.h"
#include "social/SocialEvents.h"
#include "social/family/FamilyManager.h"
#include "social/family/FamilyMemberSort.h"
#include "social/family/FamilySettingMgr.h"
#include "social/family/windows/members/UIFamilyApplicationPage.h"
#include "ui/UIHelper.h"
#include "ui/UIManager.h"
#include "ui/controls/ScrollViewExtension.h"
#include "ui/notices/MsgBoxInfo.h"
#include "widgets/WidgetSprite.h"
#include "widgets/controls/TextInput.h"
#include "widgets/controls/WidgetButton.h"
#include "widgets/layout/ScrollView.h"
#include "widgets/layout/WidgetGrid.h"
#include "widgets/text/WidgetLabel.h"
#include "world/player/Player.h"

namespace {

namespace Key = MessengerKeyDefine;

constexpr std::string_view kLeaderRole = "堂主";
constexpr std::string_view kMemberRole = "成员";
/// The suffix box lies above the lines.
constexpr float kSuffixBoxDepth = -10;

FamilyManager& Families() { return FamilyManager::Instance(); }

/// The own member's group; 0 without one.
int32_t OwnGroup() {
    const Ref<FamilyMember> self = Families().SelfMember;
    // Panels number their groups from 1, so 0 never equals a panel's group.
    return self ? self->GroupIdx : 0;
}

}  // namespace

void UIFamilyGroupList::OnCreate() {
    UIFamilyPageInfo::OnCreate();
    // The handler is given as text, so renaming the method means changing this string too.
    UIHelper::AddBtnClickEvent(closeInvitePageBtn, this, "CloseInvitePage");
}

void UIFamilyGroupList::OnActivate() {
    Listen(true);
    OpenPage();
}

void UIFamilyGroupList::OnDeactivate() {
    Listen(false);
    CloseInvitePage();
}

// Both branches use the same callbacks, so a removal names the same object and method as the
// matching add. A message added to one branch needs its counterpart in the other, or the page
// would still be called after it is deactivated.
void UIFamilyGroupList::Listen(bool on) {
    const Callback<> refresh{this, &UIFamilyGroupList::RefreshPage};
    const Callback<> change{this, &UIFamilyGroupList::MemberDataChange};
    const Callback<> rename{this, &UIFamilyGroupList::OpenChangeGroupNameTips};
    const Callback<Ref<Transform>> suffix{this, &UIFamilyGroupList::OpenChangeSuffixTips};
    if (on) {
        Messenger<>::AddListener(Key::FamilyMsg_RefreshMainPage, refresh);
        Messenger<>::AddListener(Key::FamilyMsg_FamilyDataChange, change);
        Messenger<>::AddListener(Key::FamilyMsg_OpenChangeGroupNameTips, rename);
        Messenger<Ref<Transform>>::AddListener(Key::FamilyMsg_OpenChangeSuffixTips, suffix);
    } else {
        Messenger<>::RemoveListener(Key::FamilyMsg_RefreshMainPage, refresh);
        Messenger<>::RemoveListener(Key::FamilyMsg_FamilyDataChange, change);
        Messenger<>::RemoveListener(Key::FamilyMsg_OpenChangeGroupNameTips, rename);
        Messenger<Ref<Transform>>::RemoveListener(Key::FamilyMsg_OpenChangeSuffixTips, suffix);
    }
}

// Rebuilds the whole cache, one entry per panel in panel order. It needs an own family whose
// titles and suffixes cover each panel.
void UIFamilyGroupList::CachedGroupMemberData() {
    _mGroupDatas.Clear();
    const Ref<Family> own = Families().SelfFamily;
    const Ref<BaseBuildingSetting> halls = FamilySettingMgr::Instance().GetBaseBuildingSetting(0);
    const Ref<FamilyHallSettingData> hall = halls ? halls->ToHall() : nullptr;
    const TempSortClass::FamilyMemberSortByLevel byLevel(TempSortClass::ClientSortBase::SortOrder::Down);
    // Groups count from 1 but the title, suffix and opening level lookups count from 0. Group 3,
    // for example, reads GroupTitles[2] and ends up in _mGroupDatas[2].
    for (int32_t group = 1; group <= groupInfos.Count(); ++group) {
        FamilyGroupData data;
        for (const Ref<FamilyMember>& member : own->GetGroupMembers(group)) {
            if (member->Position == FamilyPosition::GroupLeader) {
                // The suffix is written into the member object itself, because the member line
                // later reads it from there and never sees the family's list.
                member->TitleSuffix = own->GroupTitleSuffixs[group - 1];
                data.leader = member;
            } else {
                // The leader stays out of this list, so the sort below cannot move him from the
                // first line.
                data.members.Add(member);
            }
        }
        data.members.Sort([&](const Ref<FamilyMember>& x, const Ref<FamilyMember>& y) { return byLevel.Before(x, y); });
        // Without hall settings the level is 0, and a family of level 0 or higher then finds the
        // group open.
        data.openLevel = hall ? hall->GetGroupMinOpenLevel(group - 1) : 0;
        data.groupName = own->GroupTitles[group - 1];
        data.groupIndex = group;
        _mGroupDatas.Add(std::move(data));
    }
}

void UIFamilyGroupList::RefreshPage() {
    CachedGroupMemberData();
    // The cache was just filled with one entry per panel, so panel 0 shows group 1, panel 1 shows
    // group 2, and so on.
    for (int32_t panel = 0; panel < groupInfos.Count() && panel < _mGroupDatas.Count(); ++panel)
        groupInfos[panel]->UpdateShow(_mGroupDatas[panel]);
}

void UIFamilyGroupList::MemberDataChange() {
    _mGroupDatas.Clear();
    RefreshPage();
}

void UIFamilyGroupList::OpenPage() {
    MemberDataChange();
    RefreshPage();
}

// The object's name selects the action, and a name not listed here does nothing. Renaming one of
// these objects therefore disconnects its button.
void UIFamilyGroupList::OnClickEvent(const Ref<SceneObject>& argObj) {
    const std::string& name = argObj->Name();
    if (name == "fireAll")
        ExpelGroupMembers();
    else if (name == "quit")
        Families().QuitGroup();
    else if (name == "changeName")
        ChangeGroupName();
}

// Checks the right once, then sends a separate request for each member of the own group. Unlike
// the expel button on a line, this path shows no message box here.
void UIFamilyGroupList::ExpelGroupMembers() {
    if (!FamilyManager::CheckSelfMemberRight(FamilyRights::ExpelGroupMember)) return;
    for (const Ref<FamilyMember>& member : Families().SelfFamily->GetGroupMembers(OwnGroup()))
        Families().ExpelGroupMember(member->Id);
}

void UIFamilyGroupList::ChangeGroupName() {
    // An empty input sends nothing, so the group keeps its name.
    if (!mGroupNameInput->Value().empty()) Families().ChangeGroupName(mGroupNameInput->Value());
}

// The same message opens and closes the box, so it must be sent once per click.
void UIFamilyGroupList::OpenChangeGroupNameTips() { ChangeGroupNameTips->SetActive(!ChangeGroupNameTips->Active()); }

void UIFamilyGroupList::OpenChangeSuffixTips(const Ref<Transform>& point) {
    ChangeSuffixTips->SetActive(!ChangeSuffixTips->Active());
    // The toggle comes first, and the box is moved only when it has just become visible.
    if (!ChangeSuffixTips->Active() || !point) return;
    const Ref<Transform>& box = ChangeSuffixTips->GetTransform();
    // The point is in world space while the box is placed relative to its parent. With an
    // unturned, unscaled parent at (100, 50, 0), a point at (130, 70, 0) becomes (30, 20, 0).
    // Without a parent the two spaces are the same.
    Vector3 at = box->Parent() ? box->Parent()->InverseTransformPoint(point->Position()) : point->Position();
    // Set after the conversion, so the depth counts from the parent and not from the world origin.
    at.z = kSuffixBoxDepth;
    box->SetLocalPosition(at);
}

void UIFamilyGroupList::CachedMemberData() {
    _mCanInviteMemberList.Clear();
    const Ref<Family> own = Families().SelfFamily;
    for (const int32_t id : own->GetMemberIdLst()) {
        const Ref<FamilyMember> member = own->GetMember(id);
        // A candidate must still resolve to a member, be in no group, not be a leader and have the
        // right to join one.
        if (member && member->GroupIdx == 0 && member->Position != FamilyPosition::GroupLeader &&
            FamilyManager::CheckMemberRight(member, FamilyRights::JoinGroup))
            _mCanInviteMemberList.Add(member);
    }
}

// The list is rebuilt before the scroll view gets its count, because OnUpdateItem uses the row
// index to read from that list.
void UIFamilyGroupList::OpenInvitePage() {
    CachedMemberData();
    InitScrollContent(_mCanInviteMemberList.Count(), 0);
    mInviteMemberPage->SetActive(true);
}

void UIFamilyGroupList::CloseInvitePage() { mInviteMemberPage->SetActive(false); }

void UIFamilyGroupList::OnUpdateItem(const Ref<SceneObject>& arg, int32_t idx, const Ref<ScrollViewExtension>& /*sc*/) {
    // An index beyond the list, or an object without the row component, leaves the row as it was.
    if (const Ref<UIFamilyGroupInviteInfo> row = arg->GetComponent<UIFamilyGroupInviteInfo>();
        row && _mCanInviteMemberList.HasIndex(idx))
        row->Init(_mCanInviteMemberList[idx]);
}

void UIFamilyGroupInfo::OnActivate() {
    // Activation can happen repeatedly, so the handler is added only while the button has none.
    // With two handlers, one click would open the name box and close it again.
    if (changNameBtn && changNameBtn->onClick.IsEmpty())
        UIHelper::AddBtnClickEvent(changNameBtn->Owner(), this, "OnClickEvent", changNameBtn->Owner());
    // Each activation begins outside edit mode, whatever state the panel was left in.
    SetEdition(false);
    Messenger<bool>::AddListener(Key::FamilyMsg_MsgBox_ExpelGroupMember,
                                 {this, &UIFamilyGroupInfo::OnDismissGroupMember});
    Messenger<>::AddListener(Key::FamilyMsg_ExpelGroupMember, {this, &UIFamilyGroupInfo::OnExpelGroupMember});
}

void UIFamilyGroupInfo::OnDeactivate() {
    Messenger<bool>::RemoveListener(Key::FamilyMsg_MsgBox_ExpelGroupMember,
                                    {this, &UIFamilyGroupInfo::OnDismissGroupMember});
    Messenger<>::RemoveListener(Key::FamilyMsg_ExpelGroupMember, {this, &UIFamilyGroupInfo::OnExpelGroupMember});
}

// Shows one of three states: not yet open, open but empty, or open with members. The data is
// copied first because ShowLines takes the leader from curGroupData.
void UIFamilyGroupInfo::UpdateShow(const FamilyGroupData& groupData) {
    curGroupData = groupData;
    const Ref<Family> own = Families().SelfFamily;
    // The opening level itself is enough: with openLevel 5, a family of level 4 sees the closed
    // state and one of level 5 the open one.
    const bool closed = own->Level() < groupData.openLevel;
    if (closed) {
        UIHelper::SetActive(haveMemberObj, false);
        UIHelper::SetActive(nonMemberObj, false);
        mOpenLevelLabel->SetText(StringsMgr::Get("UIFamily_GroupOpenLevel", groupData.openLevel));
    } else {
        const bool peopled = groupData.leader || !groupData.members.IsEmpty();
        // For an empty group the old lines are not touched, since the object that holds them is
        // hidden below.
        if (peopled) {
            groupMemberList.Clear();
            groupName->SetText(groupData.groupName);
            if (groupData.leader) {
                leaderName->SetText(groupData.leader->Name);
                // Only the leader himself gets the rename button, which is why player ids are
                // compared here.
                UIHelper::SetActive(changNameBtn ? changNameBtn->Owner() : nullptr,
                                    groupData.leader->PlayerId == Player::me()->id);
                groupMemberList.Add(groupData.leader);
            } else {
                leaderName->SetText("");
                UIHelper::SetActive(changNameBtn ? changNameBtn->Owner() : nullptr, false);
            }
            groupMemberList.AddRange(groupData.members);
            ShowLines();
            // The leader is already in the list and counts as well. A leader and four members, two
            // of the five online, give "2/5".
            const int32_t online = static_cast<int32_t>(std::ranges::count_if(
                groupMemberList, [](const Ref<FamilyMember>& member) { return member->Online == 1; }));
            memberListLabel->SetText(Format("{0}/{1}", online, groupMemberList.Count()));
        }
        UIHelper::SetActive(haveMemberObj, peopled);
        UIHelper::SetActive(nonMemberObj, !peopled);
        const bool ownGroup = OwnGroup() == groupData.groupIndex;
        // Inviting and editing need both the own group and the matching right, so other groups'
        // panels hide these buttons.
        UIHelper::SetActive(inviteGroupMemberBtn,
                            ownGroup && FamilyManager::CheckSelfMemberRight(FamilyRights::InviteGroupMember));
        // The button is the parent of the label's object, the same object that SetEdition renames.
        UIHelper::SetActive(editGroupMemberBtnLb->Owner()->Parent(),
                            ownGroup && FamilyManager::CheckSelfMemberRight(FamilyRights::ExpelGroupMember));
    }
    UIHelper::SetActive(notOpenObj, closed);
}

void UIFamilyGroupInfo::ShowLines() {
    mGrid->ShowChildren(false);
    // 0 stands for a group without a leader, and the lines test for it.
    const int32_t leaderId = curGroupData.leader ? curGroupData.leader->PlayerId : 0;
    for (int32_t line = 0; line < groupMemberList.Count(); ++line) {
        const Ref<SceneObject> object = mGrid->AddChildFromTemplate(mTempInfo->Owner(), std::to_string(line));
        // Passing the edit state keeps the expel buttons visible when the list is redrawn during
        // editing.
        object->GetComponent<UIFamilyGroupMemberInfo>()->UpdateShow(groupMemberList[line], isInEdition, leaderId);
    }
    mGrid->Arrange();
    // Comes after the grid is arranged, so the view is reset against the new layout.
    if (mScrollView) mScrollView->ResetPosition();
}

void UIFamilyGroupInfo::OnClickEvent(const Ref<SceneObject>& argObj) {
    // The part after the underscore carries the member id: "expel_1024" splits into "expel" and
    // "1024" and asks about member 1024. The other names have no underscore and stay whole.
    const List<std::string> parts = Text::Split(argObj->Name(), '_');
    const std::string& action = parts[0];
    if (action == "expel")
        AskToExpel(Parse<int32_t>(parts.HasIndex(1) ? parts[1] : ""));
    else if (action == "EditGroupMember")
        SetEdition(true);
    else if (action == "ExitEdition")
        SetEdition(false);
    else if (action == "changNameBtn")
        Messenger<>::Broadcast(Key::FamilyMsg_OpenChangeGroupNameTips);
}

void UIFamilyGroupInfo::SetEdition(bool edit) {
    isInEdition = edit;
    // This reaches the lines of every active panel, not just this one, so each line checks its own
    // group before showing a button.
    Messenger<bool>::Broadcast(Key::FamilyMsg_EditGroupMember, edit);
    if (!editGroupMemberBtnLb) return;
    editGroupMemberBtnLb->SetText(StringsMgr::Get(edit ? "UIFamily_GroupEditBtnLb2" : "UIFamily_GroupEditBtnLb1"));
    if (const Ref<SceneObject> button = editGroupMemberBtnLb->Owner()->Parent())
        button->SetName(edit ? "ExitEdition" : "EditGroupMember");
}

void UIFamilyGroupInfo::AskToExpel(int32_t memberId) {
    // The answer comes later as a bare yes or no, so the id has to be kept here until then.
    _expelMemberId = memberId;
    const Ref<FamilyMember> member = Families().SelfFamily->GetMember(memberId);
    if (!member) return;
    // The box gets the message key as text, and OnDismissGroupMember listens on that same key for
    // the answer.
    UIManager::ShowMessageBox(StringsMgr::Get("UIFamily_ExpelGroupMemberTip", member->Name),
                              std::string(Key::FamilyMsg_MsgBox_ExpelGroupMember.Text()), eMsgBtnType::Both, "", "",
                              StringsMgr::Get("C_STR_CLAN_FIRETITLE"));
}

void UIFamilyGroupInfo::OnDismissGroupMember(bool confirmed) {
    // All active panels listen on the same key. A panel with no expel pending holds -1 and ignores
    // an answer meant for another.
    if (_expelMemberId == -1) return;
    if (confirmed)
        Families().ExpelGroupMember(_expelMemberId);
    else
        _expelMemberId = -1;  // a refused expel is forgotten, so that a later answer cannot send it
}

void UIFamilyGroupInfo::OnExpelGroupMember() {
    Families().ShowSelfFamilyMembers();
    Families().ShowSelfFamilyInfo();
    _expelMemberId = -1;
}

void UIFamilyGroupMemberInfo::OnActivate() {
    ScrollerViewItem::OnActivate();
    // Same guard as on the panel: a second handler would toggle the suffix box twice per click.
    if (changeSuffixBtn && changeSuffixBtn->onClick.IsEmpty())
        UIHelper::AddBtnClickEvent(changeSuffixBtn->Owner(), this, "OnClickEvent", changeSuffixBtn->Owner());
    Messenger<bool>::AddListener(Key::FamilyMsg_EditGroupMember, {this, &UIFamilyGroupMemberInfo::OnEditGroupMember});
}

void UIFamilyGroupMemberInfo::OnDeactivate() {
    ScrollerViewItem::OnDeactivate();
    Messenger<bool>::RemoveListener(Key::FamilyMsg_EditGroupMember,
                                    {this, &UIFamilyGroupMemberInfo::OnEditGroupMember});
}

// Needs member data. UpdateShow sets it before asking, and OnEditGroupMember returns early without
// it.
bool UIFamilyGroupMemberInfo::IsLeader() const { return _mMemberData->Position == FamilyPosition::GroupLeader; }

void UIFamilyGroupMemberInfo::UpdateShow(const Ref<FamilyMember>& memberData, bool isInEdition, int32_t leaderId) {
    _mMemberData = memberData;
    // A member of level 42 is shown as "42." followed directly by the name.
    nameLabel->SetText(Format("{0}.{1}", memberData->Level, memberData->Name));
    const bool leader = IsLeader();
    // A leader without a suffix of his own has the usual title.
    const std::string& suffix = memberData->TitleSuffix;
    FactionLabel->SetText(leader ? (suffix.empty() ? std::string(kLeaderRole) : suffix) : std::string(kMemberRole));
    // The panel's OnClickEvent takes this name apart again, so the prefix and the underscore must
    // match there. It carries Id, while the comparison with the own player uses PlayerId.
    expelBtn->SetName(Format("expel_{0}", memberData->Id));
    // A leader's line never offers the expel button, in edit mode or out of it.
    expelBtn->SetActive(isInEdition && !leader);
    if (changeSuffixBtn)
        changeSuffixBtn->Owner()->SetActive(leader && leaderId != 0 && memberData->PlayerId == Player::me()->id);
}

void UIFamilyGroupMemberInfo::OnEditGroupMember(bool edit) {
    // The edit message can arrive before the line has been given a member.
    if (!_mMemberData || !expelBtn) return;
    // The group test is needed here because the message does not say which panel sent it.
    expelBtn->SetActive(edit && !IsLeader() && _mMemberData->GroupIdx == OwnGroup());
}

void UIFamilyGroupMemberInfo::OnClickEvent(const Ref<SceneObject>& argObj) {
    // Only the position is sent along; the page owns the box and decides whether to show or hide
    // it.
    if (Text::Split(argObj->Name(), '_')[0] == "btnChangeSuffix")
        Messenger<Ref<Transform>>::Broadcast(Key::FamilyMsg_OpenChangeSuffixTips, ChangeSuffixTipsPos);
}

void UIFamilyGroupInviteInfo::Init(const Ref<FamilyMember>& rMember) {
    mMember = rMember;
    mMemberLvLabel->SetText(std::to_string(rMember->Level));
    mMemberNameLabel->SetText(rMember->Name);
    mMemberPositionLabel->SetText(FamilyManager::GetFamilyPostionDesc(static_cast<int32_t>(rMember->Position)));
    // Invited ids are remembered outside the row, so a row filled again for the same member still
    // shows as invited.
    Paint(InviterMember && InviterMember->mIndexs.Contains(rMember->Id));
}

// The mark is kept by id, while the request goes out by name. The row changes at once without
// waiting for a reply, and the disabled button prevents a second click.
void UIFamilyGroupInviteInfo::OnClickInviteItem() {
    if (InviterMember) InviterMember->mIndexs.Add(mMember->Id);
    Families().InviteGroupMember(mMember->Name);
    Paint(true);
}

void UIFamilyGroupInviteInfo::Paint(bool invited) {
    mMemberInviteBtn->SetIsEnabled(!invited);
    const List<Ref<SceneObject>>& children = mMemberInviteBtn->Owner()->Children();
    // The button's state is already set at this point; only the colour depends on a first child
    // with a sprite.
    if (children.IsEmpty()) return;
    if (const Ref<WidgetSprite> look = children[0]->GetComponent<WidgetSprite>())
        look->SetColor(invited ? Color::Black() : Color::White());
}
