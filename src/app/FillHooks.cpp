#include "app/FillHooks.h"

#include <nlohmann/json.hpp>

#include "app/GameClient.h"
#include "app/GameInit.h"
#include "app/scripting/LuaMessenger.h"
#include "app/session/ReconnectManager.h"
#include "core/defines/ClientHooks.h"
#include "core/sdk/NtModule.h"
#include "lua/LuaScriptMgr.h"
#include "map/LevelManager.h"
#include "ui/UIManager.h"
#include "world/player/Player.h"

void FillClientHooks() {
    ClientHooks& hooks = Hooks();
    hooks.macAddress = &GameClient::GetMacAddress;
    hooks.deviceInfo = &GameClient::GetDeviceInfo;
    hooks.allowReconnect = [] { ReconnectManager::Instance().SetCanReconnect(true); };
    hooks.tableToScripts = &LuaScriptMgr::OnConfigLoad;
    hooks.releaseScriptListeners = [] { LuaMessenger::Instance().Release(); };
    hooks.readWebAddresses = [](const nlohmann::json& version) { GameInit::Instance()->InitManyPath(version); };
    hooks.reportToHost = &NtModule::OnGameEvent;
    hooks.playerLevel = [] { return Player::me()->GetLevel(); };
    hooks.screenTip = [](const std::string& text) { UIManager::PushScreenTip(text); };
    hooks.isSmallMap = [](std::string_view abName) { return LevelManager::Instance().IsSmallMap(abName); };
    hooks.keepsSmallMap = [](std::string_view abName) { return LevelManager::Instance().IsCacheSmallMap(abName); };
}
