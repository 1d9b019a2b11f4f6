#pragma once

#include "engine/scene/Component.h"

/// A number field with buttons to step it.
class UIKeyboardInput final : public Component {
public:
    Callback<Ref<UIKeyboardInput>> OnValueChange;
};
