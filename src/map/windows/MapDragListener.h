#pragma once

#include "base/Delegate.h"
#include "base/Math.h"
#include "engine/scene/Component.h"

/// Passes the drags and clicks on its object on to a map picture, the drags in the units of the object's parent.
class MapDragListener final : public Component {
public:
    NOT_REFLECTED Callback<Vector2> onDrag;
    NOT_REFLECTED Callback<> onClick;

    void OnDrag(Vector2 pixels);
    void OnClick() { onClick(); }

private:
    void OnCreate() override;
};
