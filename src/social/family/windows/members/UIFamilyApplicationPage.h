/*
 * Declares two scroll lists, one for applications and one for invitations, together with the rows
 * they fill and a small store of invited member ids. Each list hands its rows their data in
 * OnUpdateItem, and a row reports a finished answer with a MSG_SelectItem that carries itself and
 * its index. The application page works on its own copy of the data, while the invitation list
 * reads FamilyProxy directly.
 */
#pragma once

#include "social/family/FamilyProxy.h"
#include "social/family/windows/UIFamilyPageInfo.h"
#include "social/family/windows/members/UIFamilyMemberInfo.h"

class BoxCollider;
struct MSG_SelectItem;
class UIMainGeneralItem;
class WidgetButton;
class WidgetLabel;
class WidgetSprite;
class ScrollView;

/// The applications to the own family, with their answers, and the tick that has the server accept all by itself.
class UIFamilyApplicationPage final : public UIFamilyPageInfo {
public:
    // Both buttons are enabled only with the AcceptPeople right, checked whenever a list is shown.
    Ref<WidgetButton> acceptAllBtn;
    Ref<WidgetButton> refuseAllBtn;
    /// The tick of the automatic acceptance.
    Ref<SceneObject> SelectGO;

    void OpenPage() override;
    void OnClickEvent(const Ref<SceneObject>& argObj) override;
    void OnUpdateItem(const Ref<SceneObject>& arg, int32_t idx, const Ref<ScrollViewExtension>& sc) override;

    void ShowApplicationList(const List<Ref<FamilyApplicationData>>& dataList);
    void RemoveApplication(const Ref<MSG_SelectItem>& param);
    void AgreeAllApplication();
    void RefuseAllApplication();
    void OnButtonClick(const Ref<SceneObject>& selectGO);
    void SetAllAgree(bool select);

    const List<Ref<FamilyApplicationData>>& Applications() const { return _mAllApplications; }

private:
    void OnDeactivate() override;
    void Listen(bool on);
    void ReplyAll(int32_t answer);

    // A row's index is a position in this list, so removing an entry has to be followed by a new
    // layout of the rows.
    List<Ref<FamilyApplicationData>> _mAllApplications;
    // True while the four Messenger listeners are registered; only Listen changes it.
    bool mListening = false;
};

/// One application.
class UIFamilyApplicationInfo final : public ScrollerViewItem {
public:
    Ref<WidgetSprite> _mFactionSpr;
    Ref<WidgetLabel> _mNameLabel;
    Ref<WidgetLabel> _mLevelLabel;
    Ref<WidgetLabel> _mPointLabel;
    Ref<UIMainGeneralItem> _mAcceptBtn;
    Ref<UIMainGeneralItem> _mRefuseBtn;

    void UpdateShow(const Ref<FamilyApplicationData>& data);
    void SetBtnState(bool state);
    // Passes 1 to accept, and the refuse button below passes 0.
    void OnClickAcceptBtn() { OnReplyApplication(1); }
    void OnClickRefuseBtn() { OnReplyApplication(0); }
    void OnReplyApplication(int32_t arg);

private:
    void OnCreate() override;

    // Both colliders are looked up in OnCreate and may be null, which SetBtnState allows for.
    Ref<BoxCollider> _mAcceptBtnBoxCol;
    Ref<BoxCollider> _mRefuseBtnBoxCol;
    bool _mSelfRight = false;
    // Null until the first UpdateShow; OnReplyApplication does nothing in that state.
    Ref<FamilyApplicationData> _mData;
};

/// The invitations that other families sent to the player.
class UIFamilyInvitedList final : public Component {
public:
    Ref<ScrollViewExtension> mScrollEx;
    Ref<WidgetButton> closeBtn;
    Ref<WidgetButton> refuseBtn;

    void ShowInvitations();
    void OnUpdateItem(const Ref<SceneObject>& go, int32_t idx, const Ref<ScrollViewExtension>& sc);
    void OnRemoveInvitedInfo(const Ref<MSG_SelectItem>& param);
    void RefuseAll();
    void Close();

private:
    void OnCreate() override;
    void OnActivate() override;
    void OnDeactivate() override;
};

/// One invitation.
class UIFamilyInvitedInfo final : public UIFamilyMemberBaseInfo {
public:
    Ref<WidgetLabel> _mFamilyNameLabel;
    Ref<WidgetLabel> _mFamilyLeaderLabel;
    Ref<WidgetLabel> _mFamilyLvLabel;
    Ref<WidgetLabel> _mMemberCountLabel;
    Ref<UIMainGeneralItem> _mAcceptBtn;
    Ref<UIMainGeneralItem> _mRefuseBtn;
    // Set by UpdateShow, which has to run before either click handler, since both take the family
    // id from here.
    Ref<FamilyInvitedData> _mData;

    void UpdateShow(const Ref<FamilyInvitedData>& data);
    void OnClickAccept();
    void OnClickRefuse();
};

/// Remembers whom the player invited into the group while the invitation list is shown.
class UIFamilyInviteMember final : public Component {
public:
    /// Member ids.
    List<int32_t> mIndexs;
    // The leading :: is needed because the member has the same name as its class and hides it
    // inside this scope.
    Ref<::ScrollView> ScrollView;

private:
    void OnActivate() override;
    // Ids are dropped on hiding as well as on showing, so none carry over from one showing to the
    // next.
    void OnDeactivate() override { mIndexs.Clear(); }
};
