#pragma once

#include "ui/controls/UIGeneralItem.h"

/// A row or button with a few more parts.
class UIMainGeneralItem : public UIGeneralItem {
public:
    Ref<WidgetLabel> ExtLabel2;
    List<Ref<SceneObject>> mExtendObj;
};
