#pragma once

#include <map>

#include "core/GameUtils.h"
#include "proto/kprotocol.pb.h"
#include "sandbox/Session.h"
#include "world/npc/NpcEnums.h"

namespace sandbox {

/// The server counts time in ticks, as many in a second as the client expects.
inline constexpr int32_t kTicksPerSecond = static_cast<int32_t>(GameUtils::FramePerSecondInServer);

class GameServer;

/// A player, a monster or any other entity. Its state is the message that announces it.
struct Entity {
    uint32_t mapId = Role::kFirstMap;
    Kprotocol::KNPC_SYNC sync;
    /// A player's look and standing.
    std::optional<Kprotocol::PLAYER_SYNC> player;
    Attachments state;

    bool Is(NPC_DOING doing) const { return static_cast<NPC_DOING>(sync.doing()) == doing; }
    /// Where it stands, in server units.
    Vector2 Place() const { return {sync.mpsx(), sync.mpsy()}; }
};

/// A drop, a door or another thing that is no entity.
struct WorldObject {
    uint32_t mapId = Role::kFirstMap;
    Kprotocol::KOBJ_ADD_SYNC sync;
    Attachments state;
};

/// What stands on the maps. Everyone on a map sees all of it, and is told of what is added and removed.
class World {
public:
    explicit World(GameServer& server) : mServer(server) {}

    GameServer& Server() const { return mServer; }

    /// By id. Change them freely, but add and remove through the operations below.
    std::map<uint32_t, Entity> entities;
    std::map<int32_t, WorldObject> objects;

    /// One without an id is given a new one.
    Entity& AddEntity(Entity entity);
    void RemoveEntity(uint32_t id);
    WorldObject& AddObject(WorldObject object);
    /// A drop flies to the player who took it.
    void RemoveObject(int32_t id, int32_t takerPlayerId = 0);

    Entity* FindEntity(uint32_t id);
    Entity& EntityOf(const Session& session) { return entities.at(session.entityId); }
    /// Notes where a player stands, in the role and in its entity, without telling anyone.
    void Place(Session& session, int32_t x, int32_t y);

    /// Tells everyone of the run. `Advance` then carries the entity to its goal, and leaves it standing there.
    void StartRun(Entity& entity, int32_t x, int32_t y, S2CProto shownAs = S2CProto::s2c_npcrun) const;
    void Advance(int32_t ticks);

    void Broadcast(uint32_t mapId, S2CProto id, const ProtoMessage& message) const;
    /// Sends all that a client needs to show the entity.
    static void Describe(Session& session, const Entity& entity);

private:
    /// Above the players', whose entities have their roles' ids.
    static constexpr uint32_t kFirstId = 100000;

    GameServer& mServer;
    uint32_t mNextId = kFirstId;
};

}  // namespace sandbox
