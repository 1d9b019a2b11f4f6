/*
 * Passes the agent's screen margins and orientation on to GameClient.
 */
#include "app/GameClient.h"
#include "lua/LuaAgent.h"

void LuaAgent::SetSafeAreaAnchor() {
    GameClient::Instance()->SetSafeAreaAnchor(SpecialScreenLeft, SpecialScreenRight, mCurScreenOrentation);
}
