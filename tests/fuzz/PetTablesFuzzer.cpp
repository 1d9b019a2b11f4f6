#include "activities/pets/PetItem.h"
#include "activities/pets/PetsProxy.h"
#include "base/Log.h"
#include "fuzz/Fuzzer.h"
#include "fuzz/ScriptTable.h"
#include "support/game/WorldStage.h"
#include "world/npc/NpcManager.h"
#include "world/player/PlayerManager.h"

namespace {

/// The input is a script value as the server's calls carry it, handed to each pet reply that reads a table: as one
/// pet, as another player's pets, as a battle queue, as a refined or fed pet, as a chat's pet and as a lottery.
void Feed(ByteView input) {
    const FuzzedScriptTable fuzzed(input);
    const Ref<LuaTable>& table = fuzzed.table;
    if (!table) return;
    // Each input starts from a fresh own player: pets give their master attributes that outlast the pets.
    const WorldStage& world = StandaloneWorld();
    NpcManager::Instance().OnLogout();
    PlayerManager::Instance().OnLogout();
    world.AddOwnPlayer();
    const auto attempt = [](const char* reply, auto call) { Guarded(reply, call); };
    attempt("s2cGetPet", [&] { PetsProxy::s2cGetPet(table); });
    attempt("s2cGetOtherAllInfo", [&] { PetsProxy::s2cGetOtherAllInfo(table); });
    attempt("s2cGetBattleQueue", [&] { PetsProxy::s2cGetBattleQueue(table, Any(1)); });
    attempt("s2cSophistication", [&] { PetsProxy::s2cSophistication(1, table, Any(0)); });
    attempt("s2cUseItem", [&] { PetsProxy::s2cUseItem(Any(1), table, Any(0)); });
    attempt("ChatPetTipsDataResponse", [&] { PetsProxy::ChatPetTipsDataResponse(1, table); });
    attempt("ShowLotteryPets", [&] { PetsProxy::ShowLotteryPets(table, 1); });
    attempt("Tips", [] { (void)(PetsSetting::CanShowMainPetTip() || PetsSetting::CanShowPetAdvanceTip()); });
}

const Fuzzer kFuzzer("PetTables", Feed);

}  // namespace
