// The input is records: a byte that picks a door (the pet records of record 230, a view of another player's pet, an
// adventure page of record 175), the length of the body as one byte, and the body. The own player is in the world,
// so that what a pet gives its master has somewhere to go.

#include "activities/pets/PetItem.h"
#include "activities/pets/PlayerPets.h"
#include "base/Log.h"
#include "fuzz/Fuzzer.h"
#include "fuzz/Records.h"
#include "net/ProtoFactory.h"
#include "proto/PlayerEnums.h"
#include "support/game/WorldStage.h"
#include "world/player/Player.h"

namespace {

constexpr int32_t kMostRecords = 64;
enum Door : uint8_t { PetRecord, PetView, AdventurePage, kDoors };

void Enter(const WorldStage& world, uint8_t door, ByteView body) {
    if (door == PetView)
        return static_cast<void>(PetItem::CreatItem(*ProtoFactory::Read<Kprotocol::KViewPetInfo>(body)));
    DovVariableLengthProtocol record(door == PetRecord ? S2CProto::s2c_synplayer_extend : S2CProto::s2c_adventure);
    if (door == PetRecord) record.Data.push_back(Underlying(KE_PLAYER_PROTOCOL::emPLAYER_S2C_PET));
    record.Data.insert(record.Data.end(), body.begin(), body.end());
    world.Receive(record.ToBytes());
}

void Feed(ByteView input) {
    const WorldStage& world = StandaloneWorld();
    if (!Player::me()->npc) world.AddOwnPlayer();
    Player::me()->mPets->Clear();
    ForEachRecord(input, kMostRecords,
                  [&](uint8_t door, ByteView body) { Guarded("Record", [&] { Enter(world, door % kDoors, body); }); });
    // The records' pets are read as the windows read them.
    for (const Ref<PetItem>& pet : Player::me()->mPets->GetAllSortPetData())
        Guarded("Figures", [&] { (void)(pet->GetLifeMax() + pet->GetSandmagicResist() + pet->GetLeftPotency()); });
}

const Fuzzer kFuzzer("PetRecords", Feed);

}  // namespace
