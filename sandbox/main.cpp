/*
 * Builds one sandbox from the command line's options and pumps it on the main thread until a stop
 * signal arrives. The client's config is written once the sandbox has been constructed, and the
 * roles are saved after the loop ends. The process exits with 0 only if Guarded reports that
 * serving succeeded.
 */
#include <CLI/CLI.hpp>
#include <csignal>

#include "base/Files.h"
#include "sandbox/Sandbox.h"

namespace {

constexpr std::chrono::milliseconds kPumpInterval{5};

// A signal handler may do very little, so the handlers just set this flag and the loop notices it
// after its current pump and sleep.
volatile std::sig_atomic_t sIsStopping = 0;

void Serve(const sandbox::Options& options, const std::filesystem::path& configFile) {
    sandbox::Sandbox sandbox(options);
    sandbox.gateway.keepsRecords = sandbox.game.keepsRecords = false;
    Files::WriteText(configFile, sandbox.clientConfig.dump());
    Log::Info("Sandbox: gateway on port {0}, web service at {1}", sandbox.gateway.port.Number(), sandbox.web.Url());

    // Without handlers these signals would end the process at once, and the save below the loop
    // would not run.
    for (const int stop : {SIGINT, SIGTERM, SIGHUP}) std::signal(stop, [](int) { sIsStopping = 1; });
    while (!sIsStopping) {
        sandbox.Pump();
        std::this_thread::sleep_for(kPumpInterval);
    }
    sandbox.roles.Save();
}

}  // namespace

int main(int argumentCount, char** arguments) {
    sandbox::Options options{.changesWeather = true, .leadsNewRoles = true};
    std::filesystem::path configFile;
    CLI::App parser("A gateway, a game server and a web service on 127.0.0.1, for the client to talk to.");
    parser.add_option("--write-config", configFile, "The file for the client's --config; written once all listen")
        ->required();
    parser.add_option("--data", options.dataFolder, "The folder in which roles are kept");
    parser.add_option("--server-content", options.serverContent, "The folder of patches and sub-packages");
    parser.add_option("--record-replays", options.replayFolder,
                      "The folder in which each session's traffic is recorded");
    parser.add_option("--gateway-port", options.gatewayPort, "Any free port unless given");
    parser.add_option("--game-port", options.gamePort, "Any free port unless given");
    parser.add_option("--web-port", options.webPort, "Any free port unless given");
    CLI11_PARSE(parser, argumentCount, arguments);

    return Guarded("Sandbox", [&] { Serve(options, configFile); }) ? 0 : 1;
}
