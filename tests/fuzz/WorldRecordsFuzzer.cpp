// The input is one byte whose lowest bit asks for an own player, and then records: an id, the length of the body as
// one byte, and the body. Each record is followed by a logic tick and a frame.

#include "engine/scene/Time.h"
#include "fuzz/Fuzzer.h"
#include "fuzz/Records.h"
#include "support/game/WorldStage.h"
#include "world/npc/NpcManager.h"
#include "world/objects/ObjManager.h"
#include "world/player/PlayerManager.h"

namespace {

constexpr int32_t kMostRecords = 64;

/// With small ids, so that chance soon finds them.
void SetScene(const WorldStage& world, bool withOwnPlayer) {
    NpcManager::Instance().OnLogout();
    PlayerManager::Instance().OnLogout();
    ObjManager::Instance().OnLogout();
    Time::SetScale(1);
    world.Add(1, sandbox::Breed::Boar, WorldStage::kSquare + Vector2(2, 0));
    world.Add(2, sandbox::Breed::Elder, WorldStage::kSquare + Vector2(0, 2));
    world.AddPlayer(3, WorldStage::kSquare);
    if (withOwnPlayer) world.AddOwnPlayer();
}

void Feed(ByteView input) {
    if (input.empty()) return;
    const WorldStage& world = StandaloneWorld();
    SetScene(world, (input.front() & 1) != 0);
    input = input.subspan(1);

    ForEachRecord(input, kMostRecords, [&](uint8_t kind, ByteView body) {
        ReceiveRecord(world, static_cast<S2CProto>(kind), body);
        WorldStage::Tick();
        RunStandaloneFrame();
    });
}

// A frame reaches so much of the client that weighing its rare coverage, as libFuzzer does by default, took twenty
// times as long as the input itself.
const Fuzzer kFuzzer("WorldRecords", Feed, {"-entropic=0"});

}  // namespace
