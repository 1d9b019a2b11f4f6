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

/// The same for a part with many widgets, such as a teammate's slot.
class UIGeneralItemArray final : public Component {
public:
    List<Ref<WidgetLabel>> Labels;
    List<Ref<WidgetSprite>> Sprites;
    List<Ref<SceneObject>> Objects;
};
