#pragma once

#include <string_view>

#include "base/Dictionary.h"
#include "engine/scene/Component.h"
#include "tasks/windows/UINarratorData.h"

class ActionList;
class AudioListener;
class Camera;
class CutSceneActor;
class CutSceneTLActor;
class CutSceneUI;
class SequencePlayer;

/// One dialog line of a cut scene, shown by the next "DoDialog" node.
struct CutSceneDialog {
    /// Empty shows no subtitle.
    std::string content;
    /// Seconds that the line lasts.
    float duration = 0;
    int32_t audioTemplateId = 0;
    /// Made current for the line; none keeps the current camera.
    Ref<Camera> cam;
    /// A `CutSceneActor` whose model plays `actorAnimState`; none plays no animation.
    Ref<Component> actor;
    std::string actorAnimState;
    /// The fade, as a share of the length of the state that plays before it.
    float transitDuration = 0;
    /// Where in the new state it starts, as a share of its length.
    float transitTargetPercent = 0;
};

/// The root of one cut scene: its actors, cameras, dialog lines, subtitle overlay and action lists. It loads its actors
/// and lists when it is instantiated, starts once everything is ready, and stays until the manager stops it.
class CutScene final : public Component {
public:
    List<CutSceneDialog> dialogs;
    /// What "DisplayNarratorUITwo" nodes show.
    List<NarratirTwo> cutNarratirTwo;
    /// Narration of the first form, which no node shows.
    List<Narratir> cutNarratir;
    /// The overlay's template.
    Ref<SceneObject> cutSceneUI;
    /// Starts as soon as everything is ready; otherwise it waits for `Play`.
    bool playOnAwake = true;
    bool showPassBtn = true;
    /// Plays the cut scene's animation tracks; optional.
    Ref<SequencePlayer> director;
    Ref<ActionList> initialAction;
    Ref<Camera> initialCam;
    /// Reported to the server at the end.
    std::string missionName;

    /// Lets a preloaded cut scene start, and says that one plays.
    void Play();
    Ref<ActionList> GetActionListByName(std::string_view name) const;
    /// Once the actors are loaded, the actor entered under that name; before, the first active one under the cut
    /// scene whose object has that name, so that lists read at instantiation find their authored names.
    Ref<CutSceneActor> GetCutSceneActor(std::string_view name);
    /// The overlay, once the cut scene has started.
    Ref<CutSceneUI> GetUI() const;
    Ref<Camera> GetCurrentCamera() const { return _mCurrCam; }
    /// Switches from the current cut-scene camera, its lights and its listener, to this one's.
    void SetCam(const Ref<Camera>& camera);
    /// Every light under the camera's object, hidden ones included.
    static void SetCamLight(const Ref<Camera>& camera, bool on);
    /// Shows the next dialog line and answers its seconds; 0 when no line is left.
    float DoNextDialog();

    void OpenDialogUI();
    void LoadActors();
    void CacheAndDisableCameras();
    void SetActiveDirectorCameraState(bool on);
    /// Once: removes the actors, releases the lists and the overlay, and gives the game camera back.
    void Release();

    /// For authoring.
    void SaveAllLists();
    static void CreateNodeComponents(const Ref<CutScene>& cutScene);
    static void RemoveNodeComponents(const Ref<CutScene>& cutScene);
    void RemoveActorModels();

    /// Whether the start routine has withdrawn its loading wait.
    bool IsLoaded() const { return mLoaded; }

private:
    void OnCreate() override;
    void OnStart() override;
    void OnDispose() override;
    void OnQuit() override { Release(); }
    Routine StartUp();
    bool AreActorsReady() const;
    bool AreListsReady() const;
    void StartPlaying();
    /// The loading wait goes with the cut scene, so that a stop during loading gives the player the controls back.
    void WithdrawLoadingWait();

    Dictionary<std::string, Ref<ActionList>> _mName2ActionLst;
    Dictionary<std::string, Ref<CutSceneActor>> _mCutSceneActors;
    Dictionary<std::string, Ref<CutSceneTLActor>> _mCutSceneTLActors;
    bool _mReleased = false;
    int32_t _mCurrDialog = 0;
    Ref<SceneObject> _mCutSceneUICreated;
    Ref<Camera> _mCurrCam;
    Ref<AudioListener> _mCurrListener;
    List<Ref<Camera>> _mDirectorActiveCamera;
    bool mActorsLoaded = false;
    bool mWaitRegistered = false;
    bool mLoaded = false;
};
