#include "core/managers/GameManagers.h"

#include "base/Log.h"
#include "base/Numbers.h"
#include "core/GameUtils.h"
#include "engine/scene/Time.h"

namespace {

/// A backlog of more ticks than this is skipped.
constexpr float kLongestCatchUp = 1800;

}  // namespace

bool GameManagers::Init() {
    for (const Ref<ManagerBasic>& manager : mManagerList) {
        if (manager->InitMgr()) continue;
        Log::Error("{0} Init Failed!!", manager->GetName());
        return false;
    }
    mSubscriptions.Add(MessengerKeyDefine::Key_PlayerLoginEnd, {this, &GameManagers::OnLoginOver});
    mSubscriptions.Add(MessengerKeyDefine::Key_ExchangeServer, {this, &GameManagers::OnSwitchServer});
    mSubscriptions.Add(MessengerKeyDefine::Key_ExchangeServerOver, {this, &GameManagers::OnSwitchServerOver});
    mSubscriptions.Add(MessengerKeyDefine::Key_ConfigLoadFinish, {this, &GameManagers::OnConfigLoadFinish});
    return true;
}

void GameManagers::UnInit() {
    ForEach(&ManagerBasic::UnInitMgr);
    mSubscriptions.RemoveAll();
}

void GameManagers::Update() {
    const auto target = ToInt<uint32_t>(Time::Now() * GameUtils::FramePerSecondInServer);
    while (gameFrameCount < target) {
        ForEach(&ManagerBasic::LogicUpdate);
        const bool isFarBehind = static_cast<float>(gameFrameCount) + kLongestCatchUp < static_cast<float>(target);
        gameFrameCount = isFarBehind ? target : gameFrameCount + 1;
    }
    ForEach(&ManagerBasic::Update);
}

void GameManagers::Logout() {
    isSwitchingServer = false;
    ForEach(&ManagerBasic::OnLogout);
}

void GameManagers::OnSwitchServer() {
    isSwitchingServer = true;
    ForEach(&ManagerBasic::OnSwitchServer);
}

void GameManagers::OnSwitchServerOver() {
    isSwitchingServer = false;
    ForEach(&ManagerBasic::OnSwitchServerEnd);
}

void GameManagers::ForEach(void (ManagerBasic::*operation)()) {
    for (const Ref<ManagerBasic>& manager : mManagerList) (*manager.*operation)();
}
