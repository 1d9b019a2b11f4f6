#pragma once

#include "app/GameState.h"
#include "core/Messenger.h"

struct ConnectEndEventArgs;

/// Connects to the gateway of the current server, whose role list leads on. It first waits for the last tables, so that
/// no record meets an empty one.
class EnterGameState final : public GameState {
public:
    void OnEnter() override;
    void Update() override;
    void OnExit() override { mSubscriptions.RemoveAll(); }
    void OnAbandon() override;

private:
    enum class Stage { AwaitingTables, Connecting, Failed };

    void Connect();
    void OnNetConnect(const ConnectEndEventArgs& result);
    void GiveUp();

    Subscriptions mSubscriptions;
    Stage mStage = Stage::AwaitingTables;
};

/// The role stage and the role window, until the game server sends the chosen role.
class ChooseRoleState final : public GameState {
public:
    static constexpr const char* UINAME = "UIChooseRole";
    static constexpr const char* SCENENAME = "Denglu";

    void OnEnter() override;
    void Update() override;
    void OnExit() override;
    void OnAbandon() override;

private:
    void OnSyncCurPlayer();
    void OnNetConnect(const ConnectEndEventArgs& result);
    void OnNetDisconnect();

    Subscriptions mSubscriptions;
    bool mIsUIReady = false;
};

/// The world, where the managers do the work.
class InGameState final : public GameState {
public:
    void OnEnter() override;
};
