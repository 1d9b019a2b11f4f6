/*
 * Drives what surrounds the actors in a cut scene: animations, the current camera, its shake,
 * visual effects and audio. Steps act in OnBegin on what Load stored, and those that need an
 * object, component or scene do nothing when it is missing. The effect step runs over time: it
 * requests an instance, places it in a callback, counts its wait in OnUpdate and gives up the
 * instance and its marker in ReleaseResourceImpl.
 */
#include "tasks/cutscene/ActionNodesScene.h"

#include "assets/InstancePool.h"
#include "base/Format.h"
#include "engine/animation/AnimationPlayer.h"
#include "engine/animation/Animator.h"
#include "engine/render/Camera.h"
#include "engine/scene/Random.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "map/LevelManager.h"
#include "map/MapRecords.h"
#include "map/audio/AudioManager.h"
#include "map/camera/CameraShake.h"
#include "tasks/cutscene/ActionList.h"
#include "tasks/cutscene/ActionLoader.h"
#include "tasks/cutscene/CutScene.h"

namespace {

Vector3 RandomInsideUnitSphere() {
    Vector3 point;
    // Draws points in the cube around the sphere until one falls inside, which keeps the spread
    // even. (0.9, 0.9, 0) gives 1.62 and is drawn again; (0.5, 0.5, 0.5) gives 0.75 and is kept.
    // About half of the draws pass.
    do point = {Random::Range(-1.0f, 1.0f), Random::Range(-1.0f, 1.0f), Random::Range(-1.0f, 1.0f)};
    while (point.x * point.x + point.y * point.y + point.z * point.z > 1);
    return point;
}

}  // namespace

void ActionNodePlayAnim::OnBegin() {
    if (!playOn) return;
    if (const Ref<AnimationPlayer> player = playOn->GetComponent<AnimationPlayer>()) player->Play(animName);
}

void ActionNodePlayAnim::Load(ActionLoader& loader) {
    playOn = loader.LoadObjectRef();
    animName = loader.LoadString();
}

void ActionNodePlayAnim::Save(ActionLoader& loader) const {
    loader.SaveObjectRef(playOn);
    loader.SaveString(animName);
}

void ActionAnimatorParamNode::OnBegin() {
    if (!animator) return;
    if (const Ref<Animator> controller = animator->GetComponent<Animator>()) controller->SetInt(paramName, paramValue);
}

void ActionAnimatorParamNode::Load(ActionLoader& loader) {
    animator = loader.LoadObjectRef();
    paramName = loader.LoadString();
    paramValue = loader.LoadInt();
}

void ActionAnimatorParamNode::Save(ActionLoader& loader) const {
    loader.SaveObjectRef(animator);
    loader.SaveString(paramName);
    loader.SaveInt(paramValue);
}

void ActionSetCurrCameraNode::OnBegin() {
    const Ref<CutScene> scene = CutSceneOf(*this);
    if (cam && scene) scene->SetCam(cam);
    EndAction();
}

void ActionSetCurrCameraNode::Load(ActionLoader& loader) {
    const Ref<SceneObject> object = loader.LoadObjectRef();
    // The text names the object while the node keeps its camera component, so an object without a
    // camera reads as no camera. Save goes back through the owner.
    cam = object ? object->GetComponent<Camera>() : nullptr;
}

void ActionSetCurrCameraNode::Save(ActionLoader& loader) const { loader.SaveObjectRef(cam ? cam->Owner() : nullptr); }

void ActionShakeCamNode::OnBegin() {
    const Ref<CutScene> scene = CutSceneOf(*this);
    if (const Ref<Camera> camera = scene ? scene->GetCurrentCamera() : nullptr) {
        // Reuses the shake component already on the camera's object, so repeated shakes do not
        // pile up components.
        const Ref<CameraShake> shake = camera->Owner()->GetOrAddComponent<CameraShake>();
        shake->SetCamera(camera);
        // The random vector makes each shake differ, even with the same stored settings.
        shake->Shake(RandomInsideUnitSphere(), shakeCnt, shakeMag, rotate, shakeDuration);
    }
    EndAction();
}

void ActionShakeCamNode::Load(ActionLoader& loader) {
    shakeMag = loader.LoadFloat();
    shakeDuration = loader.LoadFloat();
    shakeCnt = loader.LoadInt();
    rotate = loader.LoadFloat();
}

void ActionShakeCamNode::Save(ActionLoader& loader) const {
    loader.SaveFloat(shakeMag);
    loader.SaveFloat(shakeDuration);
    loader.SaveInt(shakeCnt);
    loader.SaveFloat(rotate);
}

void ActionNodePlayVfx::OnBegin() {
    elapsedTime = 0;
    objHolder = InstancePool::Instance().Request(assetbundleName, vfxName, {this, &ActionNodePlayVfx::OnLoaded},
                                                 eAssetLoadQueue::Normal);
}

void ActionNodePlayVfx::OnLoaded(Ref<InstanceHolder> holder) {
    // Uses the holder passed in and not objHolder, which is still unassigned if the callback runs
    // before Request returns.
    const Ref<SceneObject> effect = holder->RequestObj;
    // A request that brought no object leaves nothing to show; the node still ends by its timer.
    if (!effect) return;
    if (pos) {
        effect->GetTransform()->SetPosition(pos->GetTransform()->Position());
        effect->GetTransform()->SetRotation(pos->GetTransform()->Rotation());
    }
    // Activated after it has been placed, so the effect does not first show at another position.
    // Without a marker it keeps the position it came with.
    effect->SetActive(true);
}

void ActionNodePlayVfx::OnUpdate() {
    elapsedTime += Time::Delta();
    // The wait counts from OnBegin, not from the arrival of the effect. Ending the node does not
    // remove the effect; releasing its resources does.
    if (elapsedTime >= waitDuration) EndAction();
}

void ActionNodePlayVfx::ReleaseResourceImpl() {
    if (objHolder) objHolder->Release(true);
    // Forgetting the holder keeps a second call from releasing it again.
    objHolder = nullptr;
    ActionLoader::ReleaseTransform(pos);
}

void ActionNodePlayVfx::Load(ActionLoader& loader) {
    assetbundleName = loader.LoadString();
    vfxName = loader.LoadString();
    waitDuration = loader.LoadFloat();
    pos = loader.LoadTransform();
}

void ActionNodePlayVfx::Save(ActionLoader& loader) const {
    loader.SaveString(assetbundleName);
    loader.SaveString(vfxName);
    loader.SaveFloat(waitDuration);
    loader.SaveTransform(pos);
}

template <class TNode, class TComp>
void ActionAudioNodeGeneric<TNode, TComp>::OnBegin() {
    AudioManager::Instance().Play(audioId, KE_AUDIO_PLAYTYPE::emAUDIO_PLAYTYPE_NONE);
    // The base class depends on the template parameters, so the inherited method is found only
    // through this.
    this->EndAction();
}

template <class TNode, class TComp>
void ActionAudioNodeGeneric<TNode, TComp>::Load(ActionLoader& loader) {
    audioId = loader.LoadInt();
}

template <class TNode, class TComp>
void ActionAudioNodeGeneric<TNode, TComp>::Save(ActionLoader& loader) const {
    loader.SaveInt(audioId);
}

// The template's bodies are in this source file, so each audio kind that uses them elsewhere needs
// its own instantiation here, or linking fails.
template class ActionAudioNodeGeneric<ActionBGMNode, ActionBGM>;
template class ActionAudioNodeGeneric<ActionPlaySoundNode, ActionPlaySound>;

void ActionPlayPreBGMNode::OnBegin() {
    // Takes the music id from the loaded map's settings, so the node needs none of its own; with
    // no map loaded nothing is played.
    if (const Ref<MapSettingInfo> map = LevelManager::Instance().loadMapInfo)
        AudioManager::Instance().Play(map->bgmId, KE_AUDIO_PLAYTYPE::emAUDIO_PLAYTYPE_BGM);
    EndAction();
}

std::string ActionPlayAnim::GetDescString() const {
    return node ? Format("播放在{0}上面的動畫{1}", GetSceneObjName(node->playOn), node->animName) : Name();
}

std::string ActionAnimatorParam::GetDescString() const {
    return node ? Format("設置animator {0} 的參數：{1} 為 {2}", GetSceneObjName(node->animator), node->paramName,
                         node->paramValue)
                : Name();
}

std::string ActionSetCurrCamera::GetDescString() const {
    return Format("設置相機到 {0}", GetComponentObjName(node ? node->cam : nullptr));
}

std::string ActionPlayVfx::GetDescString() const {
    if (!node) return Name();
    // As with the actor places, describing the node also makes its marker visible.
    if (node->pos) AttachCube(node->pos);
    return Format("播放特效{0}在{1}", node->vfxName, GetSceneObjName(node->pos));
}

std::string ActionBGM::GetDescString() const { return node ? Format("設置背景音樂Id:{0}", node->audioId) : Name(); }

std::string ActionPlaySound::GetDescString() const { return node ? Format("播放音效Id:{0}", node->audioId) : Name(); }
