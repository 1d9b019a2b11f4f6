#pragma once

#include "base/Log.h"
#include "base/Marks.h"
#include "core/Singleton.h"
#include "core/values/ItemDefine.h"
#include "data/TableHandler.h"

/// The pet tables.
class PetsSetting final : public Singleton<PetsSetting> {
public:
    /// The base data of a pet kind.
    struct REFLECTED PetsData final : Object {
        std::string petName;
        PropQuality qlt = PropQuality::Normal;
        std::string iconName;
    };

    /// None for a kind that the table lacks.
    static Ref<PetsData> GetDicPetBaseDataById(uint32_t /*id*/) {
        Unbuilt("PetsSetting::GetDicPetBaseDataById");
        return nullptr;
    }
    void LoadAptitudeDefine(std::string_view, ByteView) { Unbuilt("PetsSetting::LoadAptitudeDefine"); }
    void LoadFightPetDefine(std::string_view, ByteView) { Unbuilt("PetsSetting::LoadFightPetDefine"); }
    void LoadRaceName(std::string_view, ByteView) { Unbuilt("PetsSetting::LoadRaceName"); }
    void LoadFightPetSetting(std::string_view, ByteView) { Unbuilt("PetsSetting::LoadFightPetSetting"); }
    void LoadPetItemCount(std::string_view, ByteView) { Unbuilt("PetsSetting::LoadPetItemCount"); }
    void LoadPetItemCountInfo(std::string_view, ByteView) { Unbuilt("PetsSetting::LoadPetItemCountInfo"); }
    void LoadLevelInfo(std::string_view, ByteView) { Unbuilt("PetsSetting::LoadLevelInfo"); }
    void LoadSkillIDByGroupID(std::string_view, ByteView) { Unbuilt("PetsSetting::LoadSkillIDByGroupID"); }
    void LoadSkill(std::string_view, ByteView) { Unbuilt("PetsSetting::LoadSkill"); }
    void LoadPotencyDefine(std::string_view, ByteView) { Unbuilt("PetsSetting::LoadPotencyDefine"); }
    void LoadPetDelete(std::string_view, ByteView) { Unbuilt("PetsSetting::LoadPetDelete"); }
    void LoadPetGiveMaster(std::string_view, ByteView) { Unbuilt("PetsSetting::LoadPetGiveMaster"); }
    void LoadPetSkillDesc(std::string_view, ByteView) { Unbuilt("PetsSetting::LoadPetSkillDesc"); }
    /// Registers the pet tables.
    void StartLoad();
};
