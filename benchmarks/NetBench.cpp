#include "Figure.h"
#include "net/DovGameServerProtocolHandler.h"
#include "net/socket/NetClient.h"
#include "proto/kprotocol.pb.h"
#include "sandbox/SampleScrambler.h"
#include "sandbox/Session.h"
#include "support/game/FedAgent.h"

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
    mini.set_mapx(5000 + entity * 7);
    mini.set_mapy(9000 + entity * 13);
    mini.set_dir(entity % 64);
    sync.set_current_max_life(20000 + entity);
    sync.set_current_run_speed(40);
    sync.set_current_life_percent(1000000 - entity * 900);
    sync.set_current_mana_percent(10000);
    return sync;
}

/// Entity syncs as a game server streams them, and the agent that takes them as far as their pooled messages.
struct Traffic {
    Traffic() {
        agent->GameServerProtocolHandler->RemoveHandler(S2CProto::s2c_syncnpcmin2);
        agent->GameServerProtocolHandler->AddHandler(S2CProto::s2c_syncnpcmin2, [this](ByteView body) {
            benchmark::DoNotOptimize(lastId = ProtoFactory::Read<NPC_NORMAL_SYNC>(body)->sync_mini().id());
        });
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

    Ref<DovNetAgent> agent = FedAgent(DovNetAgent::ConnectionState::GameServer, sandbox::SampleScrambler());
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

const Figure kAllocations("net.allocations", 0, [] {
    Traffic traffic;
    return Allocations([&] { traffic.Dispatch(); }) / kPackets;
});

}  // namespace
