#pragma once

#include "engine/scene/Component.h"

class Animator;
class WidgetFont;
class WidgetLabel;
class WidgetSprite;
class WidgetTexture;

/// The overlay of a running cut scene: the subtitle of the current dialog line with its voice, the black fade, the skip
/// button and the movie image. The game's interface cameras stay hidden while it exists, and its own camera draws the
/// windows that the cut scene opens: the boss's title card and the narrator.
class CutSceneUI final : public Component {
public:
    /// What the overlay shows of the current line.
    struct DialogData {
        bool play = false;
        std::string content;
        float duration = 0;
        float elapsed = 0;
    };

    /// Plays the fade and hide animations.
    Ref<Animator> controller;
    Ref<WidgetTexture> mMovieImg;
    Ref<SceneObject> skipBtn;
    /// The voice of the current line; 0 when none.
    uint32_t audioId = 0;
    Ref<WidgetLabel> texts;
    /// Under the subtitle.
    Ref<WidgetSprite> imgBtm;
    Ref<WidgetFont> unitFont;

    /// Shows a line for `duration` seconds, with its voice; a new line replaces the one that shows.
    void SetDialog(const std::string& content, int32_t audioTemplateId, float duration);
    void EndCurrDialog();
    void FadeIn();
    void FadeOut();
    /// Gives the animation controller "Hide" or "Unhide".
    void SetHidden(bool hide);
    void ShowSkipBtn(bool show);
    /// Bound to the skip button.
    void SkipUI();
    const DialogData& CurrentDialog() const { return _mData; }

private:
    void OnCreate() override;
    void OnStart() override;
    void OnFrame() override;
    void OnDispose() override;
    void HideInterfaceCameras();
    void SetTrigger(std::string_view name);

    DialogData _mData;
};
