#pragma once

#include "ui/UIBase.h"

class AssetHolder;
class PlayTween;

/// The fly-in of icons that plays once a scratch card is uncovered, each icon with an effect that goes when it lands.
class UIMFMoveEffect final : public Component {
public:
    /// Plays the icons' tweens.
    Ref<PlayTween> mTween;
    /// The flying icons, each with a sprite, a move and a scale tween, under a parent hidden until the fly-in.
    List<Ref<SceneObject>> srcsplist;
    /// The holder of each icon's effect, in the order of the icons.
    List<Ref<SceneObject>> effectlist;
    std::string EffectBundleName;
    std::string EffectResName;
    Ref<AssetHolder> mEffectHolder;

    /// Shows the icons and plays their tweens forward.
    void Play();

private:
    static constexpr const char* kIconFormat = "icon1/jmf/jmf0{0}";
    static constexpr float kFlySeconds = 0.8f;
    static constexpr float kStagger = 0.2f;
    static constexpr int32_t kWaves = 4;

    void OnCreate() override;
    void OnDispose() override;
    void OnEffectLoaded(Ref<AssetHolder> holder);
    REFLECTED void OnEndFly();
};

/// The scratch-card task window. Closing it, however that happens, completes the targets that wait for it.
class UIMF final : public UIBase {
public:
    /// The function id of the task targets that this window completes.
    static constexpr int32_t kTargetFunction = 3;

    /// The close button, hidden until the cover is rubbed off.
    Ref<SceneObject> close;

    void OpenWindow(const Ref<WidgetFont>& font, const Ref<UIInfo>& info) override;
    void CloseWindow() override;
    void OnClickEvent(const Ref<SceneObject>& obj) override;
    /// Shows the close button.
    void Finish();
};
