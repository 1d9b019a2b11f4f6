/*
 * Carries pet traffic between the server's scripts and the client. A few methods send requests
 * under one command name; the rest handle what comes back. Handlers turn script tables into new
 * PetItem objects, keep them in the main player's PlayerPets, and then broadcast a message, so
 * listeners find the new state already stored. Where a result code is passed, a failure is usually
 * shown as a screen tip. The main player has to exist before a handler touches the stored pets.
 */
#include "activities/pets/PetsProxy.h"

#include "activities/ActivityEvents.h"
#include "activities/pets/PetItem.h"
#include "activities/pets/PlayerPets.h"
#include "base/Log.h"
#include "base/Numbers.h"
#include "base/reflect/Enums.h"
#include "core/Messenger.h"
#include "data/StringsMgr.h"
#include "lua/LuaScriptMgr.h"
#include "lua/LuaValues.h"
#include "net/RemoteProcedureCall.h"
#include "ui/UIManager.h"
#include "world/player/Player.h"

namespace {

using namespace MessengerKeyDefine;

constexpr std::string_view kCommand = "PetCmd";
constexpr int32_t kSucceeded = 0;
constexpr int32_t kChatPetFound = 1;
/// A queued pet at or below this share of the basic life warns the player.
constexpr float kLowLifeShare = 0.05f;

PlayerPets& Pets() { return *Player::me()->mPets; }

/// A script value that stands for a number, as a number or as its text.
int32_t NumberOf(const Any& value) {
    // Text is parsed; a value of another kind is read as an integer directly.
    if (const std::string* text = value.Find<std::string>()) return Parse<int32_t>(*text);
    return value.As<int32_t>();
}

List<uint16_t> Low16Array(const Ref<LuaTable>& array) {
    List<uint16_t> values;
    // Script arrays count from 1. Entries are read as 64-bit numbers and cut to their low 16 bits,
    // so 70000 becomes 4464.
    for (int32_t index = 1; index <= array->Length(); ++index)
        values.Add(static_cast<uint16_t>(array->Get<int64_t>(index)));
    return values;
}

List<int32_t> IntArray(const Ref<LuaTable>& array) {
    List<int32_t> values;
    for (int32_t index = 1; index <= array->Length(); ++index) values.Add(array->Get<int32_t>(index));
    return values;
}

struct IntMember {
    std::string_view name;
    int32_t PetItem::*field;
};

// Maps keys of the script table to the integer fields they fill, which lets buildPet read them in
// one loop. A plain integer added to the pet's table needs only an entry here; flags, the unsigned
// template id and lists are read separately.
constexpr IntMember kIntMembers[] = {
    {"id", &PetItem::nId},
    {"series", &PetItem::fiveAttr},
    {"fightPower", &PetItem::fightPower},
    {"normalSkill", &PetItem::normalSkill},
    {"raceSkill", &PetItem::raceSkill},
    {"extraSkillNum", &PetItem::extraSkillNum},
    {"level", &PetItem::level},
    {"exp", &PetItem::exp},
    {"maxExp", &PetItem::maxExp},
    {"life", &PetItem::life},
    {"growLimit", &PetItem::growLimit},
    {"growUpperLimit", &PetItem::growUpperLimit},
    {"growLowerLimit", &PetItem::growLowerLimit},
    {"reviveTime", &PetItem::reviveTime},
    {"maxPotency", &PetItem::maxPotency},
    {"exchangeForbiddenTime", &PetItem::exchangeForbiddenTime},
};

/// Withdraws what the pet that stood under `petId` gave its master, and gives what the new one gives.
void ReplaceMasterMagic(int32_t petId, const PetItem& pet) {
    // The withdrawal needs the old id because the new pet may carry another one:
    // ApplyGiveMasterMagic replaces only what is recorded under the new pet's own id, and the old
    // gift would otherwise stay on the master.
    PetItem::RemoveGiveMasterMagic(petId);
    pet.ApplyGiveMasterMagic();
}

}  // namespace

void PetsProxy::GetBattleQueue() { RemoteProcedureCall::CallServerScript(kCommand, "GetBattleQueue"); }
void PetsProxy::GetPet(int32_t petID) { RemoteProcedureCall::CallServerScript(kCommand, "GetPet", petID); }
// Sends a request, unlike the other methods with this prefix, which handle incoming data.
void PetsProxy::s2cSetAutoSummon() { RemoteProcedureCall::CallServerScript(kCommand, "IsAutoSummon"); }

// A missing table gives null. The result is a complete pet with its own entity, but nothing is
// given to the master here; callers that want this use ReplaceMasterMagic. Extra skills are kept
// as listed, zeros included, and their number is taken from the table rather than counted.
Ref<PetItem> PetsProxy::buildPet(const Ref<LuaTable>& table) {
    if (!table) return nullptr;
    const Ref<PetItem> pet = New<PetItem>();
    for (const IntMember& member : kIntMembers) (*pet).*member.field = table->Get<int32_t>(member.name);
    pet->summoned = table->Get<int32_t>("summoned") > 0;
    pet->isDead = table->Get<int32_t>("dead") > 0;
    pet->petID = table->Get<uint32_t>("templateId");
    pet->petName = table->Get<std::string>("name");
    pet->extraSkillsList = IntArray(table->Get<LuaTable>("extraSkills"));
    pet->aptitudesList = Low16Array(table->Get<LuaTable>("aptitudes"));
    pet->aptitudesULList = Low16Array(table->Get<LuaTable>("aptitudesUL"));
    pet->potencyList = Low16Array(table->Get<LuaTable>("potency"));
    pet->finalPotencyList = Low16Array(table->Get<LuaTable>("finalPotency"));
    const Ref<LuaTable> limits = table->Get<LuaTable>("itemLimits");
    // Only pairs of numbers are counts; the scripts may keep other members beside them.
    for (const Any& group : limits->Keys())
        if (const Any count = limits->Get<Any>(group); group.Type().IsInteger() && count.Type().IsInteger())
            pet->itemLimit.Set(group.As<int32_t>(), count.As<int32_t>());
    // InitNpc reads the template row as well as the level, series and skills, so it has to come
    // after all of them.
    pet->petSetData = PetsSetting::GetDicPetBaseDataById(pet->petID);
    pet->InitNpc();
    return pet;
}

// The name of the error's enum value is the key of its text; a key without a text pushes an empty
// tip.
void PetsProxy::ShowResult(int32_t result) {
    const std::string key = EnumName(static_cast<PetErrorType>(result));
    UIManager::PushScreenTip(StringsMgr::GetString(key).value_or(""));
}

void PetsProxy::s2cGetPet(const Ref<LuaTable>& pet) {
    const Ref<PetItem> item = buildPet(pet);
    // What the pet gives its master stays as it was given.
    Pets().SetDicAllPetData(item);
    Messenger<int32_t>::Broadcast(Key_GetOnePetInfo, item->nId);
}

void PetsProxy::s2cGetOtherAllInfo(const Ref<LuaTable>& info) {
    // Cleared first, so that pets of a previously viewed player do not mix with the new ones. The
    // broadcast at the end goes out even if the reply holds no pets.
    Pets().ClearOtherPlayerPetData();
    Log::Info("s2cGetOtherAllInfo");
    if (const Ref<LuaTable> pets = info->Get<LuaTable>("Pets"))
        for (const Any& key : pets->Keys()) {
            if (!key.Type().IsInteger()) continue;
            // Only tables are pets; any other value under a number is passed over.
            const Any value = pets->Get<Any>(key);
            // Script objects arrive as references, and the cast picks out the tables among them.
            const Ref<LuaReference>* object = value.Find<Ref<LuaReference>>();
            if (const Ref<LuaTable> entry = object ? object->As<LuaTable>() : nullptr)
                Pets().SetOtherPlayerPetData(buildPet(entry));
        }
    Messenger<>::Broadcast(Key_GetOhterPlayerPetAllInfo);
}

void PetsProxy::s2cGetBattleQueue(const Ref<LuaTable>& queue, const Any& autoSummon) {
    PlayerPets& pets = Pets();
    // The queue is rebuilt from nothing, in the order of the array.
    pets.ClearBattleQueue();
    for (const int32_t slot : IntArray(queue)) pets.SetBattleQueue(slot);
    pets.autoSummon = NumberOf(autoSummon) > 0;
    Messenger<>::Broadcast(Key_GetPetBattleQueue);
}

// Whatever the result, the local queue is not changed here: the server is asked for the whole
// queue again, and the message is broadcast after a failure too.
void PetsProxy::s2cPutPetInBattleQueue(int32_t result, int32_t /*index*/, int32_t petID) {
    if (result != kSucceeded) ShowResult(result);
    GetBattleQueue();
    Messenger<int32_t>::Broadcast(Key_PutPetInBattleQueue, petID);
}

void PetsProxy::s2cRemovePetFromBattleQueue(int32_t result, int32_t /*index*/) {
    if (result != kSucceeded) ShowResult(result);
    GetBattleQueue();
    Messenger<>::Broadcast(Key_RemovePetFromBattleQueue);
}

void PetsProxy::s2cIsAutoSummon(const Any& autoSummon) {
    Pets().autoSummon = NumberOf(autoSummon) > 0;
    Messenger<>::Broadcast(Key_PetSetAutoSommon);
}

void PetsProxy::s2cChangeAIMode(int32_t aiMode) {
    Pets().aiMode = aiMode;
    Messenger<>::Broadcast(Key_ChangePetAIMode);
}

// Only stores the mode; s2cChangeAIMode also tells the listeners.
void PetsProxy::s2cGetAIMode(int32_t aiMode) { Pets().aiMode = aiMode; }

void PetsProxy::s2cSummon(const Any& petID, const Any& result) {
    const int32_t code = NumberOf(result);
    if (code != kSucceeded) return ShowResult(code);
    const int32_t summoned = NumberOf(petID);
    // Sets the flag on the named pet and clears it on every other, so an id that is not among the
    // stored pets leaves none marked as summoned.
    for (const Ref<PetItem>& pet : Pets().GetDicAllPetData().Values()) pet->summoned = pet->nId == summoned;
    Messenger<>::Broadcast(Key_PetSetSommon);
}

void PetsProxy::s2cRecall(const Any& /*petID*/, const Any& /*result*/) {}

void PetsProxy::s2cAddExperience(int32_t petID, int32_t /*experience*/, int32_t levelUp) {
    // The pet's own record follows from the server.
    Messenger<int32_t, int32_t>::Broadcast(Key_AddPetExperence, petID, levelUp);
}

void PetsProxy::s2cSophistication(int32_t petID, const Ref<LuaTable>& info, const Any& result) {
    const int32_t code = NumberOf(result);
    if (code != kSucceeded) return ShowResult(code);
    // Built first: a reply that cannot be read leaves the old pet and what it gives.
    const Ref<PetItem> pet = buildPet(info);
    // The swap on the master comes before the new pet is stored and announced, so listeners see
    // the master's attributes already up to date.
    ReplaceMasterMagic(petID, *pet);
    Pets().SetDicAllPetData(pet);
    GetBattleQueue();
    Messenger<int32_t>::Broadcast(Key_PetDoRefresh, pet->nId);
}

// Takes the same steps as s2cSophistication, except that the battle queue is not requested again.
// The pet's id may come as text here.
void PetsProxy::s2cUseItem(const Any& petID, const Ref<LuaTable>& petInfo, const Any& result) {
    const int32_t code = NumberOf(result);
    if (code != kSucceeded) return ShowResult(code);
    const Ref<PetItem> pet = buildPet(petInfo);
    ReplaceMasterMagic(NumberOf(petID), *pet);
    Pets().SetDicAllPetData(pet);
    Messenger<int32_t>::Broadcast(Key_PetUseItem, pet->nId);
}

void PetsProxy::s2cDead(const Any& petID) {
    const int32_t id = NumberOf(petID);
    // The stored pet is not marked dead here; a fresh record is requested instead.
    GetPet(id);
    Messenger<int32_t>::Broadcast(Key_PetDead, id);
}

// An answer goes out in every case, but "petItem" is set only if a pet was built. A found result
// that comes without a table also lacks it, so listeners have to check for the member itself.
void PetsProxy::ChatPetTipsDataResponse(int32_t result, const Ref<LuaTable>& pet) {
    const Ref<PetItem> item = result == kChatPetFound ? buildPet(pet) : nullptr;
    const Ref<LuaTable> answer = LuaScriptMgr::GloablLuaEnv()->NewTable();
    answer->Set("result", result);
    if (item) answer->Set("petItem", *item);
    Messenger<Ref<LuaTable>>::Broadcast(Key_ChatPetTips, answer);
}

void PetsProxy::ShowLotteryPets(const Ref<LuaTable>& pets, int32_t type) {
    const List<int32_t> list = IntArray(pets);
    // An empty list is dropped without a broadcast.
    if (list.IsEmpty()) return;
    Messenger<int32_t, List<int32_t>>::Broadcast(Pets_LotteryPetsShow, type, list);
}

void PetsProxy::SetPetLifeChange(int32_t petID, int32_t curLife) {
    PlayerPets& pets = Pets();
    // The new life is stored before the queue is checked, so this change already counts. A pet
    // that is not stored is skipped, but the check still runs.
    if (const Ref<PetItem> pet = pets.GetPetItemData(petID)) pet->life = curLife;
    // With a basic life of 200 the threshold is 10: a queued pet with 10 life warns, one with 11
    // does not.
    const float warning = kLowLifeShare * static_cast<float>(PetsSetting::GetFightPetDefine()->BasicLife);
    bool isLow = false;
    for (const int32_t slot : pets.GetListBattleQueue())
        if (const Ref<PetItem> pet = pets.GetPetItemData(slot); pet && warning >= static_cast<float>(pet->life)) {
            isLow = true;
            break;
        }
    // Sent with false as well, so that listeners can take back an earlier warning.
    Messenger<bool>::Broadcast(Key_CheckPetCurLife, isLow);
}
