#include "sandbox/Sandbox.h"

#include "base/Immortal.h"
#include "sandbox/SampleScrambler.h"

namespace sandbox {

namespace {

/// How often what the roles keep is written, when it has changed; a sandbox that is killed loses no more.
constexpr double kKeepSeconds = 1;

auto& Features() { return Immortal<std::map<std::string, void (*)(Sandbox&)>>(); }

}  // namespace

Feature::Feature(const std::string& name, void (*install)(Sandbox&)) {
    if (!Features().emplace(name, install).second) throw ArgumentError("Two sandbox features are named " + name);
}

Sandbox::Sandbox(Options chosen)
    : options(std::move(chosen)),
      roles(options.dataFolder.empty() ? "" : options.dataFolder / "roles.json"),
      game(options.gamePort, roles),
      gateway(options.gatewayPort, roles, game),
      web(options.webPort) {
    const DovEncipher::Settings scrambler = SampleScrambler();
    DovEncipher::Configure(scrambler);
    clientConfig["scrambler"] = {{"table", scrambler.g_uPublicKeys},
                                 {"keyMask", scrambler.keyMask},
                                 {"keyAddend", scrambler.keyAddend},
                                 {"streamAddend", scrambler.streamAddend}};
    for (const auto& [name, install] : Features()) install(*this);
    // After every feature's own hooks, which may change what is kept.
    game.When(GameServer::Moment::Left, [this](Session&) { Guarded("Sandbox, the roles", [&] { roles.Save(); }); });
    game.Every(kKeepSeconds, [this] { Guarded("Sandbox, the roles", [&] { roles.Save(); }); });
}

void Sandbox::Pump() {
    gateway.Pump();
    game.Pump();
}

}  // namespace sandbox
