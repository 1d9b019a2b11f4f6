/*
 * Puts a second camera on an NPC's actor and moves the NPC to the UIMesh layer, the only one that
 * camera draws. Meanwhile the UI camera is hidden and the main camera's far plane is pulled in.
 * Both ways of choosing an NPC end in the overload that takes the NPC itself, which gives the
 * previous one its layer back before it takes the next. Close undoes the layer, the camera's place
 * and both hidden views.
 */
#include "tasks/windows/MultipleTaskModelDisplay.h"

#include "actors/GameActor.h"
#include "base/Format.h"
#include "core/defines/TagsLayers.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "map/camera/GameCameraMgr.h"
#include "ui/UIManager.h"
#include "ui/models/UIModelCameraInfoSetting.h"
#include "world/npc/Npc.h"
#include "world/npc/NpcManager.h"

namespace {

constexpr float kNearClip = 1;
constexpr float kFarClip = 100;
/// What is left of the main camera's view while an NPC is filmed.
constexpr float kHiddenFarClip = 1;
// Taken off the capsule's height to place the camera: a capsule 2 high puts it at 1.5, the same as
// for an actor without a capsule.
constexpr float kCapsuleDrop = 0.5f;
constexpr float kHeightWithoutCapsule = 1.5f;
constexpr float kFieldOfView = 60;

}  // namespace

void MultipleTaskModelDisplay::CheckCamera() {
    if (ModelCamera) {
        ModelCamera->Owner()->SetActive(true);
    } else {
        const Ref<SceneObject> object = SceneObject::Create("Camera", Owner());
        ModelCamera = object->AddComponent<Camera>();
        ModelCamera->cullingMask = LayerMasks::UIMesh;
        ModelCamera->clearMode = ClearMode::Color;
        ModelCamera->backgroundColor = Color(0, 0, 0, 0);
        ModelCamera->nearClip = kNearClip;
        ModelCamera->farClip = kFarClip;
    }
    // Close gives this hold back with the same key, so the two calls must keep using kLock.
    UIManager::Instance().HideUICamera(true, kLock);
    if (const Ref<Camera> main = Camera::Main()) main->farClip = kHiddenFarClip;
}

void MultipleTaskModelDisplay::LookAtNpc(int32_t tempId) {
    mNpcTempId = tempId;
    LookAtNpc(NpcManager::Instance().GetNpcByTemplateId(tempId));
}

void MultipleTaskModelDisplay::LookAtNpc(const Ref<Npc>& npc) {
    // Comes before the early return, so a repeated call for the same NPC still switches the camera
    // on and hides the other views again.
    CheckCamera();
    if (npc && mLookAtNpc.Lock() == npc) return;
    // Must come before mNpcOrgLayer is overwritten below; otherwise the previous NPC would get the
    // wrong layer back.
    ResetLookAtNpc();
    if (!npc || !npc->actor) return;

    mLookAtNpc = npc;
    const Ref<SceneObject> actor = npc->actor->Owner();
    ModelCamera->Owner()->SetParent(actor, Keep::Local);
    // Read before the layer changes, since this is what ResetLookAtNpc restores.
    mNpcOrgLayer = npc->actor->GetLayer();
    npc->actor->SetLayer(TagsLayers::UIMesh);

    const std::string pose = Format(kPoseFormat, npc->resName);
    const UIModelCameraInfoSetting& poses = UIModelCameraInfoSetting::Instance();
    // A camera pose set up for this NPC's resName goes before the computed one.
    if (poses.GetUIModelCameraInfo(pose, false)) return poses.SetUIModelCameraInfo(pose, ModelCamera);

    const Ref<CapsuleCollider> capsule = actor->GetComponent<CapsuleCollider>();
    const float height = capsule ? capsule->Height() - kCapsuleDrop : kHeightWithoutCapsule;
    const Ref<Transform>& place = ModelCamera->GetTransform();
    // Local to the actor, whose child the camera now is: one unit along its forward axis, then
    // turned by 180 degrees to look back at it.
    place->SetLocalPosition(Vector3(0, height, 1));
    place->SetLocalEulerAngles(Vector3(0, 180, 0));
    ModelCamera->fieldOfView = kFieldOfView;
}

void MultipleTaskModelDisplay::ResetLookAtNpc() {
    if (const Ref<Npc> filmed = mLookAtNpc.Lock()) {
        // Asks the manager again by id, because the NPC may have left the world, or lost its
        // actor, while it was filmed.
        const Ref<Npc> still = NpcManager::Instance().GetNpc(filmed->id);
        if (still && still->actor) still->actor->SetLayer(mNpcOrgLayer);
    }
    mLookAtNpc = nullptr;
}

void MultipleTaskModelDisplay::Close() {
    ResetLookAtNpc();
    if (ModelCamera) {
        ModelCamera->Owner()->SetActive(false);
        // Takes the camera off the NPC's actor, so that it stays with this component for the next
        // use.
        ModelCamera->Owner()->SetParent(Owner(), Keep::Local);
    }
    UIManager::Instance().HideUICamera(false, kLock);
    // Asks for the current cull distance instead of restoring a remembered one, as CheckCamera
    // saves none.
    if (const Ref<Camera> main = Camera::Main()) main->farClip = GameCameraMgr::Instance().GetCurCullDistance();
}
