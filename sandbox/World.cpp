#include "sandbox/World.h"

#include "sandbox/GameServer.h"

namespace sandbox {

using enum S2CProto;

Entity& World::AddEntity(Entity entity) {
    if (entity.sync.id() == 0) entity.sync.set_id(mNextId++);
    const uint32_t id = entity.sync.id();
    if (entity.player) entity.player->set_id(id);
    Entity& added = entities[id] = std::move(entity);
    for (Session* session : mServer.Players())
        if (session->role->mapId == added.mapId) Describe(*session, added);
    return added;
}

void World::RemoveEntity(uint32_t id) {
    const auto removed = entities.extract(id);
    if (!removed) return;
    Kprotocol::NPC_REMOVE_SYNC notice;
    notice.set_id(id);
    Broadcast(removed.mapped().mapId, s2c_npcremove, notice);
}

WorldObject& World::AddObject(WorldObject object) {
    if (object.sync.id() == 0) object.sync.set_id(static_cast<int32_t>(mNextId++));
    const int32_t id = object.sync.id();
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
