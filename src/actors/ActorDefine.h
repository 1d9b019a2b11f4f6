#pragma once

#include <string_view>

#include "actors/ActorTypes.h"

enum class ePlayerActorEquipPart : int32_t {
    Helm,
    Body,
    Weapon,
    Horse,
    Foot,
    Belt,
    Back,
    Mask,
    Coat,
    Pants,
    Headdress,
    Max
};

enum class ePlayerActorEquipPartShowLevel : int32_t { Low, High, UI };

/// Names the bundles and assets of skeletons and equipment meshes.
class REFLECTED ActorDefine {
public:
    /// The highest quality that still takes the low-quality bundles.
    static constexpr int32_t LowAssetBundleQuality = 20;

    static std::string GetPlayerEquipmentPartName(ePlayerActorEquipPart part);
    static std::string GetPlayerEquipmentBundleNameByQuality(ePlayerActorEquipPart part, std::string_view resName,
                                                             int32_t quality);
    /// Always the high-quality one.
    static std::string GetPlayerEquipmentBundleName(ePlayerActorEquipPart part, std::string_view resName);
    /// For a model in a window.
    static std::string GetPlayerEquipmentBundleNameOnUI(ePlayerActorEquipPart part, std::string_view resName);

    /// Carrying wins over riding. Any sex but 0 is female.
    static ActorDesc CreatePlayerActorDesc(int32_t sex, uint32_t faction, bool isHug = false, bool isHugPeople = false,
                                           bool isRide = false, std::string_view rideActionName = "");
    /// For the stage on which roles are chosen.
    static ActorDesc CreateShowPlayerActorDesc(int32_t sex, uint32_t faction);
    static ActorDesc CreateNpcActorDesc(std::string_view resName);
    static ActorDesc CreatePetActorDesc(std::string_view resName);
};
