#include "hud/main/joystick/UIJoyStickTouch.h"

#include "assets/LoadStates.h"
#include "core/MessengerKeyDefine.h"
#include "core/defines/GameEvents.h"
#include "engine/scene/Time.h"
#include "widgets/touch/TouchRouter.h"

using enum UIJoyStickTouch::TouchState;

void UIJoyStickTouch::OnActivate() {
    mSubscriptions.Add<std::string, eLevelLoadState>(MessengerKeyDefine::Key_LevelLoadState,
                                                     {this, &UIJoyStickTouch::OnLevelLoad});
    offset = {};
}

void UIJoyStickTouch::OnDeactivate() {
    Reset();
    mSubscriptions.RemoveAll();
}

void UIJoyStickTouch::OnLevelLoad(const std::string&, eLevelLoadState state) {
    if (state == eLevelLoadState::SceneLoaded) Reset();
}

void UIJoyStickTouch::Reset() {
    touchState = NONE;
    touchPosition = {};
    offset = {};
    twoTouchDistance = distanceDelta = 0;
}

void UIJoyStickTouch::OnPress(bool isPressed) {
    constexpr float kIdleAlpha = 0.65f;
    const Vector2 position = TouchRouter::CurrentTouch()->position;
    isPressed ? TouchIncrease(position) : TouchDecrease(position);
    currPressed = touchState != NONE;
    if (spriteJoyStick) spriteJoyStick->SetAlpha(currPressed ? 1 : kIdleAlpha);
}

void UIJoyStickTouch::TouchIncrease(Vector2 position) {
    if (touchState == NONE) {
        touchState = ROTATE_CAMERA;
        touchPosition = {position, Vector2()};
    } else if (touchState != SCALE_CAMERA) {
        touchState = SCALE_CAMERA;
        touchPosition[1] = position;
        twoTouchDistance = glm::distance(touchPosition[0], position);
    }
}

void UIJoyStickTouch::TouchDecrease(Vector2 position) {
    const bool wasPinch = touchState == SCALE_CAMERA;
    touchState = wasPinch ? WAIT_FOR_SECOND_TOUCH : NONE;
    touchPosition = {wasPinch ? position : Vector2(), Vector2()};
}

void UIJoyStickTouch::OnDrag(Vector2) {
    constexpr float kLeastTurn = 5;
    if (!currPressed) return;
    const List<Ref<TouchRecord>>& touches = TouchRouter::ActiveTouches();
    if (touchState == ROTATE_CAMERA) {
        const Vector2 position = TouchRouter::CurrentTouch()->position;
        offset = position - std::exchange(touchPosition[0], position);
        if (glm::length(offset) < kLeastTurn) offset = {};
    } else if (touchState == SCALE_CAMERA && touches.Count() == 2) {
        const float distance = glm::distance(touches[0]->position, touches[1]->position);
        distanceDelta = distance - std::exchange(twoTouchDistance, distance);
    }
}

void UIJoyStickTouch::OnFrame() {
    constexpr float kZoomPerPixel = -0.5f;
    GameEvents::PlayerJoinStickEventCall(std::nullopt, std::exchange(offset, {}),
                                         std::exchange(distanceDelta, 0) * kZoomPerPixel * Time::Delta());
}
