#pragma once

#include "sandbox/Sandbox.h"
#include "support/engine/EngineTest.h"

/// The engine beside a sandbox, which is pumped at the start of each frame and is named in the client's configuration.
/// The sandbox outlasts a restart of the engine.
class SandboxTest : public EngineTest {
protected:
    SandboxTest();
    ~SandboxTest() override;

    sandbox::Sandbox servers;

private:
    Callback<> mPump = [this] { servers.Pump(); };
};
