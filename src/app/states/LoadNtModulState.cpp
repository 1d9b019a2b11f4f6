/*
 * Starts the platform SDK during start-up and waits for its answer before moving on to login.
 * OnEnter attaches the listeners and starts the SDK, NtModuleLoaded records the channel and raises
 * a flag, and Update watches that flag each frame. If a new package is needed, the state stays
 * where it is.
 */
#include <nlohmann/json.hpp>

#include "app/GameClient.h"
#include "app/GameInit.h"
#include "app/StateManager.h"
#include "app/login/GameLogin.h"
#include "app/screens/StartUpAlert.h"
#include "app/screens/UILoading.h"
#include "app/states/StartUpStates.h"
#include "assets/update/ZebUpdater.h"
#include "base/Json.h"
#include "core/Global.h"
#include "core/MessengerKeyDefine.h"
#include "core/defines/ClientConfig.h"
#include "core/sdk/NtModule.h"
#include "data/StringsMgr.h"
#include "data/TableMgr.h"
#include "host/HostServices.h"
#include "net/DovNetAgent.h"
#include "ui/icons/DynamicAtlasMgr.h"

void LoadNtModulState::OnEnter() {
    Log::Info(Name());
    StartSdk();
    mNeedsNewPackage = GameInit::Instance()->Updater->NeedDownLoadNewPacket();
    if (mNeedsNewPackage)
        Messenger<bool>::Broadcast(MessengerKeyDefine::Key_LoadingState, false);
    else
        DynamicAtlasMgr::Instance().CreateStartUpAtlases();
}

void LoadNtModulState::StartSdk() {
    const Ref<GameLogin> login = GameClient::Instance()->gameLogin();
    // Detaching first keeps a second entry from attaching the same handlers twice. On the first
    // entry there is nothing to detach, so removal must tolerate that.
    StopListening();
    NtModule::OnLogin += {login, &GameLogin::onLogin};
    NtModule::OnLogout += {login, &GameLogin::onLogout};
    // Switching accounts is handled just like a logout.
    NtModule::OnSwitchAcount += {login, &GameLogin::onLogout};
    NtModule::OnStartup += {this, &LoadNtModulState::NtModuleLoaded};

    const nlohmann::ordered_json options = {{"SdkType", SdkTypeConvertor::ToName(EditionSettings::sdkType)},
                                            {"ChannelCode", GameInit::Instance()->channelCode},
                                            {"UseAppStore", Global::useAppStore}};
    Log::Info("appOptions: {0}", options.dump());
    // Startup comes after the handlers are attached, so an answer given during the call is not
    // lost.
    NtModule::Startup(options.dump());
}

// Must mirror the handlers attached in StartSdk: one missing here would be attached again on each
// entry.
void LoadNtModulState::StopListening() {
    const Ref<GameLogin> login = GameClient::Instance()->gameLogin();
    NtModule::OnLogin -= {login, &GameLogin::onLogin};
    NtModule::OnLogout -= {login, &GameLogin::onLogout};
    NtModule::OnSwitchAcount -= {login, &GameLogin::onLogout};
    NtModule::OnStartup -= {this, &LoadNtModulState::NtModuleLoaded};
}

void LoadNtModulState::NtModuleLoaded(const std::string& result) {
    const std::string channelCode = GameInit::GetJsonString(ReadJson(result), "ChannelCode");
    Log::Info("NtModuleLoaded:{0}", result);

    const Ref<GameInit> startUp = GameInit::Instance();
    const Ref<DovNetAgent> agent = DovNetAgent::Instance();
    agent->SdkId = SdkTypeConvertor::ToName(EditionSettings::sdkType);
    // When `Forbidden` is set, the substitute code goes to both the agent and GameInit, while the
    // log below still shows the code that the SDK reported.
    agent->SdkChannelCode = startUp->channelCode =
        EditionSettings::Forbidden ? startUp->tiShenChannelCode : channelCode;
    Log::Info("NtModuleLoaded SdkId:{0}", agent->SdkId);
    Log::Info("NtModuleLoaded ChannelCode:{0}", channelCode);
    // Set last, so Update does not leave for login before the agent has its SDK id and channel.
    mCanChangeState = true;
}

void LoadNtModulState::Update() {
    // Neither scripts nor tables were loaded, so nothing lies beyond the new-package page.
    if (mNeedsNewPackage) return;

    Messenger<std::string>::Broadcast(MessengerKeyDefine::Key_LoadingTips, StringsMgr::Get("LoadTip1"));
    if (!mCanChangeState) {
        UILoading::AnnounceTarget(1);
        return GameInit::Instance()->alert->Await(HostServices::kSdkClass);
    }
    StateManager::Instance()->PopState();
    StateManager::Instance()->ChangeState("LoginState");
}

void LoadNtModulState::OnExit() {
    // The remaining tables load in the background only on the way to login, not when the state is
    // left early or for a new package. The check on `TableMgr` covers an exit when the manager
    // does not exist.
    if (mCanChangeState && !mNeedsNewPackage && TableMgr::Exists()) TableMgr::Instance().StartLoadConfigBackground();
}
