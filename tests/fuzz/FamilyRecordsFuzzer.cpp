// The input is records: a byte that picks the family record or the family warehouse's, the length of the body as one
// byte, and the body (a sub-id and a message). Between records the family and the warehouse must stay readable.

#include "fuzz/Fuzzer.h"
#include "fuzz/Records.h"
#include "items/Item.h"
#include "social/family/FamilyManager.h"
#include "social/family/warehouse/FamilyWareHouseMgr.h"
#include "support/game/WorldStage.h"

namespace {

constexpr int32_t kMostRecords = 64;
constexpr S2CProto kRecords[] = {S2CProto::s2c_family, S2CProto::s2c_family_warehouse};

void ReadEverything() {
    const FamilyManager& families = FamilyManager::Instance();
    (void)FamilyManager::HaveFamily();
    for (const int32_t id : families.SelfFamily->GetMemberIdLst()) (void)families.SelfFamily->GetMember(id)->Name;
    for (const Ref<Item>& piece : FamilyWareHouseMgr::Instance().FamilyWareHouseItems) (void)piece->info->nLevel;
}

void Feed(ByteView input) {
    const WorldStage& world = StandaloneWorld();
    FamilyManager::Instance().Reset();
    ForEachRecord(input, kMostRecords, [&](uint8_t kind, ByteView body) {
        ReceiveRecord(world, kRecords[kind % std::size(kRecords)], body);
        ReadEverything();
    });
}

const Fuzzer kFuzzer("FamilyRecords", Feed);

}  // namespace
