#pragma once

#include <cstdint>
#include <string>

#include "activities/pets/PetsSetting.h"

class Npc;

namespace Kprotocol {
class KPET_PROTOCOL_DATA;
class KViewPetInfo;
}  // namespace Kprotocol

/// One pet as the client knows it: the own player's, built from the server's record or a script's reply, or another
/// player's, built from a view. A new description is a new object. Its figures are worked out on an entity model of
/// its own, which never enters the world.
struct REFLECTED PetItem final : Object {
    /// -1 for a viewed pet.
    int32_t nId = 0;
    std::string petName;
    int32_t fightPower = 0;
    /// The template.
    uint32_t petID = 0;
    int32_t exp = 0;
    int32_t maxExp = 0;
    int32_t level = 0;
    int32_t life = 0;
    int32_t growLimit = 0;
    int32_t growUpperLimit = 0;
    int32_t growLowerLimit = 0;
    /// The series of the pet's entity template.
    int32_t fiveAttr = 0;
    int32_t normalSkill = 0;
    int32_t raceSkill = 0;
    int32_t extraSkillNum = 0;
    int32_t reviveTime = 0;
    int32_t exchangeForbiddenTime = 0;
    List<int32_t> extraSkillsList;
    List<uint16_t> aptitudesList;
    List<uint16_t> aptitudesULList;
    int32_t maxPotency = 0;
    List<uint16_t> potencyList;
    List<uint16_t> finalPotencyList;
    /// Items used so far, by count group.
    Dictionary<int32_t, int32_t> itemLimit;
    bool isDead = false;
    bool summoned = false;
    Ref<Npc> npc;
    /// None when the template has no row.
    Ref<PetsSetting::PetsData> petSetData;

    /// Fails, and changes nothing outside the pet, when the record names no template or its paired lists are short.
    NOT_REFLECTED void InitItemFromSync(const Kprotocol::KPET_PROTOCOL_DATA& info);
    /// A pet of another player, as the market shows it; it gives nobody attributes.
    NOT_REFLECTED static Ref<PetItem> CreatItem(const Kprotocol::KViewPetInfo& viewItem);
    void InitNpc();

    List<MagicAttrib> GetTotalMagic() const { return PetsSetting::GetTotalMagic(petID, level, false); }
    /// On the main player's entity, which remembers what each pet gave: applying replaces what this pet's id gave
    /// before, and removing withdraws exactly that.
    void ApplyGiveMasterMagic() const;
    void RemoveGiveMasterMagic() const { RemoveGiveMasterMagic(nId); }
    static void RemoveGiveMasterMagic(int32_t petId);

    /// The normal, race and extra skills, without those that another of them displaces.
    List<int32_t> GetAllValidSkills() const;
    List<MagicAttrib> GetSkillMagic() const;
    int32_t GetSkillAttribValue(std::string_view name) const;
    int32_t GetApitudeAttribValue(std::string_view name) const;
    int32_t GetPotencyAttribValue(std::string_view name) const;
    int32_t GetHasUsedPotency() const;
    int32_t GetLeftPotency() const { return std::max(maxPotency - GetHasUsedPotency(), 0); }
    int32_t CompareTo(const Ref<PetItem>& other) const;

    // The figures: the entity's part, the template's and the shares of aptitudes and potencies.

    int32_t GetDamage() const;
    int32_t GetBaseDamage() const;
    int32_t GetApitudeDamage() const { return GetApitudeAttribValue(kDamage); }
    int32_t GetPotencyDamage() const { return GetPotencyAttribValue(kDamage); }
    int32_t GetPhysicDamage() const { return GetDamage() + Shares(kAddPhysicsDamage); }
    /// The same attribute as the physical damage's.
    int32_t GetMagicDamage() const { return GetDamage() + Shares(kAddPhysicsDamage); }
    int64_t GetLifeMax() const;
    int64_t GetBaseLifeMax() const;
    int32_t GetApitudeLifeMax() const { return GetApitudeAttribValue(kLifeMax); }
    int32_t GetPotencyLifeMax() const { return GetPotencyAttribValue(kLifeMax); }
    int32_t GetAttackRating() const;
    int32_t GetBaseAttackRating() const;
    int32_t GetApitudeAttackRating() const { return GetApitudeAttribValue(kAttackRating); }
    int32_t GetPotencyAttackRating() const { return GetPotencyAttribValue(kAttackRating); }
    int32_t GetDefend() const;
    int32_t GetBaseDefend() const;
    int32_t GetApitudeDefend() const { return GetApitudeAttribValue(kDefense); }
    int32_t GetPotencyDefend() const { return GetPotencyAttribValue(kDefense); }
    int32_t GetDeadlystrike() const;
    int32_t GetBaseDeadlystrike() const { return 0; }
    int32_t GetApitudeDeadlystrike() const { return GetApitudeAttribValue(kDeadlyStrike); }
    int32_t GetPotencyDeadlystrike() const { return GetPotencyAttribValue(kDeadlyStrike); }
    int32_t GetDefendDeadlystrike() const;
    int32_t GetBaseDefendDeadlystrike() const { return 0; }
    int32_t GetApitudeDefendDeadlystrike() const { return 0; }
    int32_t GetPotencyDefendDeadlystrike() const { return 0; }
    int32_t GetGoldResist() const;
    int32_t GetWoodResist() const;
    int32_t GetWaterResist() const;
    int32_t GetFireResist() const;
    int32_t GetEarthResist() const;
    int32_t GetBaseGoldResist() const;
    int32_t GetBaseWoodResist() const;
    int32_t GetBaseWaterResist() const;
    int32_t GetBaseFireResist() const;
    int32_t GetBaseEarthResist() const;
    int32_t GetApitudeResist() const { return GetApitudeAttribValue(kAllResist); }
    int32_t GetPotencyResist() const { return GetPotencyAttribValue(kAllResist); }
    int32_t GetSandmagicResist() const;
    int32_t GetBaseResist() const;
    int32_t GetApitudeMagicDefense() const { return GetApitudeAttribValue(kMagicDefense); }
    int32_t GetPotencyMagicDefense() const { return GetPotencyAttribValue(kMagicDefense); }
    int32_t GetPhysicDefence() const;
    int32_t GetMagicDefence() const;

private:
    static constexpr std::string_view kDamage = "physicsandmagicdamage_v";
    static constexpr std::string_view kAddPhysicsDamage = "addphysicsdamage_v";
    static constexpr std::string_view kLifeMax = "lifemax_v";
    static constexpr std::string_view kAttackRating = "attackratingenhance_v";
    static constexpr std::string_view kDefense = "adddefense_v";
    static constexpr std::string_view kDeadlyStrike = "deadlystrikeenhance_r";
    static constexpr std::string_view kAllResist = "damage_all_resist";
    static constexpr std::string_view kMagicDefense = "physicsandmagicdefense_v";
    static constexpr std::string_view kPhysicsDefense = "physicsdefense_v";
    static constexpr std::string_view kMagicOnlyDefense = "magicdefense_v";

    int32_t Shares(std::string_view name) const { return GetApitudeAttribValue(name) + GetPotencyAttribValue(name); }
};
