/*
 * Keeps the entities and objects of the maps, moves the runners and tells the players on the same
 * map. StartRun stores the way left in the entity's dx and dy and announces the goal once; each
 * Advance then uses up part of that way, without telling anyone, until none is left and the entity
 * stands.
 */
#include "sandbox/World.h"

#include "base/Math.h"
#include "base/Numbers.h"
#include "sandbox/GameServer.h"

namespace sandbox {

using enum S2CProto;

namespace {

/// The living run for as long as there is way left, and face along it.
void SetWayAhead(Kprotocol::KNPC_SYNC& sync, glm::ivec2 way) {
    constexpr int32_t kDirections = 64;
    const auto doing = static_cast<NPC_DOING>(sync.doing());
    // An entity doing anything else keeps its action, way and direction.
    if (doing != NPC_DOING::do_stand && doing != NPC_DOING::do_run) return;
    const bool hasArrived = way == glm::ivec2(0);
    sync.set_dx(way.x);
    sync.set_dy(way.y);
    sync.set_doing(Underlying(hasArrived ? NPC_DOING::do_stand : NPC_DOING::do_run));
    if (hasArrived) return;
    // Direction 0 looks along +y and the numbers grow towards -x: a way of (-10, 0) is a quarter
    // turn, 16, while (10, 0) gives -16, which wraps to 48.
    const double turnsLeft = std::atan2(-way.x, way.y) / (2 * std::numbers::pi);
    sync.set_dir((RoundToInt(turnsLeft * kDirections) + kDirections) % kDirections);
}

}  // namespace

Entity& World::AddEntity(Entity entity) {
    if (entity.sync.id() == 0) entity.sync.set_id(mNextId++);
    const uint32_t id = entity.sync.id();
    if (entity.player) entity.player->set_id(id);
    // An entity that already has this id is replaced.
    Entity& added = entities[id] = std::move(entity);
    for (Session* session : mServer.Players())
        if (session->role->mapId == added.mapId) Describe(*session, added);
    return added;
}

void World::RemoveEntity(uint32_t id) {
    // The extracted node keeps the map's id for the notice after the entry is gone; an unknown id
    // sends nothing.
    const auto removed = entities.extract(id);
    if (!removed) return;
    Kprotocol::NPC_REMOVE_SYNC notice;
    notice.set_id(id);
    Broadcast(removed.mapped().mapId, s2c_npcremove, notice);
}

WorldObject& World::AddObject(WorldObject object) {
    if (object.sync.id() == 0) object.sync.set_id(static_cast<int32_t>(mNextId++));
    const int32_t id = object.sync.id();
    // Must come before the move below, which empties the object.
    Broadcast(object.mapId, s2c_objadd, object.sync);
    return objects[id] = std::move(object);
}

void World::RemoveObject(int32_t id, int32_t takerPlayerId) {
    const auto removed = objects.extract(id);
    if (!removed) return;
    Kprotocol::KOBJ_REMOVE_SYNC notice;
    notice.set_id(id);
    notice.set_player_id(takerPlayerId);
    Broadcast(removed.mapped().mapId, s2c_objremove, notice);
}

Entity* World::FindEntity(uint32_t id) {
    const auto found = entities.find(id);
    return found == entities.end() ? nullptr : &found->second;
}

void World::Place(Session& session, int32_t x, int32_t y) {
    session.role->x = x;
    session.role->y = y;
    EntityOf(session).sync.set_mpsx(x);
    EntityOf(session).sync.set_mpsy(y);
    // An empty way ends a run, so Advance does not carry the player on from here.
    SetWayAhead(EntityOf(session).sync, {});
}

void World::StartRun(Entity& entity, int32_t x, int32_t y, S2CProto shownAs) const {
    SetWayAhead(entity.sync, {x - entity.sync.mpsx(), y - entity.sync.mpsy()});
    Kprotocol::NPC_RUN_SYNC notice;
    notice.set_id(entity.sync.id());
    notice.set_mpsx(x);
    notice.set_mpsy(y);
    Broadcast(entity.mapId, shownAs, notice);
}

void World::Advance(int32_t ticks) {
    for (auto& [id, entity] : entities) {
        Kprotocol::KNPC_SYNC& sync = entity.sync;
        if (!entity.Is(NPC_DOING::do_run)) continue;
        const Vector2 ahead(sync.dx(), sync.dy());
        const float reach = static_cast<float>(sync.current_run_speed() * ticks);
        // With (300, 400) ahead and a reach of 50, the step is (30, 40) and (270, 360) remains. A
        // way within reach is taken whole, so the goal is never overshot.
        const glm::ivec2 step = glm::length(ahead) <= reach ? ahead : glm::round(Normalized(ahead) * reach);
        sync.set_mpsx(sync.mpsx() + step.x);
        sync.set_mpsy(sync.mpsy() + step.y);
        SetWayAhead(sync, glm::ivec2(ahead) - step);
    }
}

void World::Broadcast(uint32_t mapId, S2CProto id, const ProtoMessage& message) const {
    for (Session* session : mServer.Players())
        if (session->role->mapId == mapId) session->Send(id, message);
}

void World::Describe(Session& session, const Entity& entity) {
    session.Send(s2c_syncnpc, entity.sync);
    if (entity.player) session.Send(s2c_syncplayer, *entity.player);
}

}  // namespace sandbox
