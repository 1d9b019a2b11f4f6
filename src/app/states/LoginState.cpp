/*
 * Brings the game to the login scene and shows the login window. OnEnter starts a scene load
 * unless that scene is active already; Update then moves the loading bar and releases the held
 * activation when the bar is full. The resident windows wait for the scene to be active, and the
 * message that the level is loaded waits for the login window.
 */
#include "app/states/LoginState.h"

#include "app/GameInit.h"
#include "app/screens/StartUpAlert.h"
#include "app/screens/UILoading.h"
#include "app/session/ReconnectManager.h"
#include "assets/ResourceManager.h"
#include "chat/ChatBubbleMgr.h"
#include "core/MessengerKeyDefine.h"
#include "engine/bundle/SceneLoad.h"
#include "engine/scene/Scene.h"
#include "hud/portraits/HeadPortraitMgr.h"
#include "map/audio/AudioManager.h"
#include "ui/UIManager.h"

namespace {

constexpr int32_t kLoginMusic = 8;
constexpr float kPercent = 100;
constexpr std::array kResidentWindows{"UIHeadInfo",       "UIDialog", "UINoticeAndMessage", "UINewbieGuide", "UITips",
                                      "UIPlayerInteract", "UIMain"};

bool IsLoginSceneActive() { return Scene::Active()->Name() == LoginState::SCENENAME; }

}  // namespace

void LoginState::OnEnter() {
    Log::Info(Name());
    if (IsLoginSceneActive())
        OpenResidentWindows();
    else
        StartSceneLoad();
    UIManager::Instance().OpenUI("UILogin");
    ReconnectManager::Instance().SetCanReconnect(false);
}

void LoginState::StartSceneLoad() {
    // On the first visit the loading screen is up already, and nearly full.
    curProgress = _isResidentResLoaded ? 0 : SceneLoad::kHeldProgress;
    // On the first visit the flag is still false here, because OpenResidentWindows sets it once
    // the scene is active.
    if (_isResidentResLoaded) Messenger<bool>::Broadcast(MessengerKeyDefine::Key_LoadingState, true);
    AudioManager::Instance().Play(kLoginMusic, KE_AUDIO_PLAYTYPE::emAUDIO_PLAYTYPE_NONE);
    _mLoadingLevel = SceneLoad::Start(SCENENAME, /*additive=*/false, /*holdActivation=*/true);
    ResourceManager::Instance().ReleaseCurLevel();
}

void LoginState::Update() {
    if (_mLoadingLevel && IsLoginSceneActive()) {
        _mLoadingLevel = nullptr;
        OpenResidentWindows();
    }
    if (_mLoadingLevel) AdvanceProgress();

    if (!mWaitDisableLoading) return;
    if (!UIManager::Instance().IsOpen("UILogin")) return GameInit::Instance()->alert->Await("UILogin");
    mWaitDisableLoading = false;
    Messenger<std::string, eLevelLoadState>::Broadcast(MessengerKeyDefine::Key_LevelLoadState, SCENENAME,
                                                       eLevelLoadState::SceneLoaded);
}

// Progress follows the load up to kHeldProgress and from there counts one percent a frame.
// Rounding keeps float error from piling up: 0.95 gives 95 and then 0.96, and 0.99 gives 1, so the
// next frame finds 100 and lets the scene activate.
void LoginState::AdvanceProgress() {
    const float percent = std::round(curProgress * kPercent);
    if (curProgress < SceneLoad::kHeldProgress) {
        curProgress = _mLoadingLevel->Progress();
    } else if (percent < kPercent) {
        curProgress = (percent + 1) / kPercent;
    } else {
        _mLoadingLevel->AllowActivation();
        mWaitDisableLoading = true;
    }
    UILoading::AnnounceProgress(curProgress);
}

// A later OnEnter may find the scene active and skip StartSceneLoad, so a flag left set here would
// announce a load that did not happen.
void LoginState::OnExit() {
    _mLoadingLevel = nullptr;
    curProgress = 0;
    mWaitDisableLoading = false;
}

void LoginState::OpenResidentWindows() {
    if (!std::exchange(_isResidentResLoaded, true))
        GameInit::Instance()->StartRoutine(LoadResidentWindows());
    else if (!UIManager::Instance().GetUIByName("UIMain"))
        UIManager::Instance().OpenUI("UIMain");
}

// Runs on GameInit and not on the state, so leaving the login does not stop it. Each window must
// exist before the next is opened.
Routine LoginState::LoadResidentWindows() {
    HeadPortraitMgr::Instance().LoadHeadFrameBundle();
    ChatBubbleMgr::Instance().LoadBubbleBundle();
    for (const char* name : kResidentWindows) {
        UIManager::Instance().OpenUI(name);
        while (!UIManager::Instance().GetUIByName(name)) {
            GameInit::Instance()->alert->Await(name);
            co_await NextFrame();
        }
    }
}
