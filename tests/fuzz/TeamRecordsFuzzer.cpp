// The input is records: a byte that picks the team record or the answer about another player, the length of the body
// as one byte, and the body, whose first byte is the team's sub-id. The own player stands in the village.

#include "fuzz/Fuzzer.h"
#include "fuzz/Records.h"
#include "social/team/TeamMgr.h"
#include "support/game/WorldStage.h"

namespace {

constexpr int32_t kMostRecords = 64;
constexpr S2CProto kRecords[] = {S2CProto::s2c_team, S2CProto::s2c_queryinteractioninfo};

void Feed(ByteView input) {
    const WorldStage& world = StandaloneWorld();
    TeamMgr::Instance().ClearData();
    world.AddOwnPlayer();
    ForEachRecord(input, kMostRecords, [&](uint8_t kind, ByteView body) {
        ReceiveRecord(world, kRecords[kind % std::size(kRecords)], body);
        RunStandaloneFrame();
    });
}

const Fuzzer kFuzzer("TeamRecords", Feed);

}  // namespace
