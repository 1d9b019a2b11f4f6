#pragma once

#include "base/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handler.h"

/// Runs handlers for the touches on its object, and has no look of its own.
class EventTrigger final : public Component {
public:
    List<Handler> onClick;
    List<Handler> onPress;
    List<Handler> onRelease;
    List<Handler> onDrag;
    /// When it has handlers, a long press is not followed by a click.
    List<Handler> onLongPress;

    void OnClick();
    void OnLongPress();
    void OnPress(bool pressed);
    void OnDrag(Vector2 delta);

private:
    void OnCreate() override;
};
