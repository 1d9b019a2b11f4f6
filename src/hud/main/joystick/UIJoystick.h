#pragma once

#include "hud/main/joystick/UIJoyStickTouch.h"
#include "world/player/PlayerInputPC.h"

/// The movement stick. While it is idle the keyboard steers instead; a tap on it mounts or dismounts.
class UIJoystick final : public Component {
public:
    /// For scripts.
    static inline bool gStopJoystick = false;

    /// The base, which goes to the finger.
    Ref<SceneObject> mJoystickObj;
    /// The thumb.
    Ref<WidgetSprite> mJoystickSpr;
    Ref<UIJoyStickTouch> mCameraTouch;
    Ref<WidgetSprite> mJoystickBackground;

    void OnPress(bool isPressed);
    void OnDrag(Vector2 delta);
    void OnClickEvent(const Ref<SceneObject>& obj);

    void ResetJoyStickPos();
    void SetAlphaValueForJoystick(float alpha) { mJoystickSpr->SetAlpha(alpha); }
    void SetJoystickPos(Vector2 sceenPos);
    void ProcessInput(Vector2 drag);
    /// The stick leaves the camera alone.
    void ResetCamera() {}

private:
    void OnCreate() override;
    void OnActivate() override;
    void OnDeactivate() override { mSubscriptions.RemoveAll(); }
    void OnFrame() override { ProcessInput(mOffset); }
    void OnLevelLoad(const std::string& sceneName, eLevelLoadState state);
    void MoveThumb(Vector2 place);

    PlayerInputPC _mPcInput;
    bool mCurrPressed = false;
    Vector3 mOriginOffset;
    Vector2 mStartPos;
    /// A unit direction, or zero.
    Vector2 mOffset;
    float radius_ = 0;
    Subscriptions mSubscriptions;
};
