#pragma once

#include "ui/controls/ScrollViewExtension.h"

class FamilyMember;
class UIGeneralItem;
class UIMainGeneralItem;
class WidgetButton;
class WidgetLabel;
class WidgetSprite;

/// The base of the rows of the family's lists.
class UIFamilyMemberBaseInfo : public ScrollerViewItem {
public:
    /// The ability title; may be absent.
    Ref<UIMainGeneralItem> mABTitle;
    /// Used by the rows of the group invitation.
    Ref<WidgetButton> mMemberInviteBtn;

    void UpdateABTitle(int32_t abLv);
};

/// A row of the member list.
class UIFamilyMemberInfo final : public UIFamilyMemberBaseInfo {
public:
    Ref<WidgetSprite> _mJobSpr;
    Ref<WidgetLabel> _mPlayerName;
    Ref<WidgetLabel> _mPlayerLv;
    Ref<WidgetLabel> _mPosition;
    Ref<WidgetLabel> _mPoint;
    Ref<WidgetLabel> _mOnline;
    /// `Icon` is the normal background, `ExtSpr` the selected one.
    Ref<UIGeneralItem> _mSelectObj;
    Ref<SceneObject> _mHelpObj;
    Ref<WidgetButton> _mTransmitButton;
    Ref<FamilyMember> _mMember;
    /// Marks a member who asks for help.
    Ref<WidgetSprite> _mSeekHelp;

    void OnSelectMember(int32_t idx);
    void SelectBGChange(bool isSel);
    void UpdateShow(const Ref<FamilyMember>& member);
    void OnSeekHelpButton();
    void CallRequestTrans();
    /// Whether experience can pass between the player and `rMember`.
    bool CheckMemberCanTransmit(const Ref<FamilyMember>& rMember) const;

private:
    void OnActivate() override;
    void OnDeactivate() override;
};

/// A player's profile card, which the scripts fill and read.
class REFLECTED ProfileCardData final : public Object {
public:
    bool hasProfileData = false;
    std::string playerName;
    std::string descContent;
    int32_t year = 1;
    int32_t month = 1;
    int32_t day = 1;
    uint32_t sex = 0;
    uint32_t cityCode = 0;
    uint32_t provinceId = 0;
    uint32_t cityId = 100;
    std::string customTitle;

    void CopyFrom(const Ref<ProfileCardData>& fromData);
};
