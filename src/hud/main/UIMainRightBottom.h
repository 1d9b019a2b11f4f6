#pragma once

#include "hud/main/UIMainSubBase.h"

/// The corner that the fight buttons share with the row of function buttons.
class UIMainRightBottom final : public UIMainWorldPanel {
public:
    /// Shown while any of the tracked buttons' systems has a tip.
    Ref<SceneObject> toFuncTip;
    /// The systems of this panel that are not tracked.
    List<std::string> TipIgnoreClass;

    void Init(const Ref<UIInfo>& uiInfo) override;
    void SetHideEvent(bool hide) { HideUI(hide); }
    void SetToFuncTip(const std::string& uiClassName, bool state);
    /// Marks only the button.
    void SetToCustomFuncTip(const std::string& uiClassName, bool state);
    int32_t tipsCount() const { return mSystemsWithTips.Count(); }

private:
    /// What each tracked system's button was told last, by its system or by a script.
    Dictionary<std::string, bool> sysTips;
    HashSet<std::string> mSystemsWithTips;
};
