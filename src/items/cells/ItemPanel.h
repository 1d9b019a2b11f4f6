#pragma once

#include "engine/scene/Component.h"

class WidgetLabel;
class WidgetSprite;

/// The parts of an item's display that a window's template binds.
class ItemPanel final : public Component {
public:
    Ref<WidgetLabel> mDose;
    Ref<WidgetSprite> mSpr;
};
