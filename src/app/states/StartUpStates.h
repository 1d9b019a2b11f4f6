#pragma once

#include "app/GameState.h"
#include "base/Ref.h"

class AssetHolder;

/// Runs the resource update behind the logo, and then creates the root client and the loading screen.
class UpdateState final : public GameState {
public:
    /// Set by the loading screen once it has its first picture.
    static inline bool loadingLoadOver = false;

    void OnEnter() override;
    void Update() override;

private:
    static void InitSystem();
    static void OnLoadingScreenLoaded(const Ref<AssetHolder>& holder);

    bool initSystem = false;
    bool loadLoading = false;
    float nTime = 0;
};

/// Loads the scripts, the foreground tables, and what all windows share.
class LoadCfgState final : public GameState {
public:
    void OnEnter() override;
    void Update() override;

private:
    static constexpr float mLuaLoadProgressRatio = 0.3f;

    static void FollowScripts();
    static void FollowTables();

    bool mTableLoading = false;
};

/// Starts the host's SDK. The client stays here when it must be replaced by a newer package.
class LoadNtModulState final : public GameState {
public:
    void OnEnter() override;
    void Update() override;
    void OnExit() override;
    void OnAbandon() override { StopListening(); }

private:
    void StartSdk();
    void StopListening();
    void NtModuleLoaded(const std::string& result);

    bool mCanChangeState = false;
    bool mNeedsNewPackage = false;
};
