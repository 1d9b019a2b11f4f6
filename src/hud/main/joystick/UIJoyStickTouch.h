#pragma once

#include "core/Messenger.h"
#include "widgets/WidgetSprite.h"

enum class eLevelLoadState : int32_t;

/// The area in which one finger turns the camera, and two zoom it.
class UIJoyStickTouch final : public Component {
public:
    /// The last is what remains of a pinch when one finger is lifted: it does not turn.
    enum class TouchState : int32_t { NONE, ROTATE_CAMERA, SCALE_CAMERA, WAIT_FOR_SECOND_TOUCH };

    Ref<WidgetSprite> spriteJoyStick;

    void OnPress(bool isPressed);
    void OnDrag(Vector2 delta);
    void Reset();

private:
    void OnActivate() override;
    void OnDeactivate() override;
    void OnFrame() override;
    void OnLevelLoad(const std::string& sceneName, eLevelLoadState state);
    void TouchIncrease(Vector2 position);
    void TouchDecrease(Vector2 position);

    bool currPressed = false;
    TouchState touchState = TouchState::NONE;
    std::array<Vector2, 2> touchPosition;
    /// This frame's turn and spread, in pixels.
    Vector2 offset;
    float distanceDelta = 0;
    float twoTouchDistance = 0;
    Subscriptions mSubscriptions;
};
