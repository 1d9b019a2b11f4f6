#pragma once

#include <nlohmann/json.hpp>

#include "sandbox/GameServer.h"
#include "sandbox/Gateway.h"
#include "sandbox/WebService.h"

namespace sandbox {

struct Options {
    /// Where roles are kept; with none they last only as long as the sandbox.
    std::filesystem::path dataFolder;
    /// What the resource server serves.
    std::filesystem::path serverContent;
    /// Whether the weather turns by itself. A journey sets it with `SetWeather`.
    bool changesWeather = false;
    /// Whether new roles are led through the newbie guide. A journey asks for it with `LeadNewRoles`.
    bool leadsNewRoles = false;
    /// Where each session's traffic is recorded; with none it is not. A journey asks for it with `RecordReplays`.
    std::filesystem::path replayFolder;
    /// 0 takes any that is free.
    uint16_t gatewayPort = 0;
    uint16_t gamePort = 0;
    uint16_t webPort = 0;
};

/// What the client talks to in development: a gateway, a game server and a web service, all on loopback.
/// The first two do their work in `Pump` and nowhere else.
class Sandbox {
public:
    /// Installs every feature.
    explicit Sandbox(Options options = {});

    const Options options;
    Roles roles;
    GameServer game;
    Gateway gateway;
    WebService web;
    /// The configuration file with which a client finds and understands this sandbox. Features add to it.
    nlohmann::json clientConfig;

    void Pump();
};

/// Each file in features/ defines one: `static const Feature kBag("Bag", [](Sandbox& sandbox) { ... });`
struct Feature {
    /// Features are installed in the order of their names.
    Feature(const std::string& name, void (*install)(Sandbox&));
};

}  // namespace sandbox
