/*
 * Builds and swaps the models an entity is seen with: the body, the parts worn on it, and the
 * separate meshes for wings, mask and something carried. ProcessFeature walks the equipment parts
 * and hands each wanted id to a refresh method, which compares it with the id npcFeature records
 * as shown and loads a model when they differ. While a template's model replaces the body, that
 * pass is suspended. Part changes need the main mesh, so a request that comes too early leaves the
 * record alone and is met by a later pass.
 */
#include "actors/AvatarMesh.h"
#include "actors/GameActor.h"
#include "actors/makeup/MakeUpManager.h"
#include "assets/LoadStates.h"
#include "base/Log.h"
#include "engine/scene/Layers.h"
#include "items/tables/ItemSetting.h"
#include "items/wardrobe/PlayerWardrobe.h"
#include "items/wardrobe/WardrobeSetting.h"
#include "world/npc/Npc.h"
#include "world/npc/NpcFeature.h"
#include "world/npc/NpcManager.h"
#include "world/npc/NpcMeshSlots.h"
#include "world/player/Player.h"

using Part = ePlayerActorEquipPart;
using MeshType = Actor::eMeshType;

namespace {

constexpr float kEliteScale = 1.4f;
constexpr int32_t kHighestQuality = ActorDefine::LowAssetBundleQuality + 1;
constexpr int32_t kEyeMakeUp = 6;
constexpr int32_t kAnySex = -1;
/// Make-up textures lie in the folder of this part.
constexpr Part kMakeUpFolder = Part::Pants;

/// How a model stands: unscaled and unbound when the table has no row for it.
struct Fitting {
    Vector3 scale{1};
    std::string bone;

    // growth multiplies the table's scale, so it has no effect on a model without a row. A row of
    // 0.5 on each axis with kEliteScale gives 0.7.
    explicit Fitting(std::string_view resName, float growth = 1) {
        if (const auto row = NpcManager::Instance().npcSetting->GetNpcResTypeInfo(resName)) {
            scale = Vector3(row->scaleX, row->scaleY, row->scaleZ) * growth;
            bone = row->bindBoneName;
        }
    }
};

void CreateMainMesh(Actor& actor, const ActorDesc& desc, const Fitting& fitting) {
    actor.CreateMesh(MeshType::MainMesh, desc.skeletonBuddle, desc.skeletonName, fitting.scale, fitting.bone);
}

}  // namespace

// Empty until IsInit is set, which makes it the test for whether there is a body to dress.
Ref<AvatarMesh> Npc::MainMesh() const { return IsInit ? actor->mainMesh() : nullptr; }

void Npc::CreateOwnMainMesh() {
    actor->CreateMesh(MeshType::MainMesh, actor->desc.skeletonBuddle, actor->desc.skeletonName);
}

// False just when a player-like entity has meshOptimize 0. True does not mean that the parts are
// up to date.
bool Npc::ProcessFeature() {
    if (!IsPlayerLike()) return true;
    if (meshOptimize == 0) return false;
    // The worn parts are left alone under a template's model. If the change was asked for before
    // the main mesh existed, it is tried again here until ChangeFeature succeeds.
    if (changeTypeBackup) {
        if (changeNpcNeedInit && ChangeFeature(changeTypeBackup)) changeNpcNeedInit = false;
        return true;
    }

    constexpr eNpcResPartLayer kLayer = eNpcResPartLayer::Layer_Base;
    for (const Part part : NpcFeature::kEquipParts) {
        // Parts with a mesh of their own are skipped while their bit is off in meshOptimize. Parts
        // without such a slot belong to the body and are handled whichever bits are set.
        if (const ExtraMeshSlot* slot = FindExtraMeshSlot(part); slot && !(meshOptimize & MeshBit(slot->mesh)))
            continue;
        const int32_t wanted = npcFeature->Wanted(part).nResId;
        switch (part) {
            case Part::Horse: RefreshRideState(mRideMode, kLayer, GetHorseType()); break;
            case Part::Back: RefreshWingState(kLayer, wanted); break;
            case Part::Mask: RefreshMaskState(kLayer, wanted); break;
            case Part::Coat: RefreshHugState(kLayer, wanted); break;
            default: SetMesh(kLayer, part, wanted);
        }
    }
    return true;
}

void Npc::SetMesh(eNpcResPartLayer layer, Part part, int32_t resId, int32_t /*factionId*/) {
    if (layer != eNpcResPartLayer::Layer_Base || resId == npcFeature->Shown(part).nResId) return;
    const Ref<AvatarMesh> body = MainMesh();
    if (!body) return;
    // Noted only once the body is there, so an early request still counts as a difference at the
    // next pass. Noting it before the name lookup makes an id without a name clear the child mesh
    // once, not on each pass.
    npcFeature->Shown(part).nResId = resId;
    const std::string partName = ItemSetting::ResId2Name(resId, sex, part);
    if (partName.empty()) return body->ReleaseChildMesh(Underlying(part));

    if (IsMainPlayer()) cullingMaskLayer = kHighestQuality;
    int32_t quality = 0;
    bool isBeautiful = false;
    GetBundleQuality(Underlying(part), quality, isBeautiful);
    body->SetChildMesh(Underlying(part), ActorDefine::GetPlayerEquipmentBundleNameByQuality(part, partName, quality),
                       partName, IsMainPlayer() ? eAssetLoadQueue::Quick : eAssetLoadQueue::Normal);
    BeautifulModelCount(body, Underlying(part), isBeautiful);
}

void Npc::LoadModel() {
    CreateMainMesh(*actor, actor->desc, Fitting(resName, npcGold->GetGoldType() >= 1 ? kEliteScale : 1));
    if (const Ref<AvatarMesh> body = MainMesh()) body->InstantPriority = optimizePrority;
    actor->SetLayer(Layers::Find(tempID == kFemalePlayerTemplate || tempID == kMalePlayerTemplate ? "Player" : "Npc"));
}

// Takes over another feature's look, either as a template's whole model or on the entity's own
// body. True means that a template was found, even when ChangeFeature had to put the swap off.
bool Npc::ChangeFeatureState(const Ref<NpcFeature>& featureInfo) {
    NpcFeature& own = *npcFeature;
    own.m_eFeatureState = featureInfo->m_eFeatureState;
    own.m_eFeatureShowType = featureInfo->m_eFeatureShowType;
    own.m_eFeaturePriority = featureInfo->m_eFeaturePriority;
    own.m_nNpcTemplateId = featureInfo->m_nNpcTemplateId;
    own.SetHairColor(featureInfo->m_nBaseHairColor);
    own.AssignBasePartInfo(featureInfo);
    own.ResetBaseFeature();

    if (const Ref<NpcTemplate> model =
            NpcManager::Instance().GetNpcTemplate(own.m_nNpcTemplateId, SERIES_TYPE::series_none, 0)) {
        if (changeNpcNeedInit || !changeTypeBackup) changeTypeBackup = model;
        ChangeFeature(model);
        return true;
    }
    // Without a template the own skeleton is rebuilt, and the emptied changeTypeBackup lets
    // ProcessFeature dress it again.
    if (MainMesh()) {
        actor->ReleaseAll(false);
        CreateOwnMainMesh();
    }
    changeTypeBackup = nullptr;
    return false;
}

// Without a main mesh the swap is put off: changeNpcNeedInit makes ProcessFeature retry with
// changeTypeBackup.
bool Npc::ChangeFeature(const Ref<NpcTemplate>& model) {
    if (!model) return false;
    if (!MainMesh()) {
        changeNpcNeedInit = true;
        return false;
    }
    actor->ReleaseAll(false);
    CreateMainMesh(*actor, ActorDefine::CreateNpcActorDesc(model->res), Fitting(model->res));
    return true;
}

// Limited to the own player because the wardrobe it restores from belongs to Player::me(). The
// body is asked for before the wardrobe puts its parts on.
void Npc::RestoreFeature() {
    if (!IsMainPlayer() || !IsInit) return;
    npcFeature->ResetBaseFeature();
    CreateOwnMainMesh();
    Player::me()->mWardrobe->RestoreFeature();
}

void Npc::SetMakeUp(const List<uint16_t>& ids) {
    const Ref<AvatarMesh> body = MainMesh();
    if (!body) return;
    body->SetHeadData(MakeUpManager::Instance().Make(MakeUpType::emStatic, ids, {}));
    // Eye make-up sits at index 6, so a list of six ids or fewer stops after the head.
    if (!ids.HasIndex(kEyeMakeUp)) return;
    const std::string eyes = ItemSetting::ResId2Name(ids[kEyeMakeUp], kAnySex, kMakeUpFolder);
    if (!eyes.empty()) body->SetEyeData(ActorDefine::GetPlayerEquipmentBundleName(kMakeUpFolder, eyes), eyes);
}

void Npc::HideModel(bool hide) {
    if (actor) actor->SetVisable(!hide);
}

/// Notes `resId` as shown; true when a model must now be made for it. An id below 1 releases the slot.
bool Npc::TakeExtraPart(eNpcResPartLayer layer, Part part, int32_t resId) {
    int32_t& shown = npcFeature->Shown(part).nResId;
    // A body that is not ready leaves the record untouched, which makes a later pass ask again.
    if (layer != eNpcResPartLayer::Layer_Base || shown == resId || !MainMesh() || !MainMesh()->IsReady()) return false;
    shown = resId;
    if (resId <= 0) actor->ReleaseMesh(FindExtraMeshSlot(part)->mesh);
    return resId > 0;
}

// The part must have an entry among the extra mesh slots, since the lookup is used unchecked.
// Scale and bone come from the row named after the part's model, not the body's.
Ref<AvatarMesh> Npc::CreateExtraMesh(Part part, const std::string& partName) {
    int32_t quality = 0;
    bool isBeautiful = false;
    GetBundleQuality(Underlying(part), quality, isBeautiful);
    const MeshType type = FindExtraMeshSlot(part)->mesh;
    const Fitting fitting(partName);
    actor->CreateMesh(type, ActorDefine::GetPlayerEquipmentBundleNameByQuality(part, partName, quality), partName,
                      fitting.scale, fitting.bone);
    BeautifulModelCount(actor->GetMesh(type), Underlying(part), isBeautiful);
    return actor->GetMesh(type);
}

bool Npc::RefreshWingState(eNpcResPartLayer layer, int32_t wingType) {
    if (!TakeExtraPart(layer, Part::Back, wingType)) return false;
    CreateExtraMesh(Part::Back, ItemSetting::ResId2Name(wingType, sex, Part::Back));
    return true;
}

bool Npc::RefreshHugState(eNpcResPartLayer layer, int32_t hugType) {
    if (!TakeExtraPart(layer, Part::Coat, hugType)) return false;
    const std::string carried = ItemSetting::ResId2Name(hugType, sex, Part::Coat);
    const Fitting fitting(carried);
    actor->CreateHugMesh(ActorDefine::GetPlayerEquipmentBundleName(Part::Coat, carried), carried, sex, fitting.scale,
                         fitting.bone);
    // Carrying uses another skeleton, so the main mesh is made anew from the carrying description.
    const ActorDesc carrying = ActorDefine::CreatePlayerActorDesc(sex, 0, /*isHug=*/true, /*isHugPeople=*/true);
    actor->CreateMesh(MeshType::MainMesh, carrying.skeletonBuddle, carrying.skeletonName);
    return true;
}

bool Npc::RefreshMaskState(eNpcResPartLayer layer, int32_t maskType) {
    if (!TakeExtraPart(layer, Part::Mask, maskType)) return false;
    const std::string mask = ItemSetting::ResId2Name(maskType, sex, Part::Mask);
    const int32_t wardrobeId = WardrobeSetting::GetIdByResName(mask);
    // The id is already recorded as shown, so a mask without a wardrobe id is logged once per
    // change and not on each pass.
    if (wardrobeId == -1) {
        Log::Error("Not Find Mask dwId,resName:{0}", mask);
        return false;
    }
    const auto row = WardrobeSetting::GetData(KE_WardrobeType::emWARDROBE_MASK, wardrobeId);
    // A missing row counts as hidden, just like UnShow.
    const bool isShown = row && !row->UnShow;
    if (isShown)
        CreateExtraMesh(Part::Mask, mask);
    else
        actor->ReleaseMesh(MeshType::MaskMesh);
    return isShown;
}
