#pragma once

#include "base/Dictionary.h"
#include "ui/UIBase.h"
#include "ui/UIData.h"

class UIBaseWindow;
class WidgetSprite;

/// The open parameters of the family window.
class UIFamilyData final : public UIData {};

/// The family window: the list of families while the player has none, else the family's own area with its tabs, and
/// the pages that open by name.
class UIFamily final : public UIBase {
public:
    Ref<UIBaseWindow> mBaseWindow;
    Ref<WidgetSprite> mWindowTitle;
    /// The list of families to join.
    Ref<SceneObject> nonTongObj;
    Ref<SceneObject> mainTongObj;
    List<Ref<SceneObject>> mApplicationNotices;
    List<Ref<SceneObject>> mDonateNotices;
    List<Ref<SceneObject>> mMainNotices;
    /// The tab buttons of the family area.
    Ref<SceneObject> mLeftBtnObj;
    /// Each opens by its object's name.
    List<Ref<SceneObject>> mSinglePages;
    List<Ref<SceneObject>> mMilitarySkillNotices;
    List<Ref<SceneObject>> mBuildCanUpgradeNotices;
    List<Ref<SceneObject>> mBankBounsNotices;
    bool isDonate = false;

    void OpenWindow(const Ref<WidgetFont>& font, const Ref<UIInfo>& info) override;
    void CloseWindow() override;

    void OpenRequestPage();
    void OpenMainPage();
    /// True shows the family area and its tabs, false the list of families.
    void SetFamilyPageObjState(bool state);
    void ApplycationNoticeChange(int32_t dataCnt);
    void OnFamilyDataChange();
    void OpenSinglePage(const std::string& arg);
    void OnNotifyMilitaryNotice(bool state);
    void OnNotifyGetBankBouns(bool rState);
    void OnNotifyDonateNotice(bool state);
    void OnNotifyBuildUpgrade(bool state);
    void OnNotifyMainNotice() {}
    void OnQuitFamily() {}
    void RequestFamilyList() {}

private:
    void Listen(bool on);

    Dictionary<std::string, Ref<SceneObject>> _mSinglePagesDict;
};
