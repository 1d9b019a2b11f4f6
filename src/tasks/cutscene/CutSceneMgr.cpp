/*
 * Plays one cut scene at a time: a new request stops the current one, then takes a preloaded one
 * or starts a load. The holder marks a cut scene as current from the moment its load begins, and
 * the object follows when the load callback instantiates it. Stopping calls the end callback
 * first, then destroys the object, tells the server and releases the asset.
 */
#include "tasks/cutscene/CutSceneMgr.h"

#include "actors/PreloadManager.h"
#include "assets/AssetLoadTool.h"
#include "base/Log.h"
#include "core/Messenger.h"
#include "engine/scene/Instantiate.h"
#include "host/Analytics.h"
#include "host/HostServices.h"
#include "map/audio/AudioManager.h"
#include "net/RemoteProcedureCall.h"
#include "tasks/TaskEvents.h"
#include "tasks/cutscene/CutScene.h"

namespace {

void Report(const std::string& event, const std::string& abName, const std::string& cutSceneName) {
    if (HostServices::analytics)
        HostServices::analytics->Track(event, {{"CutSceneName", cutSceneName}, {"CutSceneAbName", abName}});
}

}  // namespace

void CutSceneMgr::PlayCutScene(const std::string& abName, const std::string& cutSceneName) {
    if (mCutsceneHolder && mCutsceneHolder->AssetBundleName == abName && mCutsceneHolder->AssetName == cutSceneName)
        return;
    // Must come before the new holder is set, or the stop would end the cut scene just requested.
    StopCurCutScene();
    AudioManager::Instance().StopAllTalkType();
    PreloadManager& preloads = PreloadManager::Instance();
    if (preloads.UseLoadedCutsceneHolder(abName, cutSceneName)) {
        // One that is still loading is made current and played by the preloader when it arrives.
        preloads.UseLoadedCutscene(abName, cutSceneName);
    } else {
        mCutsceneHolder =
            AssetLoadTool::Instance().LoadAsset(abName, cutSceneName, {this, &CutSceneMgr::OnCutSceneLoaded});
    }
    Report("PlayCutScene", abName, cutSceneName);
}

void CutSceneMgr::PlayCutScene(const std::string& abName, const std::string& cutSceneName,
                               CutSceneAniOver onContextEnd) {
    PlayCutScene(abName, cutSceneName);
    // Set only after the call above, whose stop would otherwise use up the new callback as the end
    // of the old cut scene.
    OnContextEnd = std::move(onContextEnd);
}

void CutSceneMgr::PlayCutSceneWithEnterEffects(const std::string&, const std::string&, const std::string&,
                                               const std::string&, float delayTime, CutSceneAniOver onContextEnd) {
    OnContextEnd = std::move(onContextEnd);
    StartRoutine(WaitForEnterEffects(delayTime));
}

Routine CutSceneMgr::WaitForEnterEffects(float delayTime) { co_await Seconds(delayTime); }

void CutSceneMgr::OnCutSceneLoaded(Ref<AssetHolder> holder) {
    // A load that ends after a stop or a newer request no longer matches the current holder and is
    // dropped.
    if (holder != mCutsceneHolder) return;
    const Ref<SceneObject> original = holder->Asset.As<SceneObject>();
    if (!original) {
        // Nothing could ever end it: it stops as the skip button stops it.
        Log::Error("The cut scene {0} of {1} is not a scene object", holder->AssetName, holder->AssetBundleName);
        return StopCurCutScene();
    }
    mCutsceneObj = Instantiate(original, Owner());
    Messenger<bool>::Broadcast(MessengerKeyDefine::Key_CutScenePlay, true);
}

void CutSceneMgr::StopCurCutScene() {
    if (OnContextEnd) {
        // Taken out before it is called, so a callback that stops or plays a cut scene itself does
        // not run a second time.
        const CutSceneAniOver ended = std::exchange(OnContextEnd, nullptr);
        ended();
    }
    DestroyCutscene();
    AudioManager::Instance().StopPlayType(KE_AUDIO_PLAYTYPE::emAUDIO_PLAYTYPE_CUTSCENETALK);
}

void CutSceneMgr::DestroyCutscene() {
    std::string missionName;
    if (mCutsceneObj) {
        // The mission name lives on the cut scene's component, so it is read before the object is
        // destroyed.
        if (const Ref<CutScene> cutScene = GetCurrCutScene()) missionName = cutScene->missionName;
        DestroyNow(std::exchange(mCutsceneObj, nullptr));
    }
    // Without a holder there is nothing to report. A cut scene stopped while loading has a holder
    // but no object, and is reported with an empty mission name.
    if (!mCutsceneHolder) return;
    // Cleared before the broadcast, so listeners that ask `IsPlaying` already get false.
    Ref<AssetHolder> holder = std::exchange(mCutsceneHolder, nullptr);
    RemoteProcedureCall::CallServerScript("FBGameFunc", "EndCutScene", holder->AssetBundleName, holder->AssetName,
                                          missionName);
    Messenger<bool>::Broadcast(MessengerKeyDefine::Key_CutScenePlay, false);
    Report("StopCutScene", holder->AssetBundleName, holder->AssetName);
    AssetLoadTool::Instance().ReleaseAsset(holder);
}

Ref<CutScene> CutSceneMgr::GetCurrCutScene() const {
    return mCutsceneObj ? mCutsceneObj->GetComponent<CutScene>() : nullptr;
}

void CutSceneMgr::SetCurrCutScene(const Ref<CutScene>& cutScene) {
    mCutsceneObj = cutScene ? cutScene->Owner() : nullptr;
}
