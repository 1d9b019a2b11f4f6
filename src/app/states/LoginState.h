#pragma once

#include "app/GameState.h"
#include "engine/scene/Routine.h"

class SceneLoad;

/// The login scene and the login window.
class LoginState final : public GameState {
public:
    static constexpr const char* SCENENAME = "Login";

    /// Opens the windows that stay for the whole process, one after the other; later, only a missing main HUD.
    static void OpenResidentWindows();

    void OnEnter() override;
    void Update() override;
    void OnExit() override;
    void OnAbandon() override { OnExit(); }

private:
    static Routine LoadResidentWindows();
    void StartSceneLoad();
    void AdvanceProgress();

    static inline bool _isResidentResLoaded = false;

    Ref<SceneLoad> _mLoadingLevel;
    float curProgress = 0;
    bool mWaitDisableLoading = false;
};
