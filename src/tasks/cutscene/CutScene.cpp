/*
 * Takes a cut scene from loading through playing to release. A routine begun in OnStart holds back
 * the map's loading until actors and action lists are ready, then waits for the map and for
 * playOnAwake before it plays. During play, the dialog lines and camera changes work on the
 * current camera and the created overlay. The game camera is invalid from StartPlaying until
 * Release, which also gives back actors, actions, overlay and loading wait. The functions at the
 * end serve the lists' components and the actor models, apart from playing.
 */
#include "tasks/cutscene/CutScene.h"

#include "actors/AvatarMesh.h"
#include "actors/GameActor.h"
#include "base/Log.h"
#include "core/Messenger.h"
#include "engine/animation/Animator.h"
#include "engine/animation/SequencePlayer.h"
#include "engine/audio/AudioListener.h"
#include "engine/render/Camera.h"
#include "engine/render/lighting/Light.h"
#include "engine/scene/Instantiate.h"
#include "map/LevelManager.h"
#include "map/camera/GameCameraMgr.h"
#include "tasks/TaskEvents.h"
#include "tasks/cutscene/ActionList.h"
#include "tasks/cutscene/CutSceneActor.h"
#include "tasks/cutscene/CutSceneMgr.h"
#include "tasks/cutscene/CutSceneUI.h"

namespace {

constexpr std::string_view kWaitKey = "CutScene";
/// The current quality setting.
constexpr int32_t kCurrentQuality = 0;

template <class T>
void SetEnabledUnder(const Ref<SceneObject>& object, bool on) {
    for (const Ref<T>& component : object->GetComponentsInChildren<T>(Hidden::Include)) component->SetEnabled(on);
}

}  // namespace

void CutScene::OnCreate() {
    // Lists are keyed by the name of their object. Starting, readiness and release all go through
    // this map, so each list needs a name of its own.
    for (const Ref<ActionList>& list : Owner()->GetComponentsInChildren<ActionList>(Hidden::Include))
        _mName2ActionLst.Set(list->Owner()->Name(), list);
    _mReleased = false;
    _mCurrDialog = 0;
    for (const Ref<Camera>& camera : Owner()->GetComponentsInChildren<Camera>(Hidden::Include))
        GameCameraMgr::Instance().SetCameraCullDistance(camera, kCurrentQuality);
}

void CutScene::OnStart() { StartRoutine(StartUp()); }

Routine CutScene::StartUp() {
    LevelManager::RegistWaitLoading(kWaitKey);
    mWaitRegistered = true;
    LoadActors();
    CacheAndDisableCameras();
    while (!AreActorsReady()) co_await NextFrame();
    for (const auto& [name, list] : _mName2ActionLst) list->InitAllActions();
    while (!AreListsReady()) co_await NextFrame();
    // Must come before the loop below: the map's loading waits for this key and the loop waits for
    // the map, so keeping the key longer would leave each waiting for the other.
    WithdrawLoadingWait();
    mLoaded = true;
    const LevelManager& levels = LevelManager::Instance();
    while (levels.isLoadingMap() || levels.playerNewWorld || !playOnAwake) co_await NextFrame();
    StartPlaying();
}

void CutScene::LoadActors() {
    for (const Ref<CutSceneActor>& actor : Owner()->GetComponentsInChildren<CutSceneActor>()) {
        actor->Load();
        if (!_mCutSceneActors.TryAdd(actor->Owner()->Name(), actor))
            Log::Warning("Two actors of the cut scene {0} are named {1}", Name(), actor->Owner()->Name());
    }
    for (const Ref<CutSceneTLActor>& actor : Owner()->GetComponentsInChildren<CutSceneTLActor>()) {
        actor->Load();
        _mCutSceneTLActors.TryAdd(actor->Owner()->Name(), actor);
    }
    // Says that the maps are filled, not that the models have arrived; AreActorsReady answers
    // that.
    mActorsLoaded = true;
}

// StartUp asks this every frame. A failure stops the scene only once no actor is loading any more;
// until then the answer is just false.
bool CutScene::AreActorsReady() const {
    bool failed = false;
    // Whether one of the actors still loads; those that never will are logged.
    const auto isLoading = [&](const auto& actors) {
        for (const auto& [name, actor] : actors) {
            if (actor->IsReady()) continue;
            if (!actor->HasFailed()) return true;
            Log::Error("The model of the actor {0} of the cut scene {1} cannot be loaded", name, Name());
            failed = true;
        }
        return false;
    };
    if (isLoading(_mCutSceneActors) || isLoading(_mCutSceneTLActors)) return false;
    // It would wait for ever: it ends as the skip button ends it.
    if (failed) CutSceneMgr::Instance().StopCurCutScene();
    return !failed;
}

bool CutScene::AreListsReady() const {
    for (const auto& [name, list] : _mName2ActionLst)
        if (!list->IsReady()) return false;
    return true;
}

// Keeps the director's cameras dark while loading. The list is remembered so that StartPlaying
// turns on the same cameras; without a director it stays empty.
void CutScene::CacheAndDisableCameras() {
    if (!director) return;
    _mDirectorActiveCamera = director->Owner()->GetComponentsInChildren<Camera>(Hidden::Include);
    SetActiveDirectorCameraState(false);
}

void CutScene::SetActiveDirectorCameraState(bool on) {
    // A camera may have been destroyed since it was remembered.
    for (const Ref<Camera>& camera : _mDirectorActiveCamera)
        if (camera) camera->SetEnabled(on);
}

void CutScene::StartPlaying() {
    GameCameraMgr::Instance().SetValid(false);
    // The overlay opens before the first action runs, so that its steps can already find it
    // through GetUI.
    OpenDialogUI();
    SetActiveDirectorCameraState(true);
    if (director) director->Play();
    if (initialAction) initialAction->Execute(this);
    if (initialCam) {
        initialCam->Owner()->SetActive(true);
        // Remembered so that the next SetCam turns this camera and its lights off.
        _mCurrCam = initialCam;
    }
}

void CutScene::OpenDialogUI() {
    if (!cutSceneUI) return;
    _mCutSceneUICreated = Instantiate(cutSceneUI);
    _mCutSceneUICreated->SetActive(true);
    if (const Ref<CutSceneUI> overlay = GetUI()) overlay->ShowSkipBtn(showPassBtn);
}

// Only raises the flag that StartUp's last loop waits for. A call during loading is therefore kept
// and takes effect when loading is done, while the message goes out at once.
void CutScene::Play() {
    playOnAwake = true;
    Messenger<bool>::Broadcast(MessengerKeyDefine::Key_CutScenePlay, true);
}

Ref<ActionList> CutScene::GetActionListByName(std::string_view name) const { return _mName2ActionLst.GetOr(name); }

// Before LoadActors has filled the map, the children are searched directly and the first match is
// returned. An unknown name gives null either way.
Ref<CutSceneActor> CutScene::GetCutSceneActor(std::string_view name) {
    if (mActorsLoaded) return _mCutSceneActors.GetOr(name);
    for (const Ref<CutSceneActor>& actor : Owner()->GetComponentsInChildren<CutSceneActor>())
        if (actor->Owner()->Name() == name) return actor;
    return nullptr;
}

Ref<CutSceneUI> CutScene::GetUI() const {
    return _mCutSceneUICreated ? _mCutSceneUICreated->GetComponent<CutSceneUI>() : nullptr;
}

void CutScene::SetCamLight(const Ref<Camera>& camera, bool on) { SetEnabledUnder<Light>(camera->Owner(), on); }

// The camera must not be null. The old one is switched off before the new one is switched on, so
// passing the current camera again leaves it on; the reverse order would leave it dark. The
// listener follows the camera, and a camera without one leaves none remembered.
void CutScene::SetCam(const Ref<Camera>& camera) {
    if (_mCurrCam) {
        SetCamLight(_mCurrCam, false);
        _mCurrCam->SetEnabled(false);
        _mCurrCam = nullptr;
    }
    if (_mCurrListener) {
        _mCurrListener->SetEnabled(false);
        _mCurrListener = nullptr;
    }
    _mCurrCam = camera;
    SetCamLight(camera, true);
    camera->SetEnabled(true);
    camera->Owner()->SetActive(true);
    _mCurrListener = camera->GetComponent<AudioListener>();
    if (_mCurrListener) _mCurrListener->SetEnabled(true);
}

float CutScene::DoNextDialog() {
    // With three lines, indexes 0 to 2 are played; at 3 the result is 0 and the index stays there.
    if (!dialogs.HasIndex(_mCurrDialog)) return 0;
    const CutSceneDialog& line = dialogs[_mCurrDialog];
    // A line without text leaves the overlay's dialog as it is, but still changes the camera and
    // the animation.
    if (!line.content.empty())
        if (const Ref<CutSceneUI> overlay = GetUI())
            overlay->SetDialog(line.content, line.audioTemplateId, line.duration);
    if (line.cam) SetCam(line.cam);
    const Ref<CutSceneActor> actor = line.actor.As<CutSceneActor>();
    const Ref<GameActor> model = actor ? actor->GetActor() : nullptr;
    const Ref<AvatarMesh> mesh = model ? model->mainMesh() : nullptr;
    // The fade is a share of the state that plays now.
    if (const Ref<Animator> animator = mesh ? mesh->GetAnimator() : nullptr) {
        // A transitDuration of 0.25 during a state of 2 seconds gives a fade of 0.5 seconds.
        const float fadeSeconds = line.transitDuration * animator->CurrentState(0).length;
        animator->CrossFade(line.actorAnimState, fadeSeconds, 0, line.transitTargetPercent);
    }
    ++_mCurrDialog;
    return line.duration;
}

void CutScene::WithdrawLoadingWait() {
    // The exchange clears the flag as it reads it, so the key is withdrawn once, whether StartUp
    // or Release comes first.
    if (std::exchange(mWaitRegistered, false)) LevelManager::UnRegistWaitLoading(kWaitKey);
}

void CutScene::OnDispose() { Release(); }

void CutScene::Release() {
    // Release may be called ahead of disposal; OnDispose then finds nothing left to do.
    if (_mReleased) return;
    for (const auto& [name, actor] : _mCutSceneActors) actor->Release();
    for (const auto& [name, actor] : _mCutSceneTLActors) actor->Release();
    // Actions are released while the overlay still exists, as their nodes may reach for it.
    for (const auto& [name, list] : _mName2ActionLst) list->ReleaseAllActions();
    if (_mCutSceneUICreated) DestroyNow(_mCutSceneUICreated);
    _mCutSceneUICreated = nullptr;
    // Matters when the scene goes away while still loading: the map would otherwise keep waiting
    // for it.
    WithdrawLoadingWait();
    GameCameraMgr::Instance().SetValid(true);
    _mReleased = true;
}

void CutScene::SaveAllLists() {
    for (const Ref<ActionList>& list : Owner()->GetComponentsInChildren<ActionList>(Hidden::Include)) {
        // The components' values go into the nodes before the list is saved, so this has to run
        // before RemoveNodeComponents takes the components away.
        ActionList::UpdateComponentsToNodes(list);
        list->Save();
        list->cutScene = this;
    }
}

void CutScene::CreateNodeComponents(const Ref<CutScene>& cutScene) {
    for (const Ref<ActionList>& list : cutScene->Owner()->GetComponentsInChildren<ActionList>(Hidden::Include))
        ActionList::CreateActionComponents(list, cutScene);
}

void CutScene::RemoveNodeComponents(const Ref<CutScene>& cutScene) {
    for (const Ref<ActionList>& list : cutScene->Owner()->GetComponentsInChildren<ActionList>(Hidden::Include))
        ActionList::RemoveActionComponents(list);
}

// Searches the children and not the maps, so it works without LoadActors and also asks for hidden
// actors.
void CutScene::RemoveActorModels() {
    for (const Ref<CutSceneActor>& actor : Owner()->GetComponentsInChildren<CutSceneActor>(Hidden::Include))
        actor->RemoveModels();
}
