#pragma once

#include "social/family/windows/UIFamilyPageInfo.h"
#include "social/family/windows/members/UIFamilyMemberInfo.h"

class FamilyMember;
class UIHeadPortraitItem;
class WidgetButton;
class WidgetLabel;
class WidgetSprite;
enum class FamilyPosition : int32_t;

/// One office of the positions page, as the template sets it.
struct REFLECTED PositionInfo {
    FamilyPosition position{};
    Ref<WidgetSprite> factionSpr;
    Ref<WidgetSprite> headSpr;
    Ref<WidgetLabel> levelLab;
    Ref<WidgetLabel> nameLab;
    /// These three may be absent.
    Ref<SceneObject> nonObj;
    Ref<SceneObject> infoObj;
    Ref<SceneObject> dismissBtn;
};

/// The family's seven offices, with the appointments and dismissals of those who may make them.
class UIFamilyPosition final : public UIFamilyPageInfo {
public:
    /// The captain, two vice-captains, then the leaders of groups 1 to 4.
    List<PositionInfo> mAllPositionInfos;
    List<Ref<UIHeadPortraitItem>> PortraitItems;
    /// The candidates for an office.
    Ref<SceneObject> mMemberListPage;
    Ref<WidgetButton> closeMemberPageBtn;

    void OpenPage() override;
    void OnClickEvent(const Ref<SceneObject>& argObj) override;
    void InitScrollContent(int32_t itemMax, int32_t rCurIndex) override {
        UIFamilyPageInfo::InitScrollContent(itemMax, rCurIndex);
    }
    void OnUpdateItem(const Ref<SceneObject>& arg, int32_t idx, const Ref<ScrollViewExtension>& sc) override;

    void UpdatePositionInfo(int32_t index, const Ref<FamilyMember>& member, bool dismissRight);
    void ShowMemberPage();
    bool CheckRights(FamilyPosition appointPos) const;
    void CachedCanAppointMemberData(FamilyPosition appointPosition);
    bool CheckGroupState(int32_t groupIndex) const;
    void OnClickItem(int32_t index, const Ref<ScrollViewExtension>& sc);
    void CloseMemberPage();
    void OnClickDismissBtn(const List<std::string>& args);
    void OnDismissViceCaptain(bool state);
    void OnDismissGroupLeader(bool state);

    const List<Ref<FamilyMember>>& Candidates() const { return _mCanAppointMemberList; }
    FamilyPosition AppointPosition() const { return _mAppointPosistion; }

private:
    void OnCreate() override;
    void OnActivate() override;
    void OnDeactivate() override;
    void RegMsg();
    void UnRegMsg();

    List<Ref<FamilyMember>> _mCanAppointMemberList;
    FamilyPosition _mAppointPosistion;
    int32_t _mAppointGroupIndex = -1;
    int32_t _mDissmissGroupLeaderId = -1;
    int32_t _mDissmissGroupIndex = -1;
    int32_t _mDissmissViceCaptainId = -1;
};

/// A candidate for an office.
class UIFPMInfo final : public UIFamilyMemberBaseInfo {
public:
    Ref<WidgetLabel> mMmebrName;
    Ref<WidgetLabel> mMemberLv;
    Ref<WidgetLabel> mMemberContr;
};
