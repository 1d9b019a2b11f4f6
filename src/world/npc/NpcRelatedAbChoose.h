#pragma once

#include <string>
#include <string_view>

#include "actors/ActorDefine.h"

class AvatarMesh;
class Npc;

/// Chooses between the high- and low-quality bundles of equipment and effects, and limits how many entities show a
/// part in high quality at once.
class REFLECTED NpcRelatedAbChoose {
public:
    static constexpr std::string_view LowAbNamePostfix = "_low";
    static constexpr int32_t BeautifulModelMaxUseCount = 10;

    /// Only other players and their pets get the cheap effects.
    static bool UseHighEffectAb(const Ref<Npc>& npc);
    static bool UseHighEffectAb(uint32_t npcId);
    static std::string MissileEffectChoose(uint32_t missileLauncherID, uint32_t followNpcID,
                                           std::string_view effectAbName);
    static std::string StateEffectChoose(const Ref<Npc>& npc, std::string_view effectAbName);
    /// The name itself when no low variant is installed.
    static std::string GetLowEffectAbName(std::string_view effectAbName);

    /// The first name that was built for a level, a part and a resource is kept.
    static std::string GetPlayerEquipmentBundleName(ePlayerActorEquipPart part, std::string_view prefix,
                                                    std::string_view resName, std::string_view postfix,
                                                    ePlayerActorEquipPartShowLevel showLevel);
    static std::string GetExternalMeshBundleName(ePlayerActorEquipPart part, std::string_view prefix,
                                                 std::string_view resName, bool useLow);

    /// Counts a mesh's part as shown in high quality, or no longer; each at most once.
    static void BeautifulModelCount(const Ref<AvatarMesh>& mesh, int32_t part, bool use);
    /// Always for the own player, who uses up places like any other.
    static bool CanUseBeautifulModel(const Ref<Npc>& npc, int32_t part);
    /// Logs the places still in use, as errors.
    static void CheckBeautifulCount();
};
