#pragma once

#include <string_view>

#include "base/Log.h"
#include "engine/scene/Component.h"

class Camera;
class CutSceneActor;
class CutSceneUI;

/// The root of one cut scene.
class CutScene final : public Component {
public:
    void Play() { Unbuilt("CutScene::Play"); }
    /// The actor whose scene object has that name, or none.
    Ref<CutSceneActor> GetCutSceneActor(std::string_view name);
    /// Shows the next dialog line and answers its seconds; 0 when no line is left.
    float DoNextDialog();
    /// Switches from the current cut-scene camera to this one.
    void SetCam(const Ref<Camera>& camera);
    Ref<Camera> GetCurrentCamera() const;
    /// The dialogue overlay, once the cut scene has started.
    Ref<CutSceneUI> GetUI() const;
};

/// The overlay of a running cut scene: subtitles, the black fade and the movie image.
class CutSceneUI final : public Component {
public:
    void FadeIn();
    void FadeOut();
    /// Gives the overlay's animation controller "Hide" or "Unhide".
    void SetHidden(bool hide);
};
