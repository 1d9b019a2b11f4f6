/*
 * Names the sandbox in the client's configuration and pumps it in the input phase for as long as
 * the fixture lives.
 */
#include "support/game/SandboxTest.h"

#include "app/ClientConfig.h"
#include "engine/scene/FrameLoop.h"
#include "support/engine/BuildFolders.h"

SandboxTest::SandboxTest() : servers({.serverContent = BuildFolders::ServerContent()}) {
    ClientConfig::Set(servers.clientConfig);
    FrameLoop::AddSystem(FramePhase::Input, mPump);
}

SandboxTest::~SandboxTest() { FrameLoop::RemoveSystem(FramePhase::Input, mPump); }
