// Takes each player at their word as to where they run, but while a flight carries them, and shows it to the others.

#include "sandbox/features/Movement.h"

#include "base/Numbers.h"
#include "engine/scene/Time.h"
#include "net/records/WorldRecords.h"
#include "sandbox/Sandbox.h"
#include "sandbox/World.h"

namespace sandbox {
namespace {

/// A client that has loaded a map waits for its position, so that must come often.
constexpr double kPositionSeconds = 0.5;
constexpr int32_t kTicksPerStep = 3;
/// What a client says just after it was moved to another map is still about the old one.
constexpr double kStaleRunSeconds = 0.3;

struct Arrival {
    uint32_t mapId = 0;
    double staleUntil = 0;
};

void NoteArrival(Session& session) {
    Arrival& arrival = session.state.Get<Arrival>();
    const uint32_t left = std::exchange(arrival.mapId, session.role->mapId);
    if (left != 0 && left != arrival.mapId) arrival.staleUntil = Time::PreciseReal() + kStaleRunSeconds;
}

void Run(World& world, Session& session, const NPC_RUN_COMMAND& run, S2CProto shownAs) {
    if (Time::PreciseReal() < session.state.Get<Arrival>().staleUntil) return;
    Entity& runner = world.EntityOf(session);
    // A flight carries its player along its path; what the client said of the ground before it took off is past.
    if (runner.Is(NPC_DOING::do_flyanim)) return;
    session.role->x = run.nMpsX;
    session.role->y = run.nMpsY;
    world.StartRun(runner, run.nMpsX, run.nMpsY, shownAs);
}

void SendPosition(Session& session) {
    Kprotocol::NPC_PLAYER_TYPE_NORMAL_SYNC position;
    position.set_mpsx(session.role->x);
    position.set_mpsy(session.role->y);
    session.Send(S2CProto::s2c_syncnpcminplayer, position);
}

const Feature kMovement("Movement", [](Sandbox& sandbox) {
    World& world = sandbox.game.TheWorld();
    const auto runAs = [&world](S2CProto shownAs) {
        return [&world, shownAs](Session& session, const NPC_RUN_COMMAND& run) { Run(world, session, run, shownAs); };
    };
    sandbox.game.On<NPC_RUN_COMMAND>(runAs(S2CProto::s2c_npcrun));
    sandbox.game.On<NPC_RUN_COMMAND>(runAs(S2CProto::s2c_npcskillrun), C2SProto::c2s_npcskillrun);
    sandbox.game.When(GameServer::Moment::MapEntered, NoteArrival);
    sandbox.game.Every(kTicksPerStep / double(kTicksPerSecond), [&world] { world.Advance(kTicksPerStep); });
    sandbox.game.Every(kPositionSeconds, SendPosition);
});

}  // namespace

void PutAt(GameServer& game, Session& session, Vector2 place) {
    // The lowest bit of the extra parameter tells the client to stand.
    constexpr uint32_t kStand = 1;
    World& world = game.TheWorld();
    world.Place(session, ToInt(place.x), ToInt(place.y));
    const Entity& player = world.EntityOf(session);
    Kprotocol::NPC_POS_SYNC notice;
    notice.set_id(player.sync.id());
    notice.set_mapx(player.sync.mpsx());
    notice.set_mapy(player.sync.mpsy());
    notice.set_exparam(player.sync.dir() << 1 | kStand);
    world.Broadcast(player.mapId, S2CProto::s2c_npcpos, notice);
}

}  // namespace sandbox
