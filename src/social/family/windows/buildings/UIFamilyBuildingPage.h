#pragma once

#include "ui/UIBase.h"

class Toggle;
class WidgetButton;
class WidgetLabel;
enum class FamilyRights : int32_t;

/// The family's six buildings as tabs, with the selected one's level, costs and benefits and the button that builds or
/// raises it.
class UIFamilyBuildingPage final : public UIBase {
public:
    Ref<WidgetLabel> mBuildingName;
    Ref<WidgetLabel> mBuidingLevel;
    Ref<WidgetLabel> mUpgradeCostMoney;
    Ref<WidgetLabel> mUpgradeCostWood;
    Ref<WidgetLabel> mCurAwardLbl;
    Ref<WidgetLabel> mNextAwardLbl;
    Ref<WidgetLabel> btnLabel;
    Ref<SceneObject> mNotMaxDesc;
    Ref<SceneObject> mMaxDesc;
    /// One for each building, named by its index.
    List<Ref<Toggle>> toggles;
    List<Ref<SceneObject>> RedNotices;
    Ref<WidgetButton> mUpgradeButton;
    Ref<WidgetButton> closeBtn;

    void OpenWindow(const Ref<WidgetFont>& font, const Ref<UIInfo>& info) override;
    void CloseWindow() override;

    /// Selects the tab `index` − 1.
    void Show(int32_t index);
    void OnToggleValueChange(const Ref<Toggle>& toggle);
    void UpdateItem();
    void OnClickBtn();
    void CheckMyRight(FamilyRights rRight);
    void UpdageInfoPage(int32_t index);
    void UpdateBtnState();
    void UpdateRedNotice();

    /// -1 while the window is hidden.
    int32_t SelectedIndex() const { return _mCurSelctIndex; }

private:
    void OnActivate() override;
    void OnDeactivate() override;

    int8_t _mCurSelctIndex = -1;
};
