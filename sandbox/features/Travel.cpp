// The gates between the sample's two maps, as the table "transmit" lists them, and the transmit to either.

#include "core/GameUtils.h"
#include "sandbox/Sandbox.h"
#include "sandbox/World.h"

namespace sandbox {
namespace {

struct Trap {
    uint32_t fromMap;
    Vector2 from;
    uint32_t toMap;
    Vector2 to;
};

constexpr Trap kTraps[] = {{1, {40, 72}, 2, {38, 18}}, {2, {40, 8}, 1, {40, 66}}};
constexpr float kReach = 2;
constexpr double kCheckSeconds = 0.1;

void Carry(GameServer& game, Session& session, const Trap& trap) {
    const glm::ivec2 arrival = trap.to * GameUtils::ServerToEngineScale;
    game.EnterMap(session, trap.toMap, arrival.x, arrival.y);
}

void SpringTraps(GameServer& game, Session& session) {
    const Kprotocol::KNPC_SYNC& own = game.TheWorld().EntityOf(session).sync;
    const Vector2 place = Vector2(own.mpsx(), own.mpsy()) / GameUtils::ServerToEngineScale;
    for (const Trap& trap : kTraps) {
        if (trap.fromMap != session.role->mapId || glm::distance(place, trap.from) > kReach) continue;
        return Carry(game, session, trap);
    }
}

/// A transmit to a map ends where its gate does.
void Transmit(GameServer& game, Session& session, const nlohmann::json& arguments) {
    constexpr int32_t kToMap = 1;
    for (const Trap& trap : kTraps)
        if (arguments == nlohmann::json{kToMap, trap.toMap}) return Carry(game, session, trap);
}

const Feature kTravel("Travel", [](Sandbox& sandbox) {
    sandbox.game.Every(kCheckSeconds, [&game = sandbox.game](Session& session) { SpringTraps(game, session); });
    sandbox.game.OnScript("UseUnlimitedTrans", std::bind_front(Transmit, std::ref(sandbox.game)));
});

}  // namespace
}  // namespace sandbox
