#pragma once

#include <functional>

#include "proto/kprotocol.pb.h"
#include "sandbox/Characters.h"
#include "sandbox/features/Population.h"
#include "world/npc/Npc.h"

class DovNetAgent;

/// The sample village with the scripts, the tables and the real readers of server records, but with no server, no
/// windows and no login. Entities step only in `Tick`. It needs an engine, one frame of which `runFrame` runs.
class WorldStage {
public:
    static constexpr uint32_t kOwnId = 7;
    /// Level and open, in world units.
    static constexpr Vector2 kSquare{40, 36};

    explicit WorldStage(const std::function<void()>& runFrame);

    /// One logic tick of the entities and the objects.
    static void Tick();

    /// As the server's next packet; a reader's failure is logged.
    void Receive(ByteView packet) const;
    void Receive(S2CProto id, const ProtoMessage& message) const;

    /// These two make the record that announces an entity, for `Add`.
    static Kprotocol::KNPC_SYNC SyncOf(uint32_t id, sandbox::Breed breed, Vector2 place);
    /// Its player id is its entity's.
    static Kprotocol::KNPC_SYNC PlayerSyncOf(uint32_t id, Vector2 place);

    Ref<Npc> Add(const Kprotocol::KNPC_SYNC& sync) const;
    Ref<Npc> Add(uint32_t id, sandbox::Breed breed, Vector2 place) const { return Add(SyncOf(id, breed, place)); }
    /// Ready to fight.
    Ref<Npc> AddPlayer(uint32_t id, Vector2 place) const;
    /// In the square, facing +z.
    Ref<Npc> AddOwnPlayer() const;

private:
    Ref<DovNetAgent> mAgent;
};

/// The same with an engine of its own, for programs that are no tests.
WorldStage& StandaloneWorld();
/// Runs one frame of that engine.
void RunStandaloneFrame();
