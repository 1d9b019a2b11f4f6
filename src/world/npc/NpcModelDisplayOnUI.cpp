/*
 * Renders a live entity into a window's picture by hanging a camera on its actor and moving the
 * actor to the layer that this camera draws. LookAtNpc prepares the camera, releases the entity
 * shown before, and then places the camera from a stored pose or by body height. Entities other
 * than the own player are turned to face the player, and their first direction is remembered until
 * Close turns them back. Close also has to run to give back the layer, the camera's parent and the
 * other cameras.
 */
#include "world/npc/NpcModelDisplayOnUI.h"

#include "actors/ActorDefine.h"
#include "actors/GameActor.h"
#include "core/defines/TagsLayers.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "items/tables/ItemSetting.h"
#include "ui/UIManager.h"
#include "ui/models/RenderToUITexture.h"
#include "ui/models/UIModelCameraInfoSetting.h"
#include "widgets/WidgetTexture.h"
#include "widgets/tween/Tweens.h"
#include "world/npc/Npc.h"
#include "world/npc/NpcFeature.h"
#include "world/npc/NpcManager.h"
#include "world/player/Player.h"

namespace {

constexpr int32_t kAntiAliasing = 4;
constexpr float kFaceBelowTop = 0.5f;
constexpr float kUsualFaceHeight = 1.5f;
constexpr float kFieldOfView = 60;

// Hiding and releasing must name the same lock, so that Close lifts what CheckCamera set.
void HideOtherCameras(bool hide) {
    const std::string lock = "npcmodeldisplay";
    UIManager::Instance().HideUICamera(hide, lock);
    UIManager::Instance().HideMeshCamera(hide, lock);
}

Ref<Camera> MakeCamera() {
    const Ref<Camera> camera = SceneObject::Create("Camera")->AddComponent<Camera>();
    // Only this layer is drawn, so the world around the entity stays out of the picture, and the
    // clear background lets the window show through.
    camera->cullingMask = LayerMasks::UIMesh;
    camera->clearMode = ClearMode::Color;
    camera->backgroundColor = Color::Clear();
    camera->nearClip = 1;
    camera->farClip = 100;
    return camera;
}

bool HasPose(const std::string& key) {
    return static_cast<bool>(UIModelCameraInfoSetting::Instance().GetUIModelCameraInfo(key, false));
}

std::string ModelKey(std::string_view resType) { return Format("npcdialog_npc_{0}", resType); }

std::string MountKey(const Npc& rider) {
    constexpr auto kHorse = ePlayerActorEquipPart::Horse;
    const int32_t resId = rider.npcFeature->Wanted(kHorse).nResId;
    const std::string name = ItemSetting::ResId2Name(resId, rider.sex, kHorse);
    return Format("npcdialog_ride_{0}", ActorDefine::GetPlayerEquipmentBundleName(kHorse, name));
}

// Tries the most specific pose first: the changed form, or else the mount and then mounts in
// general. Without a stored one it falls back to faction and sex, such as npcdialog_player_4_1,
// which PlaceCamera checks again.
std::string OwnPlayerKey(const Npc& main) {
    List<std::string> keys;
    if (main.changeTypeBackup)
        keys = {ModelKey(main.changeTypeBackup->res)};
    else if (main.IsRideHorse())
        keys = {MountKey(main), "npcdialog_ride"};
    const std::string* known = keys.Find(HasPose);
    return known ? *known : Format("npcdialog_player_{0}_{1}", main.factionId, main.sex);
}

}  // namespace

void NpcModelDisplayOnUI::CheckCamera() {
    if (!ModelCamera) ModelCamera = MakeCamera();
    ModelCamera->Owner()->SetActive(true);
    HideOtherCameras(true);
    if (!mRenderTex) mRenderTex = ModelCamera->Owner()->GetOrAddComponent<RenderToUITexture>();
}

void NpcModelDisplayOnUI::LookAtNpc(int32_t tempId) { LookAtNpc(NpcManager::Instance().GetNpcByTemplateId(tempId)); }

void NpcModelDisplayOnUI::LookAtNpc(const Ref<Npc>& npc) {
    PortraitTex->Owner()->SetActive(true);
    CheckCamera();
    if (!mRenderTex->IsInitialized()) mRenderTex->Init(ModelCamera, PortraitTex, kAntiAliasing);
    if (mLookAtNpc == npc) return;
    // Must come before mNpcOrgLayer is overwritten below, or the previous entity would get the
    // wrong layer back. With no new entity the camera then has nothing left to draw.
    ResetLookAtNpc();
    if (!npc || !npc->actor) return;

    mLookAtNpc = npc;
    // As a child of the actor the camera moves along with it, and the positions in PlaceCamera are
    // relative to the actor.
    ModelCamera->Owner()->SetParent(npc->actor->Owner());
    mNpcOrgLayer = npc->actor->GetLayer();
    npc->actor->SetLayer(TagsLayers::UIMesh);
    if (npc->IsMainPlayer()) return PlaceCamera(OwnPlayerKey(*npc), *npc);
    TurnToPlayer(*npc);
    PlaceCamera(ModelKey(npc->resName), *npc);
}

void NpcModelDisplayOnUI::TurnToPlayer(const Npc& npc) {
    const Ref<Transform>& body = npc.actor->GetTransform();
    // TryAdd fails for an entity already turned since the window opened, so its original direction
    // is not replaced by the turned one.
    if (mNpcOrgDirections.TryAdd(npc.id, body->Forward()))
        Tweens::TurnTowards(body, Player::me()->npc->GetPosition(), NpcRotationTime);
}

void NpcModelDisplayOnUI::PlaceCamera(const std::string& key, const Npc& npc) {
    if (HasPose(key)) return UIModelCameraInfoSetting::Instance().SetUIModelCameraInfo(key, ModelCamera);
    const Ref<CapsuleCollider> capsule = npc.actor->GetComponent<CapsuleCollider>();
    // One unit in front of the actor, turned by 180 degrees to look back at it. A capsule 2 high
    // puts the camera at 1.5.
    ModelCamera->GetTransform()->SetLocalPosition(
        {0, capsule ? capsule->Height() - kFaceBelowTop : kUsualFaceHeight, 1});
    ModelCamera->GetTransform()->SetLocalEulerAngles({0, 180, 0});
    ModelCamera->fieldOfView = kFieldOfView;
}

void NpcModelDisplayOnUI::ResetLookAtNpc() {
    if (mLookAtNpc && mLookAtNpc->actor) mLookAtNpc->actor->SetLayer(mNpcOrgLayer);
    mLookAtNpc = nullptr;
}

void NpcModelDisplayOnUI::Close() {
    ResetLookAtNpc();
    if (ModelCamera) {
        ModelCamera->Owner()->SetActive(false);
        // Taken off the actor, so that the camera does not stay with an entity that may leave the
        // world.
        ModelCamera->Owner()->SetParent(Owner());
    }
    if (mRenderTex) mRenderTex->Reset();
    HideOtherCameras(false);
    PortraitTex->Owner()->SetActive(false);

    for (const auto& [id, forward] : mNpcOrgDirections) {
        const Ref<Npc> npc = NpcManager::Instance().GetNpc(id);
        if (!npc) continue;
        const Ref<Transform>& body = npc->actor->GetTransform();
        // The rotation from the present direction to the remembered one, the conjugate being the
        // inverse of a unit quaternion. From 100 degrees about the vertical back to 30 it comes to
        // minus 70, which is added to the present angles.
        const Quaternion turn = LookRotation(forward) * glm::conjugate(LookRotation(body->Forward()));
        Tweens::Rotate(body, body->EulerAngles() + ToEuler(turn), NpcRotationTime);
    }
    mNpcOrgDirections.Clear();
}
