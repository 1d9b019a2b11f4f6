// One sky over all maps. It is fair until a journey says otherwise, or it follows a forecast.

#include "sandbox/features/Weather.h"

#include "engine/scene/Time.h"
#include "proto/kprotocol.pb.h"
#include "sandbox/Sandbox.h"

namespace sandbox {
namespace {

constexpr const char* kForecast[] = {"", "Overcast", "", "", "Mist", ""};
constexpr double kSpellSeconds = 60;
constexpr double kCheckSeconds = 0.1;
/// A client does not say when its scene is up, and an order that comes before that is lost.
constexpr double kLoadingSeconds = 5;

struct Sky {
    std::string atmosphere;
    size_t spells = 0;
};

struct SkyOfClient {
    /// What it was last told; nothing when that may or may not have gone with its last scene.
    std::optional<std::string> atmosphere = "";
    double sceneIsUpAt = 0;
};

void Tell(const Sky& sky, Session& session) {
    SkyOfClient& shown = session.state.Get<SkyOfClient>();
    if (shown.atmosphere == sky.atmosphere || Time::PreciseReal() < shown.sceneIsUpAt) return;
    shown.atmosphere = sky.atmosphere;
    Kprotocol::SYNC_WEATHER order;
    order.set_weather(!sky.atmosphere.empty());
    order.set_atmosphere_name(sky.atmosphere);
    session.Send(S2CProto::s2c_changeweather, order);
}

const Feature kWeather("Weather", [](Sandbox& sandbox) {
    Sky& sky = sandbox.game.state.Get<Sky>();
    sandbox.game.When(GameServer::Moment::MapEntered, [](Session& session) {
        SkyOfClient& shown = session.state.Get<SkyOfClient>();
        if (shown.atmosphere != "") shown.atmosphere.reset();
        shown.sceneIsUpAt = Time::PreciseReal() + kLoadingSeconds;
    });
    sandbox.game.Every(kCheckSeconds, [&sky](Session& session) { Tell(sky, session); });
    if (sandbox.options.changesWeather)
        sandbox.game.Every(kSpellSeconds, [&sky] { sky.atmosphere = kForecast[sky.spells++ % std::size(kForecast)]; });
});

}  // namespace

void SetWeather(GameServer& game, std::string atmosphere) { game.state.Get<Sky>().atmosphere = std::move(atmosphere); }

}  // namespace sandbox
