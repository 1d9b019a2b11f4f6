#include "activities/pets/PetsSetting.h"

#include "data/TableMgr.h"

void PetsSetting::StartLoad() {
    const TableRegistrar tables{TableMgr::Instance(), /*background=*/true};
    tables.Add<&PetsSetting::LoadAptitudeDefine>({"AptitudeDefine"});
    tables.Add<&PetsSetting::LoadFightPetDefine>({"FightPetDefine"});
    tables.Add<&PetsSetting::LoadRaceName>({"FightPetRace"});
    tables.Add<&PetsSetting::LoadFightPetSetting>({"FightPetSetting"});
    tables.Add<&PetsSetting::LoadPetItemCount>({"PetItemCount"});
    tables.Add<&PetsSetting::LoadPetItemCountInfo>({"PetItemCountInfo"});
    tables.Add<&PetsSetting::LoadLevelInfo>({"PetLevelInfo"});
    tables.Add<&PetsSetting::LoadSkillIDByGroupID>({"PetSkillGroup"});
    tables.Add<&PetsSetting::LoadSkill>({"PetSkillSet"});
    tables.Add<&PetsSetting::LoadPotencyDefine>({"PotencyDefine"});
    tables.Add<&PetsSetting::LoadPetDelete>({"PetDelete"});
    tables.Add<&PetsSetting::LoadPetGiveMaster>({"Petgivemaster"});
    tables.Add<&PetsSetting::LoadPetSkillDesc>({"PetSkillDesc"});
}
