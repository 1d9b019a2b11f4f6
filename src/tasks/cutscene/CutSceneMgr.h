#pragma once

#include "assets/SoleComponent.h"

class AssetHolder;
class CutScene;

/// Loads and plays cut scenes.
class CutSceneMgr final : public SoleComponent<CutSceneMgr> {
public:
    bool IsPlaying() const;
    /// Loads the cut scene from its bundle and plays it.
    void PlayCutScene(const std::string& abName, const std::string& cutSceneName);
    /// Ends the cut scene that plays, tells the server, and gives back the camera and the controls.
    void StopCurCutScene();
    const Ref<CutScene>& GetCurrCutScene() const { return mCurrCutScene; }

    /// For the preloader, which hands over what it has loaded.
    void SetCurrCutScene(Ref<CutScene> cutScene) { mCurrCutScene = std::move(cutScene); }
    void SetCutSceneHolder(Ref<AssetHolder> holder) { mCutSceneHolder = std::move(holder); }

private:
    Ref<CutScene> mCurrCutScene;
    Ref<AssetHolder> mCutSceneHolder;
};
