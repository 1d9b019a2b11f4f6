// Keeps each client's view alive: a client forgets what it has not heard of for 6 s, and asks for what it does not
// know.

#include "net/records/WorldRecords.h"
#include "sandbox/Characters.h"
#include "sandbox/Sandbox.h"
#include "sandbox/World.h"
#include "sandbox/features/Combat.h"

namespace sandbox {
namespace {

using enum S2CProto;

// Sends every client, once a second, the state of what shares its map, and answers the client's
// requests about single entities and objects. RefreshMap walks the world on the timer and calls
// Refresh for each entity; the same Refresh runs for the player's own entity as soon as its
// character sheet was sent. The handlers change nothing in the world.
constexpr double kRefreshSeconds = 1;

void Refresh(GameServer& game, Session& session, Entity& entity) {
    const Kprotocol::KNPC_SYNC& sync = entity.sync;
    Kprotocol::NPC_NORMAL_SYNC update = UpdateOf(sync);
    if (entity.player) {
        update.mutable_sync_mini()->set_fight_state(IsInFight(game, entity) ? 1 : 0);
        update.mutable_sync_mini()->set_savearea_state(entity.state.Get<SafeArea>().state);
    }
    session.Send(s2c_syncnpcmin2, update);
    // An entity without player data needs no more than the first message; level and fight mode
    // follow for players.
    if (!entity.player) return;

    Kprotocol::PLAYER_NORMAL_SYNC_MINI standing;
    standing.set_id(sync.id());
    standing.set_level(sync.level());
    standing.set_fight_mode(1);
    session.Send(s2c_syncplayermin, standing);
}

void RefreshMap(GameServer& game, Session& session) {
    World& world = game.TheWorld();
    for (auto& [id, entity] : world.entities)
        if (entity.mapId == session.role->mapId) Refresh(game, session, entity);
    for (const auto& [id, object] : world.objects) {
        Kprotocol::KOBJ_STATE_SYNC state;
        state.set_id(id);
        if (object.mapId == session.role->mapId) session.Send(s2c_syncobjstate, state);
    }
}

void AnswerEntityRequest(World& world, Session& session, const NPC_REQUEST_COMMAND& request) {
    const Entity* entity = world.FindEntity(request.ID);
    // An entity on another map is answered like an unknown one, with the failure message that
    // carries the requested id.
    if (entity && entity->mapId == session.role->mapId) return World::Describe(session, *entity);
    Kprotocol::NPC_REQUEST_FAIL failure;
    failure.set_id(request.ID);
    session.Send(s2c_requestnpcfail, failure);
}

void AnswerObjectRequest(World& world, Session& session, const KOBJ_REQUEST_SYNC& request) {
    if (world.objects.contains(request.nID)) session.Send(s2c_objadd, world.objects[request.nID].sync);
}

const Feature kRefresh("Refresh", [](Sandbox& sandbox) {
    GameServer& game = sandbox.game;
    // bind_front stores its arguments by value, so without std::ref the two handlers would answer
    // from a copy of the world.
    const auto world = std::ref(game.TheWorld());
    game.Every(kRefreshSeconds, [&game](Session& session) { RefreshMap(game, session); });
    // The character sheet resets the maximum life, so the client needs it again at once.
    game.When(GameServer::Moment::CharacterSent,
              [&game](Session& session) { Refresh(game, session, game.TheWorld().EntityOf(session)); });
    sandbox.game.On<NPC_REQUEST_COMMAND>(std::bind_front(AnswerEntityRequest, world));
    sandbox.game.On<KOBJ_REQUEST_SYNC>(std::bind_front(AnswerObjectRequest, world));
});

}  // namespace
}  // namespace sandbox
