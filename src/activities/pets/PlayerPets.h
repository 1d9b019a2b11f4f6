#pragma once

#include "base/Dictionary.h"
#include "base/List.h"
#include "world/player/IPlayerDataProcess.h"

struct PetItem;

/// The own player's pets by pet id, the battle queue, the summoning and AI settings, and the pets of another player
/// being viewed. The server's pet records and the pet feature's replies fill it.
class PlayerPets final : public IPlayerDataProcess {
public:
    static constexpr int32_t MaxAptitudeNum = 6;
    static constexpr int32_t MaxPotencyNum = 4;
    /// A battle-queue slot without a pet.
    static constexpr int32_t kEmptySlot = -1;

    bool autoSummon = false;
    /// As the server sent it; the scripts know what it means.
    int32_t aiMode = 0;

    void ProtocolProcess(ByteView body) override;
    /// Keeps the two settings.
    void Clear() override;

    void ClearBattleQueue() { _BattleQueue.Clear(); }
    /// Appends a slot; a pet id that the queue already holds becomes an empty slot.
    const List<int32_t>& SetBattleQueue(int32_t index);
    const Dictionary<int32_t, Ref<PetItem>>& SetDicAllPetData(const Ref<PetItem>& item);
    /// Also empties the pet's battle-queue slot, and withdraws what it gave its master.
    void DelPetData(int32_t nId);
    const Dictionary<int32_t, Ref<PetItem>>& SetOtherPlayerPetData(const Ref<PetItem>& item);
    void ClearOtherPlayerPetData() { _DicOtherPlayerPets.Clear(); }
    const Dictionary<int32_t, Ref<PetItem>>& GetOtherPlayerPetData() const { return _DicOtherPlayerPets; }
    const Dictionary<int32_t, Ref<PetItem>>& GetDicAllPetData() const { return _DicAllPetData; }
    Ref<PetItem> GetPetItemData(int32_t petId) const { return _DicAllPetData.GetOr(petId); }
    bool HasNameGroup(int32_t nId) const;
    Ref<PetItem> GetPetByNameGroup(int32_t nGroup) const;
    int32_t PetsCount() const { return _DicAllPetData.Count(); }
    const List<int32_t>& GetListBattleQueue() const { return _BattleQueue; }
    /// Those in the battle queue first, then the others, each by handbook order.
    List<Ref<PetItem>> GetAllSortPetData() const;
    int32_t GetBattleQueueBattlePoint() const;
    /// What all pets add to their master's battle point.
    int32_t GetMasterBattlePoint() const;
    /// The first pet of the battle queue that is summoned.
    Ref<PetItem> GetSummonedPet() const;

private:
    void ProtocolS2CBase(ByteView body);
    void ProtocolS2CPetItem(ByteView body);
    void ProtocolS2CDel(ByteView body);

    Dictionary<int32_t, Ref<PetItem>> _DicOtherPlayerPets;
    List<int32_t> _BattleQueue;
    Dictionary<int32_t, Ref<PetItem>> _DicAllPetData;
};
