/*
 * Checks that the client's hooks answer from the start-up and the login flow behind them at the
 * time of each call. Before a start-up exists they give empty answers, with an error for the calls
 * that cannot do without one; afterwards the same hooks object gives the start-up's own parts.
 */
#include "core/defines/ClientHooks.h"

#include "app/GameInit.h"
#include "app/login/ServerLstMgr.h"
#include "app/session/ReconnectManager.h"
#include "base/Errors.h"
#include "core/defines/ServerInfo.h"
#include "core/sdk/NtModule.h"
#include "core/values/ItemIndex.h"
#include "engine/platform/Screen.h"
#include "support/engine/WindowlessTest.h"
#include "support/game/BareStartUp.h"

namespace {

using ClientHooksTest = WindowlessTest;

TEST_F(ClientHooksTest, AnswerBeforeTheClientIsMadeAndFromTheStartUpOnceItIs) {
    // Taken before the start-up is made and used again after it, so an answer kept from the first
    // calls would show below.
    ClientHooks& client = Hooks();
    EXPECT_FALSE(client.startUp());
    EXPECT_FALSE(client.mainCamera());
    EXPECT_FALSE(client.hostBridge());
    EXPECT_FALSE(client.root());
    EXPECT_FALSE(client.hasLoginEnded());
    EXPECT_FALSE(client.isUIMainInit());
    ScreenOrientation remembered = ScreenOrientation::Unknown;
    EXPECT_THROW(client.setSafeAreaAnchor({}, {}, remembered), NullError);
    client.backToServerList();
    EXPECT_FALSE(client.isSystemOpen("UIBag"));
    EXPECT_FALSE(client.isChangingMap());
    EXPECT_EQ(client.ownBattlePoint(), 0);
    client.playUISound(201);
    ExpectError("1,1,1,1");
    EXPECT_FALSE(client.showItemIcon({1, 1, 1, 1}, nullptr, nullptr)) << "no item tables yet";

    const Ref<GameInit> startUp = BareStartUp();
    EXPECT_EQ(client.startUp(), startUp);
    EXPECT_EQ(client.mainCamera(), startUp->mainCamera);
    // Two empty references would be equal as well, so the bridge is first shown to exist.
    EXPECT_TRUE(client.hostBridge());
    EXPECT_EQ(client.hostBridge(), startUp->ntModule);
}

TEST_F(ClientHooksTest, TheChosenServerAndTheReconnectionAreThoseOfTheLoginFlow) {
    ServerLstMgr& servers = ServerLstMgr::Instance();
    servers.mServerLstId = 7;
    servers.mhttpUrl = "https://web.example";
    servers.mPermissionPath = "https://pay.example";
    ClientHooks& client = Hooks();
    EXPECT_EQ(client.currentServer(), servers.mCurServerInfo);
    EXPECT_EQ(client.serverListId(), 7);
    EXPECT_EQ(client.httpUrl(), "https://web.example");
    EXPECT_EQ(client.permissionPath(), "https://pay.example");

    ReconnectManager::Instance().isReconnect = true;
    EXPECT_TRUE(client.isReconnecting());
    // The flag was set on the manager itself, so reading false afterwards shows that this hook
    // reaches the same object.
    client.reconnectEnd();
    EXPECT_FALSE(client.isReconnecting());
}

}  // namespace
