#include "app/GameClient.h"

#include "base/Immortal.h"
#include "base/Log.h"

Ref<GameClient> GameClient::Instance() { return Immortal<WeakRef<GameClient>>().Lock(); }

void GameClient::OnCreate() { Immortal<WeakRef<GameClient>>() = this; }

void GameClient::OnBackToSelectSever() { Unbuilt("GameClient::OnBackToSelectSever"); }
