#pragma once

#include <cstdint>

#include "base/Marks.h"
#include "base/Object.h"
#include "base/reflect/Any.h"

class LuaTable;
struct PetItem;

/// The result codes of the pet replies; 0 is success. Each name is also the string-table key of its tip.
enum class PetErrorType : int32_t {
    Error_Ok,
    Error_InternalError,
    Error_UnknownPetTemplateID,
    Error_NoMoreMemory,
    Error_SlotError,
    Error_LevelLimit,
    Error_PetDead,
    Error_Summoned,
    Error_NotSummon,
    Error_NotInBattleQueue,
    Error_InvalidPetID,
    Error_PetLifeEnd,
    Error_NoEnoughItem,
    Error_NotSetPotency,
    Error_IsGodPet,
    Error_NoSophistication,
    Error_NoMoreSkillLock,
    Error_AlreadyLocked,
    Error_NoSkill,
    Error_NotLocked,
    Error_AlreadyHasSkill,
    Error_InvalidSkillID,
    Error_InvalidItem,
    Error_ParamError,
    Error_MaxAptitude,
    Error_RaceError,
    Error_PetLevelLarger,
    Error_PetMaxLevel,
    Error_PetMaxLife,
    Error_NoUnlockedSkills,
    Error_ItemLimit,
    Error_NoEnoughBagSpace,
};

/// The pet requests of the windows, and the receivers of the server's answers, which the scripts hand over as script
/// tables. The answers are kept in the own player's pet records, and each change goes out on the event bus. Where a
/// receiver takes an `Any`, the script may pass a number or its text.
class REFLECTED PetsProxy final {
public:
    static void GetBattleQueue();
    static void GetPet(int32_t petID);
    static void s2cSetAutoSummon();

    static void s2cGetPet(const Ref<LuaTable>& pet);
    static void s2cGetOtherAllInfo(const Ref<LuaTable>& info);
    static void s2cGetBattleQueue(const Ref<LuaTable>& queue, const Any& autoSummon);
    static void s2cPutPetInBattleQueue(int32_t result, int32_t index, int32_t petID);
    static void s2cRemovePetFromBattleQueue(int32_t result, int32_t index);
    static void s2cIsAutoSummon(const Any& autoSummon);
    static void s2cChangeAIMode(int32_t aiMode);
    static void s2cGetAIMode(int32_t aiMode);
    static void s2cSummon(const Any& petID, const Any& result);
    static void s2cRecall(const Any& petID, const Any& result);
    static void s2cAddExperience(int32_t petID, int32_t experience, int32_t levelUp);
    static void s2cSophistication(int32_t petID, const Ref<LuaTable>& info, const Any& result);
    static void s2cUseItem(const Any& petID, const Ref<LuaTable>& petInfo, const Any& result);
    static void s2cDead(const Any& petID);
    static void ChatPetTipsDataResponse(int32_t result, const Ref<LuaTable>& pet);
    static void ShowLotteryPets(const Ref<LuaTable>& pets, int32_t type);
    static void SetPetLifeChange(int32_t petID, int32_t curLife);

    /// A pet from a reply's table, with its template and entity model; it gives nobody attributes. None for none.
    static Ref<PetItem> buildPet(const Ref<LuaTable>& table);
    /// Shows the tip of a result code.
    static void ShowResult(int32_t result);
};
