#pragma once

#include "base/Math.h"
#include "engine/scene/Component.h"

/// An object that a finger carries about. Its touch area is off meanwhile, so that what lies under it can be found.
class DragDropItem : public Component {
public:
    void OnDragStart();
    void OnDrag(Vector2 delta);
    void OnDragEnd();

protected:
    void OnCreate() override;
    /// `delta` is in screen pixels. By default the object follows the finger.
    virtual void OnDragDropMove(Vector2 delta);
    /// `surface` is what it was dropped on, if anything. By default the touch area is switched on again.
    virtual void OnDragDropRelease(const Ref<SceneObject>& surface);

private:
    void SetTouchable(bool touchable);

    bool mDragging = false;
};
