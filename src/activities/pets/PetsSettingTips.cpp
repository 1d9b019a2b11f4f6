/*
 * Decides when the red tips of the pet windows light up and which templates the handbook lists. It
 * joins the loaded pet tables with the own player's pets, battle queue, level, bag and task
 * values. The checks for a single pet answer false as soon as one condition fails. The checks for
 * a whole window run them over the owned pets and stop at the first that answers true.
 */
#include <algorithm>

#include "activities/pets/PetItem.h"
#include "activities/pets/PetsSetting.h"
#include "activities/pets/PlayerPets.h"
#include "items/Item.h"
#include "items/ItemManager.h"
#include "lua/LuaScriptMgr.h"
#include "world/player/Player.h"

namespace {

constexpr int32_t kAptitudeItems = 0;
constexpr int32_t kAptitudeLimitItems = 1;
constexpr int32_t kExperienceItems = 2;
/// A pet may not outgrow its master by this many levels.
constexpr int32_t kLevelsAboveMaster = 5;
/// Where the refinements done on each kind of refinement item are counted.
constexpr int32_t kRefinementGroup = 4635;

const PlayerPets& Pets() { return *Player::me()->mPets; }

bool IsQueued(int32_t petId) { return Pets().GetListBattleQueue().Contains(petId); }

/// The pet, when the player has it and its template is known.
Ref<PetItem> KnownPet(int32_t petId) {
    // Callers read petSetData without a further test, so a pet whose template is missing is
    // treated like one that the player lacks.
    const Ref<PetItem> pet = Pets().GetPetItemData(petId);
    return pet && pet->petSetData ? pet : nullptr;
}

int32_t InBag(const ItemIndex& item) { return ItemManager::Instance().GetItemNumInBag(item); }

int32_t UsedOn(const PetItem& pet, int32_t group) { return pet.itemLimit.GetOr(group); }

// The caller must pass a count that neither list falls short of, since the indexes are not tested
// here. A count of 0 answers false. Values 300 and 500 against limits 400 and 500 answer true at
// index 0.
bool AnyBelow(const List<uint16_t>& values, const auto& limitOf, int32_t count) {
    for (int32_t index = 0; index < count; ++index)
        if (values[index] < limitOf(index)) return true;
    return false;
}

}  // namespace

bool PetsSetting::showAddApitudePoint(bool show, int32_t petId) {
    if (!IsQueued(petId)) return false;
    const List<Ref<PetItemInfo>> items = GetPetItemInfoListByType(show ? kAptitudeItems : kAptitudeLimitItems);
    if (items.IsEmpty()) return false;
    // Only the first item of the type counts: both the bag and the count group are tested for it
    // alone.
    const PetItemInfo& item = *items.First();
    if (InBag(item.mItemIndex) < 1) return false;
    const Ref<PetItem> pet = KnownPet(petId);
    if (!pet) return false;
    if (show) {
        if (pet->level < LuaScriptMgr::GetLuaMemberInPath<int32_t>("Pet.AptitudeLimitLv")) return false;
        // The pet's aptitudes and their limits are separate lists, so the shorter one bounds the
        // walk. With six aptitudes and four limits, only the first four are compared.
        const int32_t count = std::min(pet->aptitudesList.Count(), pet->aptitudesULList.Count());
        return AnyBelow(
            pet->aptitudesList, [&](int32_t index) { return pet->aptitudesULList[index]; }, count);
    }
    // With a limit of 10, ten uses leave nothing and end the check, while nine still allow the
    // tip.
    const int32_t used = UsedOn(*pet, item.CountGroup);
    const int32_t limit = GetPetItemCountByGroupId(item.CountGroup)->maxCount;
    // For these items a limit below 1 means none.
    if (limit >= 1 && limit - used <= 0) return false;
    // The template's limits are a fixed array, so the count is capped at its size even if the pet
    // carries a longer list.
    const int32_t count = std::min(kAptitudeCount, pet->aptitudesULList.Count());
    return AnyBelow(
        pet->aptitudesULList, [&](int32_t index) { return pet->petSetData->aptitudeLimit[index].maxLimit; }, count);
}

bool PetsSetting::canShowAddTip(int32_t selctPet) {
    if (!IsQueued(selctPet)) return false;
    const Ref<PetItem> pet = KnownPet(selctPet);
    // With a master of level 50, a pet of level 54 may still show the tip and one of level 55 may
    // not.
    if (!pet || pet->level >= Player::me()->GetLevel() + kLevelsAboveMaster) return false;
    // Each kind of item is weighed by itself: two kinds that only together give enough experience
    // show no tip.
    for (const Ref<PetItemInfo>& item : GetPetItemInfoListByType(kExperienceItems, pet->petSetData->raceId)) {
        const int32_t count = InBag(item->mItemIndex);
        if (count == 0 || GetPetNextLevel(pet->level) < 0) continue;
        // The row of the next level tells the experience needed. If it says 1000 and the pet has
        // 400, then 600 are missing, and three items worth 200 each are just enough.
        const int64_t need = GetPetNeedExpByLevel(pet->level + 1) - pet->exp;
        // In 64 bits: a full bag of strong items would overflow a 32-bit product.
        if (static_cast<int64_t>(count) * item->nValue < need) continue;
        // A used-up group rules out this item only, and the loop goes on to the next one. A
        // negative limit means no limit.
        const int32_t used = UsedOn(*pet, item->CountGroup);
        const int32_t limit = GetPetItemCountByGroupId(item->CountGroup)->maxCount;
        // For these items a limit of 0 allows none.
        if (limit < 0 || limit - used > 0) return true;
    }
    return false;
}

// Unlike the experience and aptitude tips, this one does not ask for a place in the battle queue.
bool PetsSetting::canShowRefreshTip(int32_t petId) {
    const Ref<PetItem> pet = KnownPet(petId);
    if (!pet || pet->petSetData->IsGodPet) return false;
    const Ref<Item> refinement = Item::CreateItem(pet->petSetData->sophisticationItem);
    // A refinement item that the tables lack shows no tip.
    if (!refinement) return false;
    // The item is created only to read its first extra parameter, which is the key of the count.
    // Templates whose items share that parameter therefore share one count.
    const int32_t count = Player::me()->GetTaskValue(kRefinementGroup, refinement->GetExtParam(0));
    return count >= pet->petSetData->sophisticationCount && pet->level >= pet->petSetData->sophistiNeedLevel;
}

bool PetsSetting::CanShowMainPetTip() {
    // Both checks require a place in the battle queue, so the other pets never light this tip.
    // Aptitude-limit items are not asked about here.
    for (const int32_t petId : Pets().GetDicAllPetData().Keys())
        if (canShowAddTip(petId) || showAddApitudePoint(true, petId)) return true;
    return false;
}

bool PetsSetting::CanShowPetAdvanceTip() {
    for (const int32_t petId : Pets().GetDicAllPetData().Keys())
        if (canShowRefreshTip(petId)) return true;
    return false;
}

List<Ref<PetsSetting::PetsData>> PetsSetting::GetHandBookPetList() {
    PetsSetting& self = Instance();
    // Owned pets are noted by name group, not by template, so having one form of a pet hides all
    // its forms from the list.
    self._tempNameGroupHash.clear();
    for (const Ref<PetItem>& pet : Pets().GetDicAllPetData().Values())
        if (pet->petSetData) self._tempNameGroupHash.insert(pet->petSetData->nNameGroup);
    self._tempPetsList.Clear();
    const int32_t playerLevel = Player::me()->GetLevel();
    for (const Ref<PetsData>& pet : self._dicPetBaseData.Values())
        if (!self._tempNameGroupHash.contains(pet->nNameGroup) && pet->handBookShow && pet->nFightLevel <= playerLevel)
            self._tempPetsList.Add(pet);
    self._tempPetsList.Sort(
        [](const Ref<PetsData>& one, const Ref<PetsData>& other) { return one->nBookRank < other->nBookRank; });
    return self._tempPetsList;
}
