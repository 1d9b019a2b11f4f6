#pragma once

#include "ui/controls/UIGeneralItem.h"

/// A row or button with a few more parts.
class UIMainGeneralItem : public UIGeneralItem {
public:
    Ref<WidgetLabel> ExtLabel2;
    List<Ref<SceneObject>> mExtendObj;

    /// Gives it the look of a button that can, or cannot, be pressed. An empty `desc` leaves the text as it is; so does
    /// none, except that it clears the text of one that can be pressed.
    void SetBtnEnable(bool canPress, const std::optional<std::string>& desc);
};
