/*
 * Settles how much of an entity is drawn and how finely. UnOptimize moves the shown meshes to a
 * wanted set of bits, and Optimize drops them all; both keep meshOptimize, which the quality steps
 * read to see whether anything is shown. Those steps then turn the player's settings into shadow,
 * skin and material levels.
 */
#include "actors/AvatarMesh.h"
#include "actors/GameActor.h"
#include "core/settings/PlayerSettings.h"
#include "world/npc/Npc.h"
#include "world/npc/NpcFeature.h"
#include "world/npc/NpcMeshSlots.h"
#include "world/npc/NpcRelatedAbChoose.h"
#include "world/npc/NpcTemplate.h"

namespace {

constexpr int32_t kBandWidth = 5;
constexpr int32_t kFarthestBand = 30;
constexpr int32_t kMainMeshBit = MeshBit(Actor::eMeshType::MainMesh);

}  // namespace

void Npc::SetOptimizePriority(int32_t priority) {
    const bool comesFirst = IsMainPlayer() || (templateData && templateData->IsImportantNPC);
    // Rounds up to the band's edge: 7 gives 7 / 5 + 1 = 2, so band 10, and a rank of 1000 if shown
    // or 1001 if not. Everything from 25 up shares band 30. The lowest band is 5, so 0 stays free
    // for those that come first.
    const int32_t band = (Clamp(priority, 0, kFarthestBand - 1) / kBandWidth + 1) * kBandWidth;
    // Within a band, those that are shown already stay ahead.
    optimizePrority = comesFirst ? 0 : band * 100 + (meshOptimize == 0);
}

bool Npc::Optimize() {
    optimizeFlag = 0;
    if (std::exchange(meshOptimize, 0) == 0) return false;
    actor->ReleaseAll(false);
    return true;
}

bool Npc::UnOptimize(int32_t meshOptVal) {
    optimizeFlag = 1;
    const int32_t changed = meshOptimize ^ meshOptVal;
    if (changed == 0) return false;

    if (changed & kMainMeshBit) {
        // Losing the main mesh drops every other one too, whatever else meshOptVal asks for;
        // Optimize also sets optimizeFlag back to 0.
        if (!(meshOptVal & kMainMeshBit)) return Optimize();
        if (IsPlayerLike()) npcFeature->ResetBaseFeature();
        if (IsPlayerLike() && changeTypeBackup) changeNpcNeedInit = true;
        LoadModel();
    }
    for (const auto& [part, mesh] : kExtraMeshSlots) {
        if (!IsPlayerLike() || !(changed & MeshBit(mesh))) continue;
        if (meshOptVal & MeshBit(mesh))
            npcFeature->ResetBasePartResource(part);
        else
            actor->ReleaseMesh(mesh);
    }
    meshOptimize = meshOptVal;
    return true;
}

void Npc::ProcessQuality() {
    // Must precede the early return, since an entity that shows nothing still has to fall to the
    // low shadow level.
    ProcessShadow();
    if (meshOptimize == 0) return;
    ProcessSkinQuality();
    ProcessMaterialQuality();
}

void Npc::ProcessShadow() {
    using enum Actor::eShadowLevel;
    const int32_t setting = PlayerSettings::Instance().hideShadow;
    if (meshOptimize == 0 || doing == NPC_DOING::do_flyanim || !MainMesh()) return SetShadowLevel(Underlying(Low));
    SetShadowLevel(IsMainPlayer() ? Underlying(setting == 0 ? Middle : High) : setting);
}

void Npc::ProcessSkinQuality() {
    const int32_t setting = PlayerSettings::Instance().hideShadow;
    if (IsMainPlayer()) {
        SetSkinQuality(SkinQuality::FourBones);
        SetUpdateWhenOffScreen(true);
    } else {
        SetSkinQuality(setting == 0   ? SkinQuality::TwoBones
                       : setting == 1 ? SkinQuality::Auto
                                      : SkinQuality::FourBones);
    }
}

void Npc::ProcessMaterialQuality() {
    const int32_t tier = PlayerSettings::Instance().cullingMaskLayer;
    // The exchange stores the new tier and yields the old one, so the feature is reset once per
    // change and not on each call. For the own player the first test ends it, and cullingMaskLayer
    // is left alone.
    if (!IsMainPlayer() && std::exchange(cullingMaskLayer, tier) != tier) npcFeature->ResetBaseFeature();
}

void Npc::SetShadowLevel(int32_t level) {
    // Leaves before the level is noted; otherwise the first call after IsInit could be taken for a
    // repeat and skipped.
    if (!IsInit) return;
    // A shown plate takes the actor's layer and the template's scale anew each time; the other levels stay as set.
    if (level == shownShadowLevel && level != Underlying(Actor::eShadowLevel::Middle)) return;
    shownShadowLevel = level;
    actor->SetShadowLevel(level);
}

void Npc::SetSkinQuality(SkinQuality quality) {
    if (IsInit) actor->SetSkinQuality(quality);
}

void Npc::SetUpdateWhenOffScreen(bool update) {
    if (IsInit) actor->SetUpdateWhenOffScreen(update);
}

void Npc::GetBundleQuality(int32_t part, int32_t& quality, bool& isBeautifulModel) {
    // Only asks whether there is room. The place is taken later, through BeautifulModelCount.
    isBeautifulModel =
        cullingMaskLayer > ActorDefine::LowAssetBundleQuality && NpcRelatedAbChoose::CanUseBeautifulModel(this, part);
    quality = isBeautifulModel ? cullingMaskLayer : ActorDefine::LowAssetBundleQuality;
}

void Npc::BeautifulModelCount(const Ref<AvatarMesh>& mesh, int32_t part, bool isBeautifulModel) {
    if (isBeautifulModel && mesh) NpcRelatedAbChoose::BeautifulModelCount(mesh, part, true);
}
