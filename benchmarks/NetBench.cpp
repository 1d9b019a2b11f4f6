#include "Figure.h"
#include "engine/scene/Time.h"
#include "net/DovGameServerProtocolHandler.h"
#include "net/Messages.h"
#include "net/socket/NetClient.h"
#include "proto/kprotocol.pb.h"
#include "sandbox/SampleScrambler.h"
#include "sandbox/Session.h"
#include "support/game/FedAgent.h"
#include "support/game/WorldStage.h"
#include "world/npc/NpcManager.h"

namespace {

using Kprotocol::NPC_NORMAL_SYNC;

constexpr uint32_t kPackets = 50;
constexpr uint32_t kRecordsPerPacket = 20;

NPC_NORMAL_SYNC SyncOf(uint32_t entity) {
    NPC_NORMAL_SYNC sync;
    Kprotocol::NPC_NORMAL_SYNC_MINI& mini = *sync.mutable_sync_mini();
    mini.set_id(100000 + entity);
    mini.set_camp(1 + entity % 3);
    mini.set_doing(1 + entity % 4);
    mini.set_sync_level(1);
    // In rows over the village square, in server units.
    constexpr uint32_t kPerRow = 40, kSpacing = 32;
    mini.set_mapx(5120 + entity % kPerRow * kSpacing);
    mini.set_mapy(4608 + entity / kPerRow * kSpacing);
    mini.set_dir(entity % 64);
    sync.set_current_max_life(20000 + entity);
    sync.set_current_run_speed(40);
    sync.set_current_life_percent(1000000 - entity * 900);
    sync.set_current_mana_percent(10000);
    return sync;
}

/// Entity syncs as a game server streams them, and the agent that takes them as far as their pooled messages.
struct Traffic {
    /// With `ownHandler`, the records go to a handler that only reads them.
    explicit Traffic(bool ownHandler = true)
        : agent(FedAgent(DovNetAgent::ConnectionState::GameServer, sandbox::SampleScrambler())) {
        if (ownHandler) {
            agent->GameServerProtocolHandler->RemoveHandler(S2CProto::s2c_syncnpcmin2);
            agent->GameServerProtocolHandler->AddHandler(S2CProto::s2c_syncnpcmin2, [this](ByteView body) {
                benchmark::DoNotOptimize(lastId = ProtoFactory::Read<NPC_NORMAL_SYNC>(body)->sync_mini().id());
            });
        }
        for (uint32_t packet = 0; packet < kPackets; ++packet) AddPacket();
    }

    void AddPacket() {
        Bytes payload;
        for (uint32_t record = 0; record < kRecordsPerPacket; ++record) {
            const NPC_NORMAL_SYNC sync = SyncOf(bodies.size());
            bodies.push_back(sync.SerializeAsString());
            std::ranges::copy(sandbox::MessageRecord(S2CProto::s2c_syncnpcmin2, {}, &sync),
                              std::back_inserter(payload));
        }
        DovEncipher::Ozr_EncodeBuf(payload, 0);
        std::ranges::copy(Framed(payload), std::back_inserter(stream));
    }

    void Dispatch() {
        lastId = 0;
        agent->NetClient->Feed(stream);
        if (lastId == 0) throw StateError("The records did not reach their handler");
    }

    Ref<DovNetAgent> agent;
    std::vector<std::string> bodies;
    Bytes stream;
    uint32_t lastId = 0;
};

const Figure kDispatch("net.dispatch", 2, [] {
    Traffic traffic;
    NPC_NORMAL_SYNC message;
    const auto parseAlone = [&] {
        for (const std::string& body : traffic.bodies) benchmark::DoNotOptimize(message.ParseFromString(body));
    };
    return TimeRatio([&] { traffic.Dispatch(); }, parseAlone);
});

/// Clears a reused message for its next record and keeps its child, which the runtime's own clearing would free for
/// the parse to make again.
void ClearKeepingChild(NPC_NORMAL_SYNC& message) {
    Kprotocol::NPC_NORMAL_SYNC_MINI* const mini = message.release_sync_mini();
    message.Clear();
    mini->Clear();
    message.set_allocated_sync_mini(mini);
}

/// The same stream, taken by the real handlers as far as the entities, which are there.
struct Road {
    Road() {
        for (uint32_t entity = 0; entity < kPackets * kRecordsPerPacket; ++entity) {
            const NPC_NORMAL_SYNC sync = SyncOf(entity);
            const Vector2 place = Vector2(sync.sync_mini().mapx(), sync.sync_mini().mapy()) /
                                  static_cast<float>(GameUtils::ServerToEngineScale);
            world.Add(WorldStage::SyncOf(sync.sync_mini().id(), sandbox::Breed::Boar, place));
        }
        const NPC_NORMAL_SYNC sync = SyncOf(kLast);
        last = NpcManager::Instance().GetNpc(sync.sync_mini().id());
        lastPoint = GameUtils::ServerToEnginePosition(sync.sync_mini().mapx(), sync.sync_mini().mapy(), 0.0f);
        lastLifeMax = sync.current_max_life();
        message.mutable_sync_mini();
    }

    void Take() {
        Unhear();
        traffic.agent->NetClient->Feed(traffic.stream);
        ExpectHeard();
    }

    /// What the road cannot do without: it cuts the stream into packets, unscrambles them, parses each record into
    /// one reused message, which keeps its child, finds its entity and writes each field that the record sets there.
    void TakeAtTheFloor() {
        constexpr size_t kRecordHead = 3;
        Unhear();
        const Bytes& stream = traffic.stream;
        for (size_t at = 0; at < stream.size();) {
            const size_t length = stream[at] | stream[at + 1] << 8;
            payload.assign(stream.begin() + at + NetClient::PacketHeaderLength, stream.begin() + at + length);
            at += length;
            DovEncipher::Ozr_DecodeBuf(payload, 0);
            for (size_t record = 0; record < payload.size();) {
                const size_t size = 1 + (payload[record + 1] | payload[record + 2] << 8);
                ClearKeepingChild(message);
                MergeMessage(message, ByteView(payload).subspan(record + kRecordHead, size - kRecordHead));
                record += size;
                Write(*NpcManager::Instance().GetNpc(message.sync_mini().id()), message);
            }
        }
        ExpectHeard();
    }

    /// Each field that the record sets in its entity, as a plain store, worked out as the handler does.
    static void Write(Npc& npc, const NPC_NORMAL_SYNC& sync) {
        constexpr float kFullLife = 1000000, kFullMana = 10000;
        const Kprotocol::NPC_NORMAL_SYNC_MINI& mini = sync.sync_mini();
        npc.serverPos = GameUtils::ServerToEnginePosition(mini.mapx(), mini.mapy(), 0.0f);
        npc.shownDirection = GameUtils::ServerToEngineDirection(mini.dir());
        npc.safeAreaState = mini.savearea_state();
        npc.warAreaState = mini.wararea_state();
        npc.currentCamp = static_cast<int32_t>(mini.camp());
        npc.curAllianceCamp = mini.allied_camp();
        npc.fightState = static_cast<NpcFightState>(mini.fight_state());
        npc.syncSignal = Time::Now();
        npc.currentLifeMax = sync.current_max_life();
        npc.SetCurrentLife(ToInt<int64_t>(static_cast<float>(sync.current_max_life()) / kFullLife *
                                          static_cast<float>(sync.current_life_percent())));
        npc.currentMana =
            ToInt(static_cast<float>(npc.currentManaMax) / kFullMana * static_cast<float>(sync.current_mana_percent()));
        npc.currentRunSpeed = static_cast<int32_t>(sync.current_run_speed());
    }

    /// Each side writes the same values every time, so the last entity forgets them first: a road that stops short
    /// of the stream's end, or that stopped writing after an earlier run, is then found out.
    void Unhear() const {
        last->syncSignal = -1;
        last->serverPos = {};
        last->currentLifeMax = 0;
    }

    void ExpectHeard() const {
        if (last->syncSignal != Time::Now() || last->serverPos != lastPoint || last->currentLifeMax != lastLifeMax)
            throw StateError("The last entity did not hear");
    }

    static constexpr uint32_t kLast = kPackets * kRecordsPerPacket - 1;

    /// Its agent, which the traffic then takes over, has the real handlers.
    const WorldStage& world = StandaloneWorld();
    Traffic traffic{false};
    NPC_NORMAL_SYNC message;
    Bytes payload;
    Ref<Npc> last;
    Vector3 lastPoint;
    int64_t lastLifeMax = 0;
};

const Figure kRoad("net.road", 1.5, [] {
    Road road;
    road.Take();
    return TimeRatio([&] { road.Take(); }, [&] { road.TakeAtTheFloor(); });
});

const Figure kAllocations("net.allocations", 0, [] {
    Traffic traffic;
    return Allocations([&] { traffic.Dispatch(); }) / kPackets;
});

}  // namespace
