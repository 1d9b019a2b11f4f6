/*
 * Runs the persistent root of the client: engine callbacks are passed on to the managers, and
 * login messages move two flags. `mIsPlayerLoginEnd` stays up from a login to the next logout,
 * while `mIsLoginEnd` also drops during a server switch or a reconnect. Leaving goes through
 * `QuitGame`, a short wait, `Disconnect` and then `LogOut`. The way to the server list logs out
 * before changing state, while the way to role choice waits for the new state first.
 */
#include "app/GameClient.h"

#include <nlohmann/json.hpp>

#include "app/GameInit.h"
#include "app/GameReports.h"
#include "app/StateManager.h"
#include "app/login/GameLogin.h"
#include "app/login/ServerLstMgr.h"
#include "app/session/ReconnectManager.h"
#include "app/states/LoginState.h"
#include "base/Immortal.h"
#include "base/Json.h"
#include "base/Text.h"
#include "chat/ChatManager.h"
#include "chat/IMManager.h"
#include "chat/KeywordsMgr.h"
#include "core/MessengerKeyDefine.h"
#include "core/TimeListener.h"
#include "core/managers/GameManagers.h"
#include "core/sdk/NtModule.h"
#include "engine/bundle/BuiltIn.h"
#include "engine/bundle/TextAsset.h"
#include "engine/input/Input.h"
#include "host/HostServices.h"
#include "items/PlayerItem.h"
#include "items/trade/IAPManager.h"
#include "net/DovNetAgent.h"
#include "net/ProtocolFuns.h"
#include "social/family/FamilyManager.h"
#include "tools/DebugEditor.h"
#include "tools/replay/ReplayTool.h"
#include "ui/UIManager.h"

namespace {

using namespace MessengerKeyDefine;

/// Time for the farewell record to leave before the connection is closed.
constexpr float kSecondsToLeave = 0.2f;

// Line breaks and tabs are cut out before parsing, since JSON does not allow them raw inside a
// string. Addresses already set by the edition settings stay, because `InitManyPath` fills only
// empty ones.
void ReadEdition() {
    const std::string path = "Edition/" + EditionTypeConvertor::ToName(GameInit::Instance()->editionType);
    Guarded(path, [&] {
        const std::string text = Text::Join(Text::SplitAny(BuiltIn::Load<TextAsset>(path)->Text(), "\r\n\t"), "");
        GameInit::Instance()->InitManyPath(ReadJson(text));
    });
}

void RequestAccountData() {
    IAPManager::Instance().GetProductList();
    FamilyManager& families = FamilyManager::Instance();
    // A family id of 0 skips the four requests about the player's own family. Invitations are
    // asked for either way.
    if (families.SelfFamily->Id != 0) {
        families.ShowSelfFamilyInfo();
        families.ShowCultivateInfo();
        families.ShowDonateInfo();
        families.ShowApplications();
    }
    families.ShowInvite();
}

// Reconnecting is forbidden before the close, so that the close is not taken for a lost
// connection. `QuitGame` forbids it too, but the immediate ways out do not pass through there.
void Disconnect() {
    ReconnectManager::Instance().SetCanReconnect(false);
    DovNetAgent::Instance()->Close();
}

bool IsInState(std::string_view name) { return StateManager::Instance()->CurrentStateName() == name; }

}  // namespace

// Only a weak reference is stored, so this keeps nothing alive and gives null once the root is
// gone.
Ref<GameClient> GameClient::Instance() { return Immortal<WeakRef<GameClient>>().Lock(); }

bool GameClient::HasLoginEnded() {
    const Ref<GameClient> client = Instance();
    return client && client->mIsLoginEnd;
}

void GameClient::OnCreate() {
    // Registered before the managers start, so code that runs inside their `Init` can already
    // reach the client.
    Immortal<WeakRef<GameClient>>() = this;
    mGameLogin = New<GameLogin>();
    mGameMgr = New<GameManagers>();
    // The managers listen first, so they hear of a login or a switch before the root does.
    mGameMgr->Init();
    MeasureSafeArea();

    mSubscriptions.Add(Key_PlayerLoginEnd, {this, &GameClient::OnLoginOver});
    mSubscriptions.Add(Key_ExchangeServer, [this] { SetIsLoginEnd(false); });
    mSubscriptions.Add(Key_ExchangeServerOver, [this] { SetIsLoginEnd(true); });
    mSubscriptions.Add<bool>(Key_NoticeReconnectState, {this, &GameClient::OnReconnectState});
    GameReports::Listen(mSubscriptions);
}

void GameClient::OnStart() {
    ReadEdition();
    mSceneActorRoot = Owner()->Find("SceneActorRoot");
    DebugEditor::Initialize();
    // At start, so that the server can ask for window reports before anybody opens the replay window.
    ReplayTool::Initialize();
}

void GameClient::OnFrame() {
    if (Input::WasKeyPressed(Key::Escape)) NtModule::showExitDialog();
    mGameMgr->Update();
    DebugEditor::Instance().Update();
}

void GameClient::OnFixedStep() {
    mGameMgr->FixedUpdate();
    TimeListener::Instance().FixedUpdate();
    PlayerItem::FixedUpdate();
}

void GameClient::OnLateFrame() { mGameMgr->LateUpdate(); }

void GameClient::OnPause(bool paused) {
    if (paused) ChatManager::Instance().SaveDataToDisk();
}

void GameClient::OnQuit() {
    DebugEditor::Instance().Close();
    if (ChatManager::UseIM) IMManager::Instance().IMLoginOut();
    ChatManager::Instance().SaveDataToDisk();
}

void GameClient::OnDispose() {
    // First, since the managers let go of the player.
    Guarded("ExitGame", GameReports::ExitGame);
    // Dropped before `UnInit`, so messages sent while the managers shut down no longer reach this
    // object.
    mSubscriptions.RemoveAll();
    HostServices::analytics->ClearSuperProperties();
    mGameMgr->UnInit();
}

void GameClient::SetIsLoginEnd(bool value) {
    // Only a real change is broadcast; setting the same value again is silent. The field already
    // holds the new value when listeners run.
    if (std::exchange(mIsLoginEnd, value) != value) Messenger<bool>::Broadcast(Key_SetPlayerLoginEndState, value);
}

void GameClient::OnLoginOver() {
    // Must be tested before the flag is raised below. A login message that arrives while the flag
    // is already up does not ask for the account data again.
    if (!mIsLoginEnd) RequestAccountData();
    KeywordsMgr::StartRequest(ServerLstMgr::Instance().CurrentServerUrl());
    // Raised before `SetIsLoginEnd`, whose listeners then find both flags up.
    mIsPlayerLoginEnd = true;
    SetIsLoginEnd(true);
    GameReports::EnterGame();
}

void GameClient::OnReconnectState(bool isReconnecting) {
    SetIsLoginEnd(!isReconnecting);
    // Stops here while the connection is still being restored, or when the login was already
    // handled. What remains is a finished reconnect with no login seen since the last logout, and
    // for that the login message is sent again.
    if (!mIsLoginEnd || mIsPlayerLoginEnd) return;
    Log::Error("player reconnect succ but not process Key_PlayerLoginEnd event");
    Messenger<>::Broadcast(Key_PlayerLoginEnd);
}

void GameClient::BackToSelectServer() {
    QuitGame();
    CallAfter(kSecondsToLeave, {this, &GameClient::OnBackToSelectSever});
}

void GameClient::BackToSelectRole() {
    QuitGame();
    CallAfter(kSecondsToLeave, {this, &GameClient::OnBackToSelectRole});
}

void GameClient::QuitGame() {
    // The server may close the connection before we do, and that loss is not to be made good.
    ReconnectManager::Instance().SetCanReconnect(false);
    // An account switched on the login page leaves no game.
    if (DovNetAgent::Instance()->NetConnectionState == DovNetAgent::ConnectionState::GameServer)
        ProtocolFuns::SendQuitGame();
}

void GameClient::OnBackToSelectSever() {
    Guarded("Back to the server list", [this] {
        Disconnect();
        // On the login page there is nothing to log out of, but the connection is still closed and
        // the message below is still sent.
        if (!IsInState("LoginState")) {
            LogOut(/*keepsAccount=*/false);
            StateManager::Instance()->ChangeState("LoginState");
        }
        Messenger<>::Broadcast(Key_BackToSelectSever);
    });
}

void GameClient::OnBackToSelectRole() {
    Guarded("Back to role choice", [this] {
        Disconnect();
        mGameLogin->StartLogin();
        // The logout runs as a routine because `StartLogin` does not have to reach the next state
        // before it returns.
        StartRoutine(LogOutOnceLeft());
    });
}

// Checks the state until it is role choice or login; either one ends the wait.
Routine GameClient::LogOutOnceLeft() {
    co_await Until([] { return IsInState("ChooseRoleState") || IsInState("LoginState"); });
    LogOut(/*keepsAccount=*/true);
    // Has to follow `LogOut`, which closes all windows and would take these with them.
    LoginState::OpenResidentWindows();
}

void GameClient::LogOut(bool keepsAccount) {
    mGameMgr->Logout();
    UIManager::Instance().CloseAllUI();
    // Cleared before `SetIsLoginEnd`, so that its listeners see both flags down.
    mIsPlayerLoginEnd = false;
    SetIsLoginEnd(false);
    UIManager::Instance().CloseUI("UIMain", /*stopTrack=*/false);
    HostServices::analytics->Logout();
    HostServices::analytics->ClearSuperProperties();
    FamilyManager::Instance().Reset();
    // Role choice goes on with the same account and keeps its session id. The way back to the
    // server list clears it.
    if (!keepsAccount) NtModule::SessionID.clear();
    // Sent last, when the flags are down, the windows closed and the family data reset.
    Messenger<>::Broadcast(Key_Logout);
}
