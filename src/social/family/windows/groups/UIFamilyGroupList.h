#pragma once

#include "social/family/windows/UIFamilyPageInfo.h"
#include "social/family/windows/members/UIFamilyMemberInfo.h"

class FamilyMember;
class TextInput;
class UIFamilyGroupInfo;
class UIFamilyGroupMemberInfo;
class UIFamilyInviteMember;
class WidgetButton;
class WidgetGrid;
class WidgetLabel;
class ScrollView;

/// One group of the family, as its panel shows it.
struct REFLECTED FamilyGroupData {
    /// The lowest hall level at which the group opens.
    int32_t openLevel = 0;
    std::string groupName;
    Ref<FamilyMember> leader;
    /// The others, the highest level first.
    List<Ref<FamilyMember>> members;
    /// 1 to 4.
    int32_t groupIndex = 0;
};

/// The family's groups: each with its title, leader and members, or the hall level at which it opens.
class UIFamilyGroupList final : public UIFamilyPageInfo {
public:
    Ref<SceneObject> ChangeGroupNameTips;
    /// In group order.
    List<Ref<UIFamilyGroupInfo>> groupInfos;
    Ref<TextInput> mGroupNameInput;
    Ref<SceneObject> mInviteMemberPage;
    Ref<WidgetButton> closeInvitePageBtn;
    Ref<SceneObject> ChangeSuffixTips;

    void OpenPage() override;
    void OnClickEvent(const Ref<SceneObject>& argObj) override;
    void OnUpdateItem(const Ref<SceneObject>& arg, int32_t idx, const Ref<ScrollViewExtension>& sc) override;

    void CachedGroupMemberData();
    void RefreshPage();
    void MemberDataChange();
    void ExpelGroupMembers();
    void ChangeGroupName();
    void OpenChangeGroupNameTips();
    void OpenChangeSuffixTips(const Ref<Transform>& point);
    void OpenInvitePage();
    void CloseInvitePage();
    void CachedMemberData();

    const List<FamilyGroupData>& GroupDatas() const { return _mGroupDatas; }
    const List<Ref<FamilyMember>>& CanInvite() const { return _mCanInviteMemberList; }

private:
    void OnCreate() override;
    void OnActivate() override;
    void OnDeactivate() override;
    void Listen(bool on);

    List<FamilyGroupData> _mGroupDatas;
    List<Ref<FamilyMember>> _mCanInviteMemberList;
};

/// The panel of one group.
class UIFamilyGroupInfo final : public Component {
public:
    Ref<WidgetLabel> groupName;
    Ref<WidgetLabel> leaderName;
    Ref<WidgetLabel> memberListLabel;
    Ref<WidgetLabel> mOpenLevelLabel;
    Ref<SceneObject> haveMemberObj;
    Ref<SceneObject> nonMemberObj;
    Ref<SceneObject> notOpenObj;
    Ref<::ScrollView> mScrollView;
    Ref<WidgetGrid> mGrid;
    /// The line that the others are made from.
    Ref<UIFamilyGroupMemberInfo> mTempInfo;
    Ref<SceneObject> inviteGroupMemberBtn;
    Ref<WidgetLabel> editGroupMemberBtnLb;
    Ref<WidgetButton> changNameBtn;
    /// The leader first.
    List<Ref<FamilyMember>> groupMemberList;
    FamilyGroupData curGroupData;
    bool isInEdition = false;

    void UpdateShow(const FamilyGroupData& groupData);
    void OnClickEvent(const Ref<SceneObject>& argObj);
    void SetEdition(bool edit);
    void OnDismissGroupMember(bool confirmed);
    void OnExpelGroupMember();

    /// -1 while no expel waits.
    int32_t ExpelMemberId() const { return _expelMemberId; }

private:
    void OnActivate() override;
    void OnDeactivate() override;
    void ShowLines();
    void AskToExpel(int32_t memberId);

    int32_t _expelMemberId = -1;
};

/// A member's line in a group's panel.
class UIFamilyGroupMemberInfo final : public ScrollerViewItem {
public:
    Ref<WidgetLabel> nameLabel;
    /// The member's role in the group.
    Ref<WidgetLabel> FactionLabel;
    Ref<SceneObject> expelBtn;
    Ref<WidgetButton> changeSuffixBtn;
    /// Where the suffix box opens.
    Ref<Transform> ChangeSuffixTipsPos;

    void UpdateShow(const Ref<FamilyMember>& memberData, bool isInEdition, int32_t leaderId);
    void OnClickEvent(const Ref<SceneObject>& argObj);
    void OnEditGroupMember(bool edit);

    const Ref<FamilyMember>& Member() const { return _mMemberData; }

private:
    void OnActivate() override;
    void OnDeactivate() override;
    bool IsLeader() const;

    Ref<FamilyMember> _mMemberData;
};

/// A line of the list of members who can be invited into the group.
class UIFamilyGroupInviteInfo final : public UIFamilyMemberBaseInfo {
public:
    Ref<WidgetLabel> mMemberNameLabel;
    Ref<WidgetLabel> mMemberLvLabel;
    Ref<WidgetLabel> mMemberPositionLabel;
    Ref<UIFamilyInviteMember> InviterMember;
    Ref<FamilyMember> mMember;

    void Init(const Ref<FamilyMember>& rMember);
    void OnClickInviteItem();

private:
    void Paint(bool invited);
};
