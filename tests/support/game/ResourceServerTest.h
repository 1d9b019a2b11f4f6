#pragma once

#include <nlohmann/json.hpp>

#include "assets/update/ZebUpdater.h"
#include "sandbox/Sandbox.h"
#include "support/engine/ScreenTest.h"

/// A client with a few bundles of the test's own, and the sandbox's web service as their resource server. Only the
/// update screen and the asset layers run, so a test can stop the client and start it again.
class ResourceServerTest : public ScreenTest {
protected:
    ResourceServerTest();
    void SetUp() override {}

    /// The file `path`.txt, which is a bundle of its own unless `packSettings` says otherwise.
    void WriteSource(const std::string& path, std::string_view text) const;
    /// Packs the sources as version 1, for both the client and the server.
    void Install();
    /// Packs them for the server alone.
    void Publish(int32_t version);

    /// Starts the engine, stopping it first if it runs, and shows the update screen.
    void StartClient();
    /// Starts the client, lets it update, and brings up the downloaders and the asset layers. Throws when it cannot.
    void StartUpdatedClient();
    void StartLoading();

    /// The text of a bundle made by `WriteSource`. Throws when it does not arrive.
    std::string LoadText(const std::string& abName, double seconds = 20);
    /// The paths beneath the resource address that begin with `prefix` and were asked for since the last call.
    std::vector<std::string> TakeRequests(const std::string& prefix);
    std::filesystem::path Served(const std::string& path) const { return mFolder.Path() / "server" / path; }
    /// Answers for one file with other bytes, so many times, and then with the file again.
    void Garble(const std::string& path, std::string bytes, int32_t times = INT32_MAX);

private:
    void PackInto(const std::string& output, int32_t version);

    TemporaryFolder mFolder;
    size_t mRequestsSeen = 0;

protected:
    nlohmann::json packSettings = nlohmann::json::object();
    sandbox::Sandbox servers;
    nlohmann::json& edition = servers.clientConfig["edition"];
    Ref<ZebUpdater> updater;
};
