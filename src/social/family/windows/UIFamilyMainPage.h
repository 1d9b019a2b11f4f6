#pragma once

#include "engine/scene/Component.h"

class Family;
class UIMainGeneralItem;
class UINoticeWidget;
class WidgetButton;
class WidgetLabel;

/// The first view of the family area: the family's name, leader, level, members, funds and announcement, the six
/// buildings, and the way into the family's territory.
class UIFamilyMainPage final : public Component {
public:
    Ref<WidgetLabel> _mFamilyName;
    Ref<WidgetLabel> _mLeaderName;
    Ref<WidgetLabel> _mFamilyLevel;
    Ref<WidgetLabel> _mMemberNum;
    Ref<WidgetLabel> _mDailyCost;
    Ref<WidgetLabel> _mFamilyMoney;
    Ref<WidgetLabel> _mSelfFamilyMoney;
    Ref<WidgetLabel> _mFamilyContribution;
    Ref<SceneObject> _mHistoryObj;
    Ref<WidgetLabel> _mHistoryLabel;
    Ref<UINoticeWidget> _mNoticeWidget;
    /// One for each building, in the order of `FamilyBuildingType`; the red dot is `ExtObj`.
    List<Ref<UIMainGeneralItem>> _mBuildingItems;
    Ref<SceneObject> _mOtherFamilyListPage;
    Ref<SceneObject> btnEnterMap;
    Ref<SceneObject> btnExitMap;
    /// Named "closeHistory".
    Ref<WidgetButton> closeHistoryBtn;
    Ref<Family> family;

    void RefreshMainPage();
    void RefreshBuildingInfo();
    void RefreshNotice();
    void UpdateMapBtnState();
    void OnClickEvent(const Ref<SceneObject>& arg);
    /// Building numbers are the building index and one.
    void ClickBuilding(int32_t buildId);
    void EnterFamilyMap();
    void ExitFamilyMap();
    void ShowHistory(bool show);
    void PublishAnnouncement(const std::string& str);
    void RefreshHistory(const std::string& history);
    void TaskValueChange(int32_t nGroupId, int32_t nTaskID, int32_t val);

private:
    void OnCreate() override;
    void OnActivate() override;
    void OnDeactivate() override;
    void Listen(bool on);
};
