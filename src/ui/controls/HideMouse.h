#pragma once

#include "engine/platform/Pointer.h"
#include "engine/scene/Component.h"

/// Hides the pointer and locks it to the window.
class HideMouse final : public Component {
private:
    void OnStart() override { Pointer::isCaptured = true; }
};
