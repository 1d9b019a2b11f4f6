/*
 * Turns resource names into bundle names and keeps the results, so that a name is built once and
 * then looked up. Effects are chosen by whose they are, equipment by the level that the caller
 * wants. Separately, it counts which meshes show which part in high quality: CanUseBeautifulModel
 * reads the counts, and BeautifulModelCount alone changes them.
 */
#include "world/npc/NpcRelatedAbChoose.h"

#include "actors/AvatarMesh.h"
#include "assets/AssetBundleManager.h"
#include "base/Log.h"
#include "world/npc/Npc.h"
#include "world/npc/NpcManager.h"

namespace {

// Ends in the middle of a folder name on purpose, so that whatever follows "class" up to the next
// slash still matches.
constexpr std::array<std::string_view, 1> effectAbPrefixs{"effects/skills/players/class"};
constexpr size_t kPartCount = Underlying(ePlayerActorEquipPart::Max);
// Holds only while UI is the last show level.
constexpr size_t kShowLevelCount = Underlying(ePlayerActorEquipPartShowLevel::UI) + 1;

struct Choices {
    using Names = Dictionary<std::string, std::string>;

    Names effectAbHighLowMapDic;
    std::array<std::array<Names, kPartCount>, kShowLevelCount> playerEquipmentBundleNames;
    Dictionary<int32_t, uint32_t> _beautifulModelUsedDic;  // a bit for each part, by the mesh's instance id
    // For each part, the number of meshes whose bit is set in the dictionary above; the two must
    // change together.
    std::array<int32_t, kPartCount> _beautifulModelCountDic{};
};

Choices& Made() { return Immortal<Choices>(); }

bool IsInstalled(std::string_view bundle) { return AssetBundleManager::Instance().IsAssetBundleExisted(bundle); }

}  // namespace

bool NpcRelatedAbChoose::UseHighEffectAb(const Ref<Npc>& npc) {
    if (!npc || npc->IsMainPlayer() || npc->IsMePets()) return true;
    return !npc->IsPlayerLike() && npc->kind != NpcKind::Pet && npc->kind != NpcKind::FakePetNpc;
}

bool NpcRelatedAbChoose::UseHighEffectAb(uint32_t npcId) {
    // Id 0 means nobody and gives false, although a null entity gives true. Without this test, a
    // missile that follows no one could count as high on that ground alone.
    return npcId != 0 && UseHighEffectAb(NpcManager::Instance().GetNpc(npcId));
}

std::string NpcRelatedAbChoose::MissileEffectChoose(uint32_t missileLauncherID, uint32_t followNpcID,
                                                    std::string_view effectAbName) {
    // One end is enough: another player's missile that follows the own player keeps its full
    // effect.
    return UseHighEffectAb(missileLauncherID) || UseHighEffectAb(followNpcID) ? std::string(effectAbName)
                                                                              : GetLowEffectAbName(effectAbName);
}

std::string NpcRelatedAbChoose::StateEffectChoose(const Ref<Npc>& npc, std::string_view effectAbName) {
    return UseHighEffectAb(npc) ? std::string(effectAbName) : GetLowEffectAbName(effectAbName);
}

std::string NpcRelatedAbChoose::GetLowEffectAbName(std::string_view effectAbName) {
    if (const std::string* known = Made().effectAbHighLowMapDic.Find(effectAbName)) return *known;
    const std::string high(effectAbName);
    for (const std::string_view prefix : effectAbPrefixs) {
        // Searches from the end of the prefix, so the postfix lands on the class folder:
        // "effects/skills/players/class3/hit" becomes "effects/skills/players/class3_low/hit".
        const size_t slash = high.find('/', prefix.size());
        if (!high.starts_with(prefix) || slash == high.npos) continue;
        const std::string low = std::string(high).insert(slash, LowAbNamePostfix);
        // If the low bundle is not installed, the high name is stored as its own answer, which
        // spares the next call the check.
        return Made().effectAbHighLowMapDic.Add(high, IsInstalled(low) ? low : high);
    }
    return high;
}

std::string NpcRelatedAbChoose::GetPlayerEquipmentBundleName(ePlayerActorEquipPart part, std::string_view prefix,
                                                             std::string_view resName, std::string_view postfix,
                                                             ePlayerActorEquipPartShowLevel showLevel) {
    Choices::Names& names = At(At(Made().playerEquipmentBundleNames, Underlying(showLevel)), Underlying(part));
    // The prefix and postfix are not part of the key, so they must stay the same for a given level
    // and part.
    const std::string* known = names.Find(resName);
    return known ? *known : names.Add(resName, Format("{0}{1}{2}", prefix, resName, postfix));
}

std::string NpcRelatedAbChoose::GetExternalMeshBundleName(ePlayerActorEquipPart part, std::string_view prefix,
                                                          std::string_view resName, bool useLow) {
    if (useLow) {
        std::string low =
            GetPlayerEquipmentBundleName(part, prefix, resName, LowAbNamePostfix, ePlayerActorEquipPartShowLevel::Low);
        // The low name is kept under its own show level; under a shared one it would come back as
        // the high name below.
        if (IsInstalled(low)) return low;
    }
    return GetPlayerEquipmentBundleName(part, prefix, resName, "", ePlayerActorEquipPartShowLevel::High);
}

void NpcRelatedAbChoose::BeautifulModelCount(const Ref<AvatarMesh>& mesh, int32_t part, bool use) {
    int32_t& count = At(Made()._beautifulModelCountDic, part);
    auto& used = Made()._beautifulModelUsedDic;
    const uint32_t bit = 1u << part;
    const uint32_t parts = used.GetOr(mesh->InstanceId());
    // A repeated call changes nothing, which keeps the count exact. Taking part 2 sets bit 4 and
    // adds 1; giving it up finds only bit 4 left, subtracts 1 and removes the entry.
    if (use == ((parts & bit) != 0)) return;
    count += use ? 1 : -1;
    if (parts == bit)
        used.Remove(mesh->InstanceId());
    else
        used.Set(mesh->InstanceId(), parts ^ bit);
}

bool NpcRelatedAbChoose::CanUseBeautifulModel(const Ref<Npc>& npc, int32_t part) {
    // The tenth mesh still gets in, since 9 < 10, and the next is refused. The own player skips
    // the limit but is counted, so a count can pass 10.
    return npc->IsMainPlayer() || At(Made()._beautifulModelCountDic, part) < BeautifulModelMaxUseCount;
}

void NpcRelatedAbChoose::CheckBeautifulCount() {
    for (size_t part = 0; part < kPartCount; ++part)
        if (const int32_t count = Made()._beautifulModelCountDic[part])
            Log::Error("beautiful model at part:{0} use count:{1}", part, count);
}
