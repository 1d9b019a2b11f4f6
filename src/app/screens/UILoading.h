#pragma once

#include "core/Messenger.h"
#include "ui/UIBase.h"

class AssetHolder;
class AutoSetUITexture;
class ProgressBar;
class WidgetLabel;
enum class eLevelLoadState : int32_t;

/// Covers the game while it loads. There is one for the whole process, and events on the bus drive it.
class UILoading final : public UIBase {
public:
    /// Events carry progress in thousandths.
    static constexpr float ProgressValueMultiplier = 1000;
    static constexpr std::string_view ABNAME = "textures/loading/{0}";

    /// These take a fraction. The bar jumps to the one, and creeps towards the other.
    static void AnnounceProgress(float fraction);
    static void AnnounceTarget(float fraction);

    /// All that is seen; hidden until the first picture is in.
    Ref<SceneObject> root;
    Ref<ProgressBar> progressBar;
    Ref<WidgetLabel> tips;
    Ref<AutoSetUITexture> autoLoadTex;
    int32_t randomTipsMax = 0;

    void SetProgress(int32_t progress);
    /// `progressTime` is the seconds that the whole bar would take.
    void SetFakeProgress(int32_t progress, int32_t progressTime);
    void SetRandomTips(const std::string& s);
    void SetLoadingState(bool isShown) { isShown ? EnableLoading() : DisableLoading(); }
    void EnableLoading();
    /// Also fetches the picture for the next time.
    void DisableLoading();
    /// Shows the screen, fills the bar, runs the action and hides.
    void AutoPlayProgress(int32_t progressTime, const Callback<>& completeAction = {});
    /// Covers a move within one scene, if the map asks for that.
    bool OnSameSceneLoad(const Callback<>& completeAction);
    void OnTexureLoaded(const Ref<AssetHolder>& /*holder*/) {}

private:
    void OnCreate() override;
    void OnStart() override { StartRoutine(AwaitFirstPicture()); }
    void OnLateFrame() override { UpdateProgress(); }
    void OnDispose() override;

    Routine AwaitFirstPicture();
    Routine CloseOnceMapIsIn();
    void UpdateProgress();
    void OnLevelLoadState(const std::string& level, eLevelLoadState state);
    void RandomTips();
    void ChangeLoadingBg();
    void ShowPicture(const std::string& name);

    Subscriptions mSubscriptions;
    float mTargetProgressValue = 0;
    float mProgressTime = 1;
    std::string _randomBg;
    Callback<> mCompleteAction;
};
