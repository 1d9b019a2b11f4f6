/*
 * Keeps the own player's pets in step with the server and answers questions about them. An
 * incoming message is sorted by its sub-id into the settings with the battle queue, one pet's
 * data, or a deletion. The queue holds ids only, so queries look each one up among the pets and
 * pass over those that find none. A deletion therefore has to touch both the dictionary and the
 * queue.
 */
#include "activities/pets/PlayerPets.h"

#include "activities/pets/PetItem.h"
#include "base/Log.h"
#include "net/ProtoFactory.h"
#include "proto/PlayerEnums.h"
#include "proto/kprotocol.pb.h"

namespace {

void SortByBook(List<Ref<PetItem>>& pets) {
    pets.Sort([](const Ref<PetItem>& one, const Ref<PetItem>& other) { return one->CompareTo(other) < 0; });
}

}  // namespace

void PlayerPets::ProtocolProcess(ByteView body) {
    using enum KPET_SYNC_TYPE;
    // A sub-id outside these three cases changes nothing.
    switch (TakeSubId<KPET_SYNC_TYPE>(body)) {
        case emPET_SYNC_BASE: return ProtocolS2CBase(body);
        case emPET_SYNC_DATA: return ProtocolS2CPetItem(body);
        case emPET_SYNC_DEL: return ProtocolS2CDel(body);
    }
}

void PlayerPets::ProtocolS2CBase(ByteView body) {
    const auto settings = ProtoFactory::Read<Kprotocol::KPET_PROTOCOL_BASEDATA>(body);
    autoSummon = settings->auto_summon() != 0;
    aiMode = static_cast<int32_t>(settings->ai_mode());
    // The message carries the whole queue, and SetBattleQueue appends. Without clearing, a second
    // message with 7 and 9 would find both already there and leave 7, 9 and two empty slots.
    ClearBattleQueue();
    for (const int32_t slot : settings->ar_battle_queue()) SetBattleQueue(slot);
}

void PlayerPets::ProtocolS2CPetItem(ByteView body) {
    const auto data = ProtoFactory::Read<Kprotocol::KPET_PROTOCOL_DATA>(body);
    const Ref<PetItem> pet = New<PetItem>();
    pet->InitItemFromSync(*data);
    // The new object takes the place of the one stored under the same id, so a reference kept from
    // before still shows the old data.
    SetDicAllPetData(pet);
}

void PlayerPets::ProtocolS2CDel(ByteView body) {
    DelPetData(ProtoFactory::Read<Kprotocol::KPET_PROTOCOL_DEL>(body)->id());
}

void PlayerPets::Clear() {
    _DicAllPetData.Clear();
    _BattleQueue.Clear();
    _DicOtherPlayerPets.Clear();
}

const List<int32_t>& PlayerPets::SetBattleQueue(int32_t index) {
    // Negative values skip the test, because several slots may be empty at once. A repeated id
    // still takes up a slot, so that the later pets keep their positions: 5, 5, 8 becomes 5, -1,
    // 8.
    if (index >= 0 && _BattleQueue.Contains(index)) {
        Log::Error("pet battle queue contain id {0},it's repeat", index);
        _BattleQueue.Add(kEmptySlot);
    } else {
        _BattleQueue.Add(index);
    }
    return _BattleQueue;
}

const Dictionary<int32_t, Ref<PetItem>>& PlayerPets::SetDicAllPetData(const Ref<PetItem>& item) {
    _DicAllPetData.Set(item->nId, item);
    return _DicAllPetData;
}

void PlayerPets::DelPetData(int32_t nId) {
    // What the pet gave is withdrawn only if the pet was stored, so a repeated deletion does not
    // withdraw it again.
    if (_DicAllPetData.Remove(nId)) PetItem::RemoveGiveMasterMagic(nId);
    // The slot is emptied in place rather than removed, which keeps the positions of the others:
    // 5, 8, 3 without 8 becomes 5, -1, 3.
    const int32_t slot = _BattleQueue.IndexOf(nId);
    if (slot >= 0) _BattleQueue[slot] = kEmptySlot;
}

const Dictionary<int32_t, Ref<PetItem>>& PlayerPets::SetOtherPlayerPetData(const Ref<PetItem>& item) {
    _DicOtherPlayerPets.Set(item->nId, item);
    return _DicOtherPlayerPets;
}

bool PlayerPets::HasNameGroup(int32_t nId) const { return static_cast<bool>(GetPetByNameGroup(nId)); }

Ref<PetItem> PlayerPets::GetPetByNameGroup(int32_t nGroup) const {
    // The crafting red dots ask this at each change of the bag, so it walks the pets in place.
    for (const auto& [id, pet] : _DicAllPetData)
        if (pet->petSetData && pet->petSetData->nNameGroup == nGroup) return pet;
    return nullptr;
}

List<Ref<PetItem>> PlayerPets::GetAllSortPetData() const {
    // The working lists are shared by every record; callers get a copy, which the next call leaves alone.
    static List<Ref<PetItem>> _petItemsList;
    static List<Ref<PetItem>> _petItemTempList;
    _petItemsList.Clear();
    _petItemTempList.Clear();
    // The pets are split first and each part is sorted by itself. The queued ones thus come in
    // handbook order too, not in the order of their slots.
    for (const Ref<PetItem>& pet : _DicAllPetData.Values())
        (_BattleQueue.Contains(pet->nId) ? _petItemsList : _petItemTempList).Add(pet);
    SortByBook(_petItemsList);
    SortByBook(_petItemTempList);
    _petItemsList.AddRange(_petItemTempList);
    _petItemTempList.Clear();
    return _petItemsList;
}

int32_t PlayerPets::GetBattleQueueBattlePoint() const {
    int32_t total = 0;
    // Empty slots and ids without a pet find nothing and add nothing.
    for (const int32_t slot : _BattleQueue)
        if (const Ref<PetItem> pet = GetPetItemData(slot)) total += pet->fightPower;
    return total;
}

int32_t PlayerPets::GetMasterBattlePoint() const {
    int32_t total = 0;
    // A pet whose rows are missing gives nothing.
    for (const Ref<PetItem>& pet : _DicAllPetData.Values()) {
        // The template is found by petID; nId is the key of the pet itself.
        const Ref<PetsSetting::PetsData> base = PetsSetting::GetDicPetBaseDataById(pet->petID);
        if (!base) continue;
        const Ref<PetsSetting::GiveMasterInfo> info = PetsSetting::GetMasterInfo(base->nNameGroup, pet->level);
        // The template's own points count only together with a row for the name group at this
        // level. A row of 120 and a template of 30 add 150; without the row the pet adds 0.
        if (info) total += info->nBattlePoint + base->basicMasterInfo->nBattlePoint;
    }
    return total;
}

Ref<PetItem> PlayerPets::GetSummonedPet() const {
    for (const int32_t slot : _BattleQueue)
        if (const Ref<PetItem> pet = GetPetItemData(slot); pet && pet->summoned) return pet;
    return nullptr;
}
