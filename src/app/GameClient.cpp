#include "app/GameClient.h"

#include "base/Immortal.h"
#include "base/Log.h"

Ref<GameClient> GameClient::Instance() { return Immortal<WeakRef<GameClient>>().Lock(); }

void GameClient::OnCreate() { Immortal<WeakRef<GameClient>>() = this; }

void GameClient::OnBackToSelectSever() { Unbuilt("GameClient::OnBackToSelectSever"); }

void GameClient::SetIsLoginEnd(bool value) {
    if (std::exchange(mIsLoginEnd, value) != value)
        Messenger<bool>::Broadcast(MessengerKeyDefine::Key_SetPlayerLoginEndState, value);
}

void GameClient::BackToSelectServer() { Unbuilt("GameClient::BackToSelectServer"); }
void GameClient::BackToSelectRole() { Unbuilt("GameClient::BackToSelectRole"); }
void GameClient::OnBackToSelectRole() { Unbuilt("GameClient::OnBackToSelectRole"); }
void GameClient::OnStart() { Unbuilt("GameClient::OnStart"); }
void GameClient::OnFrame() { Unbuilt("GameClient::OnFrame"); }
void GameClient::OnFixedStep() { Unbuilt("GameClient::OnFixedStep"); }
void GameClient::OnLateFrame() { Unbuilt("GameClient::OnLateFrame"); }
void GameClient::OnPause(bool) { Unbuilt("GameClient::OnPause"); }
void GameClient::OnQuit() { Unbuilt("GameClient::OnQuit"); }
void GameClient::OnDispose() { Unbuilt("GameClient::OnDispose"); }
