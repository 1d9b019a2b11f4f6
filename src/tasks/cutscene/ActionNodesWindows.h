#pragma once

#include "tasks/cutscene/ActionNode.h"

class ActionFadeInAndOut;
class ActionHideCutSceneUI;
class ActionDisplayBossUI;
class ActionDisplayNarratorUI;
class ActionDisplayNarratorUITwo;
class ActionPlayCG;
class ActionOldPlayCG;
class AudioMixerGroup;
class VideoPlayer;

/// Fades the cut scene's overlay to black or back.
class ActionFadeInAndOutNode final : public ActionNodeGeneric<ActionFadeInAndOutNode, ActionFadeInAndOut> {
public:
    ActionFadeInAndOutNode() : ActionNodeGeneric("FadeInAndOut") {}
    void OnBegin() override;
    void Load(ActionLoader& loader) override;
    void Save(ActionLoader& loader) const override;

    bool fadeIn = false;
};

/// Hides or shows the cut scene's overlay.
class ActionHideCutSceneUINode final : public ActionNodeGeneric<ActionHideCutSceneUINode, ActionHideCutSceneUI> {
public:
    ActionHideCutSceneUINode() : ActionNodeGeneric("HideCutsceneUI") {}
    void OnBegin() override;
    void Load(ActionLoader& loader) override;
    void Save(ActionLoader& loader) const override;

    bool hide = false;
};

/// Opens or closes the boss's introduction.
class ActionDisplayBossUINode final : public ActionNodeGeneric<ActionDisplayBossUINode, ActionDisplayBossUI> {
public:
    ActionDisplayBossUINode() : ActionNodeGeneric("DisplayBossUI") {}
    void OnBegin() override;
    void ReleaseResourceImpl() override;
    /// A field that fails to read is logged; the node keeps what was read before it.
    void Load(ActionLoader& loader) override;
    void Save(ActionLoader& loader) const override;

    std::string bossName;
    std::string bossDesc;
    bool open = false;
};

/// What both narrator kinds read and write: a text, its speed and whether the window opens.
template <class TNode, class TComp>
class ActionNarratorNodeGeneric : public ActionNodeGeneric<TNode, TComp> {
public:
    using ActionNodeGeneric<TNode, TComp>::ActionNodeGeneric;
    /// A field that fails to read is logged; the node keeps what was read before it.
    void Load(ActionLoader& loader) override;
    void Save(ActionLoader& loader) const override;

    std::string content;
    float speed = 0;
    bool open = false;
};

/// Keeps a narrator text in the list; it shows nothing.
class ActionDisplayNarratorNode final
    : public ActionNarratorNodeGeneric<ActionDisplayNarratorNode, ActionDisplayNarratorUI> {
public:
    ActionDisplayNarratorNode() : ActionNarratorNodeGeneric("DisplayNarratorUI") {}
    void OnBegin() override { EndAction(); }
};

/// Opens the narrator window with the cut scene's narrator entries, or closes it.
class ActionDisplayNarratorNodeTwo final
    : public ActionNarratorNodeGeneric<ActionDisplayNarratorNodeTwo, ActionDisplayNarratorUITwo> {
public:
    ActionDisplayNarratorNodeTwo() : ActionNarratorNodeGeneric("DisplayNarratorUITwo") {}
    void OnBegin() override;
    void ReleaseResourceImpl() override;
};

extern template class ActionNarratorNodeGeneric<ActionDisplayNarratorNode, ActionDisplayNarratorUI>;
extern template class ActionNarratorNodeGeneric<ActionDisplayNarratorNodeTwo, ActionDisplayNarratorUITwo>;

/// Plays a movie through the video player under its object, shows it on the overlay and waits for its end. A movie
/// that cannot play ends the node as its end would.
class ActionPlayCGNode final : public ActionNodeGeneric<ActionPlayCGNode, ActionPlayCG> {
public:
    ActionPlayCGNode() : ActionNodeGeneric("ActionPlayCGNode") {}
    void OnBegin() override;
    void OnUpdate() override;
    void OnEnd() override;
    void Load(ActionLoader& loader) override;
    void Save(ActionLoader& loader) const override;

    Ref<SceneObject> CGBind;
    std::string cgName;

private:
    void OnStarted(Ref<VideoPlayer> player);
    void OnEndReached(Ref<VideoPlayer> player);
    void ShowMovie(bool show) const;

    Ref<VideoPlayer> mPlayer;
};

/// Starts a full-screen movie and goes on at once.
class ActionOldPlayCGNode final : public ActionNodeGeneric<ActionOldPlayCGNode, ActionOldPlayCG> {
public:
    ActionOldPlayCGNode() : ActionNodeGeneric("ActionOldPlayCGNode") {}
    void OnBegin() override;
    void Load(ActionLoader& loader) override;
    void Save(ActionLoader& loader) const override;

    Ref<SceneObject> CGBind;
    std::string cgName;
};

/// Whether a movie name from content stays inside its folder: sub-folders are allowed; "..", absolute paths and
/// schemes are not.
bool IsMovieNameConfined(std::string_view name);
/// Where a movie's sound plays: with the music, which a movie stands in for, so that it follows the music's and the
/// master volume. None before the mixers are loaded.
Ref<AudioMixerGroup> MovieSoundOutput();

class ActionFadeInAndOut final : public ActionComponentGeneric<ActionFadeInAndOutNode, ActionFadeInAndOut> {
public:
    std::string GetDescString() const override;
};
class ActionHideCutSceneUI final : public ActionComponentGeneric<ActionHideCutSceneUINode, ActionHideCutSceneUI> {
public:
    std::string GetDescString() const override;
};
class ActionDisplayBossUI final : public ActionComponentGeneric<ActionDisplayBossUINode, ActionDisplayBossUI> {
public:
    std::string GetDescString() const override;
};
class ActionDisplayNarratorUI final
    : public ActionComponentGeneric<ActionDisplayNarratorNode, ActionDisplayNarratorUI> {
public:
    std::string GetDescString() const override;
};
class ActionDisplayNarratorUITwo final
    : public ActionComponentGeneric<ActionDisplayNarratorNodeTwo, ActionDisplayNarratorUITwo> {
public:
    std::string GetDescString() const override;
};
class ActionPlayCG final : public ActionComponentGeneric<ActionPlayCGNode, ActionPlayCG> {
public:
    std::string GetDescString() const override;
};
class ActionOldPlayCG final : public ActionComponentGeneric<ActionOldPlayCGNode, ActionOldPlayCG> {
public:
    std::string GetDescString() const override;
};
