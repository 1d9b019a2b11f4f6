#pragma once

#include "ui/UIBase.h"

class PlayTween;
class UITextureContext;
class WidgetLabel;
class WidgetTexture;

/// The title card of a boss or a mount, which a cut scene shows over the whole screen. The name given is "BOSS_" or
/// "RIDE_" with its picture's name.
class UIBossView final : public UIBase {
public:
    /// Its group 0 brings the card in, and group 1 takes it away.
    Ref<PlayTween> mPlayTween;
    /// Its parent is scaled to the screen.
    Ref<SceneObject> mSpriteScale;
    Ref<WidgetTexture> mBossNameTex;
    Ref<WidgetTexture> mRideNameTex;
    Ref<WidgetLabel> mBossDes;
    Ref<WidgetLabel> mBattlePoint;
    float mWaitTime = 2.5f;
    Ref<SceneObject> mBossView;
    Ref<SceneObject> mRideView;
    Ref<UITextureContext> textureContext;

    void TweenOver(const Ref<SceneObject>& obj);

    static constexpr const char* kPictureBundle = "textures/uibossview/";

private:
    void OnStart() override;
    void OnDispose() override;
    Routine Show();
    void PlayGroup(int32_t group);
};

/// The names on a boss's card, which the scripts fill.
class BossUI final : public Component {
public:
    Ref<WidgetLabel> textName;
    Ref<WidgetLabel> textDesc;
};
