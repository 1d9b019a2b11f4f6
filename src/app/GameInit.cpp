#include "app/GameInit.h"

#include "base/Immortal.h"

Ref<GameInit> GameInit::Instance() { return Immortal<WeakRef<GameInit>>().Lock(); }

void GameInit::OnCreate() { Immortal<WeakRef<GameInit>>() = this; }
