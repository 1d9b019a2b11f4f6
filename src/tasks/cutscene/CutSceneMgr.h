#pragma once

#include "assets/SoleComponent.h"

class AssetHolder;
class CutScene;

/// Holds the one cut scene that plays: loads it, or takes it from the preloader, stops it and tells the server. While
/// it holds one, loading included, the joystick, automatic play and reconnection wait.
class CutSceneMgr final : public SoleComponent<CutSceneMgr> {
public:
    using CutSceneAniOver = Callback<>;

    /// Called once when the current cut scene is stopped.
    CutSceneAniOver OnContextEnd;

    bool IsPlaying() const { return static_cast<bool>(mCutsceneHolder); }
    /// A request for the cut scene that is held changes nothing.
    void PlayCutScene(const std::string& abName, const std::string& cutSceneName);
    /// The same; the callback then replaces the earlier one, which is not called.
    void PlayCutScene(const std::string& abName, const std::string& cutSceneName, CutSceneAniOver onContextEnd);
    /// Keeps the callback and only waits `delayTime` seconds: it neither plays the effect nor loads the cut scene.
    void PlayCutSceneWithEnterEffects(const std::string& abName, const std::string& cutSceneName,
                                      const std::string& effectBundle, const std::string& effectName, float delayTime,
                                      CutSceneAniOver onContextEnd);
    /// Ends the cut scene, tells the server, and gives back the camera and the controls.
    void StopCurCutScene();
    Ref<CutScene> GetCurrCutScene() const;

    /// For the preloader, which hands over what it has loaded.
    void SetCurrCutScene(const Ref<CutScene>& cutScene);
    void SetCutSceneHolder(Ref<AssetHolder> holder) { mCutsceneHolder = std::move(holder); }

private:
    void OnCutSceneLoaded(Ref<AssetHolder> holder);
    void DestroyCutscene();
    Routine WaitForEnterEffects(float delayTime);

    Ref<AssetHolder> mCutsceneHolder;
    Ref<SceneObject> mCutsceneObj;
};
