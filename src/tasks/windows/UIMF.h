#pragma once

#include "ui/UIBase.h"

class PlayTween;

/// The fly-in of icons that plays once a scratch card is uncovered.
class UIMFMoveEffect final : public Component {
public:
    /// Plays the icons' tweens.
    Ref<PlayTween> mTween;
    /// The flying icons, each under a parent that stays hidden until the fly-in.
    List<Ref<SceneObject>> srcsplist;

    /// Shows the icons and plays their tweens forward.
    void Play();
};

/// The scratch-card task window.
class UIMF final : public UIBase {
public:
    /// The close button, hidden until the cover is rubbed off.
    Ref<SceneObject> close;

    /// Shows the close button.
    void Finish();
};
