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

    /// Stops the sandbox and starts another on new ports, which keeps its roles in `folder` as the sandbox of `./run`
    /// does, and so finds what an earlier one on that folder kept. The client is to find it anew: call it before the
    /// client starts.
    void RestartSandbox(const std::filesystem::path& folder) {
        std::destroy_at(&servers);
        std::construct_at(&servers, Options(folder));
        ClientConfig::Set(servers.clientConfig);
    }

    sandbox::Sandbox servers{Options({})};

private:
    static sandbox::Options Options(const std::filesystem::path& dataFolder) {
        return {.dataFolder = dataFolder, .serverContent = BuildFolders::ServerContent()};
    }

    Callback<> mPump = [this] { servers.Pump(); };
};

using SandboxTest = WithSandbox<EngineTest>;
