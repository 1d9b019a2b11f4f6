/*
 * Turns equipment parts, qualities and character traits into bundle and asset names. For
 * equipment, a table gives the folder prefixes of a part, and the quality or the use in a window
 * picks one of them. Skeleton descriptions are all put together by one helper, from a folder and a
 * name.
 */
#include "actors/ActorDefine.h"

#include "base/Text.h"
#include "base/reflect/Enums.h"
#include "world/npc/NpcRelatedAbChoose.h"

namespace {

using Part = ePlayerActorEquipPart;
using ShowLevel = ePlayerActorEquipPartShowLevel;

struct Prefixes {
    std::string_view high;
    /// Empty where there is no such variant.
    std::string_view low{};
    // Where it is empty, a window takes the high-quality bundle.
    std::string_view window{};
};

// The views point to literals, so they stay valid after the return.
Prefixes PrefixesOf(Part part) {
    switch (part) {
        case Part::Horse: return {"actorskeleton/mount/", "actorskeleton/mount_low/"};
        case Part::Back: return {"actorskeleton/wings/", "actorskeleton/wings_low/"};
        case Part::Mask: return {"actorskeleton/mask/", "actorskeleton/mask_low/"};
        case Part::Belt: return {"actorskeleton/lingshou/"};
        case Part::Coat:
        case Part::Max: return {"actorskeleton/npc/"};
        case Part::Pants: return {"textures/makeup/"};
        // Helm, Body, Weapon, Foot and Headdress end here, as would a new part without a case of
        // its own.
        default: return {"actormesh/player/", "actormesh/player_low/", "actormesh/player_ui/"};
    }
}

std::string Remembered(Part part, std::string_view prefix, std::string_view resName, ShowLevel level) {
    return NpcRelatedAbChoose::GetPlayerEquipmentBundleName(part, prefix, Text::ToLower(resName), "", level);
}

/// A skeleton's bundle is its name in lower case, in the folder of its kind.
ActorDesc Skeleton(std::string_view kind, std::string_view name) {
    // "male" and "Class3" give the bundle "actorskeleton/male/class3" and the asset "Class3",
    // which keeps its capitals.
    ActorDesc desc;
    desc.skeletonBuddle = Format("actorskeleton/{0}/{1}", kind, Text::ToLower(name));
    desc.skeletonName = name;
    return desc;
}

std::string_view SexWord(int32_t sex) { return sex == 0 ? "male" : "female"; }

}  // namespace

std::string ActorDefine::GetPlayerEquipmentPartName(Part part) { return EnumName(part); }

std::string ActorDefine::GetPlayerEquipmentBundleNameByQuality(Part part, std::string_view resName, int32_t quality) {
    const Prefixes prefixes = PrefixesOf(part);
    // With a single variant the quality plays no part: for Belt, "Fox" gives
    // "actorskeleton/lingshou/fox".
    if (prefixes.low.empty()) return std::string(prefixes.high) + Text::ToLower(resName);
    // A quality of 20 still takes the low bundle, 21 the high one.
    return quality > LowAssetBundleQuality ? Remembered(part, prefixes.high, resName, ShowLevel::High)
                                           : Remembered(part, prefixes.low, resName, ShowLevel::Low);
}

std::string ActorDefine::GetPlayerEquipmentBundleName(Part part, std::string_view resName) {
    // One above the limit is the lowest quality that counts as high.
    return GetPlayerEquipmentBundleNameByQuality(part, resName, LowAssetBundleQuality + 1);
}

std::string ActorDefine::GetPlayerEquipmentBundleNameOnUI(Part part, std::string_view resName) {
    const std::string_view prefix = PrefixesOf(part).window;
    return prefix.empty() ? GetPlayerEquipmentBundleName(part, resName)
                          : Remembered(part, prefix, resName, ShowLevel::UI);
}

ActorDesc ActorDefine::CreatePlayerActorDesc(int32_t sex, uint32_t faction, bool isHug, bool isHugPeople, bool isRide,
                                             std::string_view rideActionName) {
    // Carrying ignores both the faction and the ride action; the skeleton depends only on the sex
    // and on what is carried.
    if (isHug) return Skeleton(SexWord(sex), isHugPeople ? "ClassHugPeople" : "ClassHugObj");
    // Faction 3 with the action "Run" gives "Class3_Run".
    if (isRide) return Skeleton(SexWord(sex), Format("Class{0}_{1}", faction, rideActionName));
    return Skeleton(SexWord(sex), Format("Class{0}", faction));
}

ActorDesc ActorDefine::CreateShowPlayerActorDesc(int32_t sex, uint32_t faction) {
    return Skeleton(SexWord(sex), Format("ClassShow{0}", faction));
}

ActorDesc ActorDefine::CreateNpcActorDesc(std::string_view resName) { return Skeleton("npc", resName); }

ActorDesc ActorDefine::CreatePetActorDesc(std::string_view resName) { return Skeleton("pets", resName); }
