#pragma once

#include "core/defines/ClientConfig.h"
#include "engine/scene/FrameLoop.h"
#include "sandbox/Sandbox.h"
#include "support/engine/BuildFolders.h"
#include "support/engine/EngineTest.h"

/// A fixture beside a sandbox, which is pumped at the start of each frame and is named in the client's configuration.
/// The sandbox outlasts a restart of the engine.
template <class Fixture>
class WithSandbox : public Fixture {
protected:
    WithSandbox() {
        ClientConfig::Set(servers.clientConfig);
        FrameLoop::AddSystem(FramePhase::Input, mPump);
    }
    ~WithSandbox() override { StopPumping(); }

    /// From now on, frames leave the sandbox alone.
    void StopPumping() { FrameLoop::RemoveSystem(FramePhase::Input, mPump); }

    sandbox::Sandbox servers{{.serverContent = BuildFolders::ServerContent()}};

private:
    Callback<> mPump = [this] { servers.Pump(); };
};

using SandboxTest = WithSandbox<EngineTest>;
