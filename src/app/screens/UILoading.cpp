/*
 * Shows progress, a tip and a picture while the game loads. Bus events set a target and a pace,
 * and each late frame moves the bar towards that target. A map load is closed by a routine once
 * the map is in, whereas AutoPlayProgress closes through a completion action that runs when the
 * bar is full. Both begin with EnableLoading, which drops what the previous load left pending, and
 * DisableLoading picks the next picture after hiding.
 */
#include "app/screens/UILoading.h"

#include "app/screens/SLTipsDataMgr.h"
#include "app/states/StartUpStates.h"
#include "assets/LoadStates.h"
#include "assets/ResourceManager.h"
#include "base/Log.h"
#include "base/Numbers.h"
#include "core/MessengerKeyDefine.h"
#include "core/defines/ClientConfig.h"
#include "engine/scene/Time.h"
#include "map/LevelManager.h"
#include "ui/controls/AutoSetUITexture.h"
#include "widgets/WidgetTexture.h"
#include "widgets/controls/ProgressBar.h"
#include "widgets/text/WidgetLabel.h"
#include "world/player/Player.h"

namespace {

using namespace MessengerKeyDefine;

// The full bar in the thousandths that the events carry.
constexpr int32_t kFull = static_cast<int32_t>(UILoading::ProgressValueMultiplier);
constexpr int32_t kStartUpBarSeconds = 3;
constexpr int32_t kMapBarSeconds = 6;
constexpr int32_t kSameSceneBarSeconds = 1;

std::string FirstPictureOf(SdkType sdkType) {
    switch (sdkType) {
        case SdkType::Pelto:
        case SdkType::PeltoIOS: return "loading3";
        case SdkType::Marvesk:
        case SdkType::MarveskIOS: return "loading4";
        case SdkType::Tolbran:
        case SdkType::TolbranIOS: return "loading7";
        default: return "bg";
    }
}

int32_t PlayerLevel() { return Player::me()->GetLevel(); }
int32_t PlayerFaction() { return static_cast<int32_t>(Player::me()->GetFactionId()); }

}  // namespace

// A fraction of 0.25 goes out as 250, and SetProgress turns it back into 0.25.
void UILoading::AnnounceProgress(float fraction) {
    Messenger<int32_t>::Broadcast(Key_LoadingProgress, ToInt(fraction * ProgressValueMultiplier));
}

void UILoading::AnnounceTarget(float fraction) {
    Messenger<int32_t, int32_t>::Broadcast(Key_LoadingFakeProgress, ToInt(fraction * ProgressValueMultiplier),
                                           kStartUpBarSeconds);
}

void UILoading::OnCreate() {
    // Stays false until the first picture is in; EnableLoading reads it to decide whether routines
    // may be stopped.
    UpdateState::loadingLoadOver = false;
    mSubscriptions.Add<std::string, eLevelLoadState>(Key_LevelLoadState, {this, &UILoading::OnLevelLoadState});
    mSubscriptions.Add<bool>(Key_LoadingState, {this, &UILoading::SetLoadingState});
    mSubscriptions.Add<int32_t>(Key_LoadingProgress, {this, &UILoading::SetProgress});
    mSubscriptions.Add<int32_t, int32_t>(Key_LoadingFakeProgress, {this, &UILoading::SetFakeProgress});
    mSubscriptions.Add<std::string>(Key_LoadingTips, {this, &UILoading::SetRandomTips});
    // This is a single slot outside the subscriptions, so OnDispose must clear it separately or it
    // would go on pointing at this window.
    ResourceManager::SameScameLoadEvent = {this, &UILoading::OnSameSceneLoad};
    ShowPicture(FirstPictureOf(EditionSettings::sdkType));
}

void UILoading::OnDispose() {
    mSubscriptions.RemoveAll();
    ResourceManager::SameScameLoadEvent = nullptr;
}

Routine UILoading::AwaitFirstPicture() {
    // Hides only the content, so that no empty frame shows before the picture has arrived.
    root->SetActive(false);
    co_await Until([this] { return static_cast<bool>(autoLoadTex->Tex->MainTexture()); });
    root->SetActive(true);
    UpdateState::loadingLoadOver = true;
}

void UILoading::SetProgress(int32_t progress) {
    // The target moves along with the bar; otherwise UpdateProgress would pull the bar back to an
    // older, lower target.
    mTargetProgressValue = static_cast<float>(progress) / ProgressValueMultiplier;
    progressBar->SetValue(mTargetProgressValue);
}

// Leaves the bar where it is. UpdateProgress covers the distance over the coming frames.
void UILoading::SetFakeProgress(int32_t progress, int32_t progressTime) {
    mTargetProgressValue = static_cast<float>(progress) / ProgressValueMultiplier;
    mProgressTime = static_cast<float>(progressTime);
}

void UILoading::SetRandomTips(const std::string& s) {
    if (tips) tips->SetText(s);
}

// Before the first picture is in, routines are left running: stopping AwaitFirstPicture would
// leave the root hidden and the flag unset.
void UILoading::EnableLoading() {
    // A closing that is still pending belongs to the previous load.
    if (UpdateState::loadingLoadOver) StopRoutines();
    mCompleteAction = nullptr;
    progressBar->Owner()->SetActive(true);
    progressBar->SetValue(0);
    Owner()->SetActive(true);
}

void UILoading::DisableLoading() {
    mCompleteAction = nullptr;
    Owner()->SetActive(false);
    // Done after hiding, so the player does not see the picture change.
    ChangeLoadingBg();
}

// The action is set last, because EnableLoading clears it. Without one, the screen simply hides
// when the bar is full.
void UILoading::AutoPlayProgress(int32_t progressTime, const Callback<>& completeAction) {
    EnableLoading();
    SetFakeProgress(kFull, progressTime);
    mCompleteAction = completeAction ? completeAction : Callback<>(this, &UILoading::DisableLoading);
}

// False, with nothing shown, when there is no map or its sameMapAniId is below 1.
bool UILoading::OnSameSceneLoad(const Callback<>& completeAction) {
    const Ref<MapSettingInfo> map = LevelManager::Instance().loadMapInfo;
    if (!map || map->sameMapAniId < 1) return false;
    AutoPlayProgress(kSameSceneBarSeconds, completeAction);
    return true;
}

void UILoading::UpdateProgress() {
    // The bar is tested before it moves, so a bar that fills in this frame is seen full before the
    // action runs in the next. An action that hides the screen itself leaves mCompleteAction
    // empty, and the second test then skips hiding again.
    if (progressBar->Value() >= 1 && mCompleteAction) {
        Guarded("The end of the loading screen", mCompleteAction);
        if (mCompleteAction) DisableLoading();
    }
    // The step depends on the time for a whole bar: at 6 seconds, a frame of 0.03 seconds adds
    // 0.005. A time of zero or less gives a step of 1, which reaches the target at once.
    const float step = mProgressTime > 0 ? Time::Delta() / mProgressTime : 1;
    progressBar->SetValue(std::min(progressBar->Value() + step, mTargetProgressValue));
}

void UILoading::OnLevelLoadState(const std::string&, eLevelLoadState state) {
    if (state == eLevelLoadState::StartLoad) {
        EnableLoading();
        RandomTips();
        SetFakeProgress(kFull, kMapBarSeconds);
        UpdateProgress();
    } else if (state == eLevelLoadState::SceneLoaded) {
        // The bar is full from here on, but EnableLoading left no completion action, so it is this
        // routine that closes the screen.
        if (Owner()->ActiveInHierarchy()) StartRoutine(CloseOnceMapIsIn());
        progressBar->SetValue(1);
    }
}

Routine UILoading::CloseOnceMapIsIn() {
    // Waits out the current frame, then holds the screen until the map has loaded and
    // playerNewWorld is clear.
    co_await EndOfFrame();
    while (LevelManager::Instance().isLoadingMap() || LevelManager::Instance().playerNewWorld) co_await NextFrame();
    DisableLoading();
}

void UILoading::RandomTips() {
    const std::string tip = SLTipsDataMgr::Instance().GetRandomTips(PlayerLevel(), PlayerFaction());
    // With no fitting tip, the previous one stays.
    if (!tip.empty()) SetRandomTips(tip);
}

void UILoading::ChangeLoadingBg() {
    Log::Info("SceneLoading:ChangeLoadingBg");
    const std::string name = SLTipsDataMgr::Instance().GetRandomBGName(PlayerLevel(), PlayerFaction());
    // The picture stays when no row fits or when the same one is drawn again, which spares a
    // reload.
    if (name.empty() || name == _randomBg) return;
    _randomBg = name;
    ShowPicture(name);
}

// The name serves twice: "bg" is looked up as "bg" in "textures/loading/bg".
void UILoading::ShowPicture(const std::string& name) { autoLoadTex->ChangeTex(Format(ABNAME, name), name); }
