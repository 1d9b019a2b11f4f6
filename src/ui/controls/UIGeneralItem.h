#pragma once

#include "engine/scene/Component.h"

class WidgetLabel;
class WidgetSprite;

/// The widgets of one row or button, as its template binds them.
class UIGeneralItem : public Component {
public:
    Ref<WidgetSprite> Icon;
    Ref<WidgetLabel> Description;
    Ref<WidgetSprite> ExtSpr;
    Ref<WidgetLabel> ExtLabel;
    Ref<SceneObject> ExtObj;
};
