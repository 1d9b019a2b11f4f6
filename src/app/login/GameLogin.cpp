/*
 * Carries an account from the host's login to the gateway, one callback at a time.
 * NtModule::SessionID is the state that the steps share: HasAccount judges it, onLogout clears it
 * on the login page, and DovNetLogin hands it to the agent. A failed onLogin comes back to
 * StartSDKLogin after a pause, while a successful one broadcasts Key_SdkLoginSucc and does not
 * enter a server itself.
 */
#include "app/login/GameLogin.h"

#include "app/GameClient.h"
#include "app/StateManager.h"
#include "app/login/ServerLstMgr.h"
#include "core/MessengerKeyDefine.h"
#include "core/defines/ClientConfig.h"
#include "core/sdk/NtModule.h"
#include "host/HostServices.h"
#include "net/DovNetAgent.h"

namespace {

/// A host that fails at once must not be asked in a tight loop.
constexpr float kSecondsBeforeRetry = 1;

}  // namespace

bool GameLogin::HasAccount() { return !NtModule::SessionID.empty() && NtModule::SessionID != NtModule::kFailed; }

void GameLogin::StartLogin() {
    if (HasAccount())
        ConnectServer();
    else
        StartAccountLogin();
}

void GameLogin::StartAccountLogin() {
    Log::Info("1.StartAccountLogin");
    StartSDKLogin();
}

void GameLogin::StartSDKLogin() {
    // A login asked for during the pause would otherwise be followed by the delayed one as well.
    GameClient::Instance()->CancelCall({this, &GameLogin::StartSDKLogin});
    NtModule::Login(SdkTypeConvertor::ToName(EditionSettings::sdkType));
    HostServices::analytics->Track("SDKLoginBegin");
}

void GameLogin::onLogin(const std::string& loginResult) {
    Log::Info("2.onLogin _ ");
    if (!HasAccount() || loginResult == NtModule::kFailed)
        return GameClient::Instance()->CallAfter(kSecondsBeforeRetry, {this, &GameLogin::StartSDKLogin});
    Messenger<>::Broadcast(MessengerKeyDefine::Key_SdkLoginSucc);
    HostServices::analytics->Track("SDKLoginEnd");
}

void GameLogin::onLogout(const std::string&) {
    Log::Info("onLogout");
    // On the login page nothing else signs the old account out, so a switch would keep it.
    if (StateManager::Instance()->CurrentStateName() == "LoginState") NtModule::SessionID.clear();
    GameClient::Instance()->BackToSelectServer();
}

void GameLogin::ConnectServer() {
    Log::Info("3.ConnectServer");
    StateManager::Instance()->ChangeState("EnterGameState");
}

void GameLogin::DovNetLogin() {
    // A current server must have been chosen by now, for its address is read here.
    const Ref<ServerInfo> server = ServerLstMgr::Instance().mCurServerInfo;
    const Ref<DovNetAgent> agent = DovNetAgent::Instance();
    agent->SDKExtra = NtModule::SessionID;
    agent->ConnectGateway(server->InternetIp, server->InternetPort);
}
