// The input is records: a byte that picks the team record or the answer about another player, the length of the body
// as one byte, and the body, whose first byte is the team's sub-id. The own player stands in the village.

#include "base/Log.h"
#include "fuzz/Fuzzer.h"
#include "social/team/TeamMgr.h"
#include "support/game/WorldStage.h"

namespace {

constexpr size_t kHeadLength = 2;
constexpr int32_t kMostRecords = 64;
constexpr S2CProto kRecords[] = {S2CProto::s2c_team, S2CProto::s2c_queryinteractioninfo};

void Feed(ByteView input) {
    const WorldStage& world = StandaloneWorld();
    TeamMgr::Instance().ClearData();
    world.AddOwnPlayer();
    for (int32_t count = 0; count < kMostRecords && input.size() >= kHeadLength; ++count) {
        const ByteView body = input.subspan(kHeadLength, std::min<size_t>(input[1], input.size() - kHeadLength));
        DovVariableLengthProtocol record(kRecords[input[0] % std::size(kRecords)]);
        record.Data.assign(body.begin(), body.end());
        Guarded("Record", [&] { world.Receive(record.ToBytes()); });
        input = input.subspan(kHeadLength + body.size());
        RunStandaloneFrame();
    }
}

const Fuzzer kFuzzer("TeamRecords", Feed);

}  // namespace
