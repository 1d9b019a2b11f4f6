/*
 * Dresses the model shown in a window, either by copying the own player's live meshes or by
 * turning a set of ids into resource names and loading those. Body pieces become child meshes of
 * `mAvatarMesh`, while the back piece is an avatar mesh of its own under `mRootNodeObj`. Setting a
 * back piece also looks up the bone it follows, and `PlaceWing` later copies that bone's pose onto
 * it.
 */
#include "actors/ActorDefine.h"
#include "actors/AvatarMesh.h"
#include "actors/GameActor.h"
#include "actors/windows/models/UIModelDisplay.h"
#include "items/tables/ItemSetting.h"
#include "items/wardrobe/WardrobeSetting.h"
#include "world/npc/Npc.h"
#include "world/npc/NpcFeature.h"
#include "world/npc/NpcManager.h"
#include "world/player/Player.h"

namespace {

using Part = ePlayerActorEquipPart;
using enum KE_WardrobeType;

struct Piece {
    uint32_t id;
    KE_WardrobeType wardrobe;
    Part part;
};

}  // namespace

void UIModelDisplay::CopyOwnPlayer() {
    const Npc& npc = *Player::me()->npc;
    const Actor& actor = *npc.actor;
    UIModelDisplayData& request = Request();
    request.ModelAbName = actor.desc.skeletonBuddle;
    request.ModelResName = actor.desc.skeletonName;
    // In these two states the skeleton comes from the live mesh instead of being loaded by the
    // names in the description. The request still records the description's names.
    if (npc.isInAngerChangeState || npc.isInDomainChangeState)
        mAvatarMesh->CopySkeletonFrom(actor.mainMesh());
    else
        mAvatarMesh->SetSkeleton(request.ModelAbName, request.ModelResName, eAssetLoadQueue::Normal);
    mAvatarMesh->CopyChildMeshsToUI(actor.mainMesh(), true);
    mAvatarMesh->CopyHeadDataFrom(actor.mainMesh());

    if (!actor.wingMesh()) return;
    GetOrAddWing().CopySkeletonFrom(actor.wingMesh());
    // The bone table is keyed by resource name, so the id of the back piece is turned into a name
    // first.
    const int32_t backId = npc.npcFeature->Wanted(Part::Back).nResId;
    ChooseWingBone(ItemSetting::ResId2Name(backId, Player::me()->GetSex(), Part::Back));
}

void UIModelDisplay::RefreshFeature(int32_t sex, uint32_t, uint32_t hairId, uint32_t clothId, uint32_t weaponId,
                                    uint32_t backId, const List<uint16_t>&, uint32_t headId, bool bResId2Name) {
    // The same id is read in two ways: as a resource id when `bResId2Name` is set, otherwise as a
    // wardrobe id within the piece's wardrobe type.
    const auto nameOf = [&](const Piece& piece) {
        return bResId2Name ? ItemSetting::ResId2Name(static_cast<int32_t>(piece.id), sex, piece.part)
                           : WardrobeSetting::GetResName(piece.wardrobe, piece.id, sex);
    };
    const Piece pieces[] = {{headId, emWARDROBE_HEAD, Part::Helm},
                            {hairId, emWARDROBE_HAIR, Part::Headdress},
                            {clothId, emWARDROBE_CLOTHES, Part::Body},
                            {weaponId, emWARDROBE_WEAPON, Part::Weapon}};
    for (const Piece& piece : pieces) {
        const std::string name = nameOf(piece);
        // A piece without a name leaves its slot as it was. The back piece below differs: an empty
        // name there removes the wing.
        if (name.empty()) continue;
        mAvatarMesh->SetChildMesh(Underlying(piece.part),
                                  ActorDefine::GetPlayerEquipmentBundleNameOnUI(piece.part, name), name,
                                  eAssetLoadQueue::Normal);
    }

    if (const std::string back = nameOf({backId, emWARDROBE_BACK, Part::Back}); back.empty())
        RemoveWing();
    else
        CreateWingMesh(ActorDefine::GetPlayerEquipmentBundleNameOnUI(Part::Back, back), back);

    if (!mCurDisplayData) return;
    if (Request().Reflection) StartReflection();
    HideUntilReady();
}

AvatarMesh& UIModelDisplay::GetOrAddWing() {
    if (!mRootNodeObj) throw StateError("There is no model to give a back piece");
    // Created on first need and reused, so a change of back piece swaps the skeleton on the same
    // object until `RemoveWing` drops it.
    if (!mWingMesh) mWingMesh = SceneObject::Create("wing", mRootNodeObj)->AddComponent<AvatarMesh>();
    return *mWingMesh;
}

void UIModelDisplay::CreateWingMesh(const std::string& abName, const std::string& resName) {
    AvatarMesh& wing = GetOrAddWing();
    wing.SetSkeleton(abName, resName, eAssetLoadQueue::Normal);
    wing.SetUpdateWhenOffscreen(true);
    ChooseWingBone(resName);
}

void UIModelDisplay::ChooseWingBone(const std::string& resName) {
    const auto row = NpcManager::Instance().npcSetting->GetNpcResTypeInfo(resName);
    if (!row) return Log::Error("NpcResTypeInfo is Null  resName:{0}", resName);
    mWingBindBone = row->bindBoneName;
}

void UIModelDisplay::RemoveWing() {
    // The member is emptied first, so `PlaceWing` finds no wing from here on, while the local
    // reference keeps the mesh alive until its owner is destroyed.
    const Ref<AvatarMesh> wing = std::exchange(mWingMesh, nullptr);
    if (!wing) return;
    wing->ReleaseAll();
    DestroyNow(wing->Owner());
}

// The wing hangs under the root node and not under the bone, so it follows an animated bone only
// as often as this is called. Scale is left alone.
void UIModelDisplay::PlaceWing() {
    const Ref<Transform> bone = mWingMesh ? mAvatarMesh->GetBone(mWingBindBone) : nullptr;
    if (!bone) return;
    mWingMesh->GetTransform()->SetRotation(bone->Rotation());
    mWingMesh->GetTransform()->SetPosition(bone->Position());
}
