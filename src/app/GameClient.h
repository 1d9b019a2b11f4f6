#pragma once

#include "core/Messenger.h"
#include "engine/platform/Screen.h"
#include "engine/scene/Component.h"

class GameLogin;
class GameManagers;
class Widget;

/// The persistent root of the running client. It drives the managers, and leads back to the server list and to role
/// choice.
class GameClient final : public Component {
public:
    /// Empty until the resource update is over.
    static Ref<GameClient> Instance();

    Ref<GameLogin> gameLogin() const { return mGameLogin; }
    Ref<SceneObject> GetSceneActorRoot() const { return mSceneActorRoot; }

    /// A login has ended since the last logout.
    bool IsUIMainInit() const { return mIsPlayerLoginEnd; }
    /// In the world, and neither switching servers nor reconnecting.
    bool IsLoginEnd() const { return mIsLoginEnd; }
    /// `IsLoginEnd` of the running client, and false while there is none.
    static bool HasLoginEnded();
    void SetIsLoginEnd(bool value);

    /// These two tell the server, and leave a moment later.
    void BackToSelectServer();
    void BackToSelectRole();
    /// These two leave at once.
    void OnBackToSelectSever();
    void OnBackToSelectRole();

    /// How far widgets at the screen's sides must move to clear a notch.
    float GetSafeArea() const { return safeAreaOffset; }
    /// Moves the widgets on the notch's side in, and those on the other side back.
    /// `mCurScreenOrentation` is the caller's memory of the last move.
    void SetSafeAreaAnchor(const List<Ref<Widget>>& SpecialScreenLeft, const List<Ref<Widget>>& SpecialScreenRight,
                           ScreenOrientation& mCurScreenOrentation);

    /// Of the first network interface, or "unknown".
    static std::string GetMacAddress();
    /// A JSON object that describes the device, for the game server.
    static std::string GetDeviceInfo();
    /// Asks in the game's message box whether to leave, once its notices are up; false before that.
    static bool AskToLeave(const std::function<void()>& leave);

private:
    void OnCreate() override;
    void OnStart() override;
    void OnFrame() override;
    void OnFixedStep() override;
    void OnLateFrame() override;
    void OnPause(bool paused) override;
    void OnQuit() override;
    void OnDispose() override;

    void MeasureSafeArea();
    void OnLoginOver();
    void OnReconnectState(bool isReconnecting);
    /// Tells the server that the player leaves the world.
    void QuitGame();
    Routine LogOutOnceLeft();
    void LogOut(bool keepsAccount);

    Ref<GameLogin> mGameLogin;
    Ref<GameManagers> mGameMgr;
    Ref<SceneObject> mSceneActorRoot;
    Subscriptions mSubscriptions;
    float safeAreaOffset = 0;
    bool mIsPlayerLoginEnd = false;
    bool mIsLoginEnd = false;
};
