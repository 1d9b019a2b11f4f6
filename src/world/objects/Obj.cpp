/*
 * Builds, places and tears down what one map object shows or plays. `Init` stores the server's
 * data and the template row, after which `BuildRes` and `DestroyRes` both choose by `mData.kind`,
 * so the kind must stay the same between them. Lights and sounds get their place on the ground
 * only in `Update`, once the map is loaded and the resource is there. Kinds with no resource of
 * their own are announced by messages that carry the id.
 */
#include "world/objects/Obj.h"
#include "base/Log.h"

#include "actors/ActorDefine.h"
#include "actors/GameActorManager.h"
#include "assets/InstancePool.h"
#include "base/Numbers.h"
#include "core/GameUtils.h"
#include "core/Messenger.h"
#include "core/defines/TagsLayers.h"
#include "core/settings/PlayerSettings.h"
#include "map/LevelManager.h"
#include "map/audio/AudioManager.h"
#include "world/WorldEvents.h"
#include "world/npc/NpcManager.h"
#include "world/objects/ObjManager.h"

using enum ObjKind;

namespace {}

void Obj::Init(int32_t objId, int32_t dataId, int32_t dir, float x, float z, const ObjItemInfo& info) {
    id = objId;
    SetDirection(dir);
    posX = x;
    posZ = z;
    itemInfo = info;
    LoadFromTemplate(dataId);
    // Only the exact value 1 reserves the object for its owner; any other number leaves it open.
    SetBelongInfo(info.nBelongPlayer, info.nBelongTime, info.bOnleBelongPick == 1);
}

bool Obj::LoadFromTemplate(int32_t dataId) { return ObjManager::Instance().TryGetObjData(dataId, mData); }

void Obj::SetDirection(uint32_t dir) { direction = GameUtils::ServerToEngineDirection(dir); }

void Obj::SetBelongInfo(int32_t belongPlayer, int32_t time, bool onlyOwnerPicks) {
    belongId = belongPlayer;
    belongTime = time;
    onlyBelongPick = onlyOwnerPicks;
}

void Obj::BuildRes() {
    switch (mData.kind) {
        case emMapObj:
        case emDoor: return BuildMapObj();
        case emLoopSound:
            // With an id below 1 no sound is asked for and `mAudioObj` stays null, which `Update`
            // and `DestroyRes` both check.
            if (AudioManager& audio = AudioManager::Instance(); mData.audioId >= 1)
                mAudioObj = audio.GetAudioObj(audio.Play(mData.audioId, KE_AUDIO_PLAYTYPE::emAUDIO_PLAYTYPE_NONE));
            return;
        case emLight:
            if (!mData.effectName.empty())
                mObjHolder = InstancePool::Instance().Request(mData.effectAssetBundleName, mData.effectName,
                                                              {this, &Obj::OnLoadObjCallBack});
            return;
        default: Messenger<int32_t>::Broadcast(MessengerKeyDefine::Key_AddObj, id);
    }
}

// Shown as soon as it is loaded; its place comes from `Update`, which waits for `RequestObj`.
void Obj::OnLoadObjCallBack(const Ref<InstanceHolder>& holder) {
    holder->RequestObj->SetParent(InstancePool::Instance().Owner());
    holder->RequestObj->SetActive(true);
}

void Obj::BuildMapObj() {
    const bool wantsModel = !mData.npcResType.empty();
    const auto model = wantsModel ? NpcManager::Instance().npcSetting->GetNpcResTypeInfo(mData.npcResType) : nullptr;
    // An unknown type is logged, and the object still gets an actor, only without a mesh.
    if (wantsModel && !model) Log::Error("npctype {0} not found!", mData.npcResType);

    const Vector3 place(posX, 0, posZ);
    if (model) {
        const ActorDesc desc = ActorDefine::CreateNpcActorDesc(model->resName);
        mMapObj = GameActorManager::Instance()->Create(desc, place, Vector3(1), 0, true, ShadowMode::Off);
        mMapObj->CreateMesh(Actor::eMeshType::MainMesh, desc.skeletonBuddle, desc.skeletonName,
                            {model->scaleX, model->scaleY, model->scaleZ}, model->bindBoneName);
    } else {
        mMapObj = GameActorManager::Instance()->Create(place, Vector3(1), 0, true, ShadowMode::Off);
    }
    mMapObj->SetLayer(TagsLayers::Default);
    mMapObj->GetTransform()->SetRotation(direction);
    mMapObj->SetName("Obj");
    mMapObj->SetUserId(0);
}

// Each handle is emptied as its resource is given back, so a second call finds nothing to free.
// The message for the other kinds has no such guard and goes out at each call.
void Obj::DestroyRes(const Ref<Actor>& actor) {
    switch (mData.kind) {
        case emMapObj:
        case emDoor:
            if (mMapObj) GameActorManager::Instance()->Remove(std::exchange(mMapObj, nullptr));
            return;
        case emLoopSound:
            if (mAudioObj) AudioManager::Instance().Stop(std::exchange(mAudioObj, nullptr)->id);
            return;
        case emLight:
            if (mObjHolder) std::exchange(mObjHolder, nullptr)->Release();
            return;
        default:
            Messenger<int32_t, Ref<Transform>>::Broadcast(MessengerKeyDefine::Key_RemoveObj, id,
                                                          actor ? actor->GetTransform() : nullptr);
    }
}

// Starts from the stored x and z each time, not from where the object now stands, so repeated
// corrections can't add up.
Vector3 Obj::GroundPoint() const { return GameUtils::ToFixPosition({posX, 0, posZ}, GameUtils::kWalkableArea); }

// `mNeedFixPos` is cleared only where the placing is done, so a request made while the map or a
// light is still loading waits for a later tick.
void Obj::Update() {
    if (LevelManager::Instance().isLoadingMap()) return;
    if (mData.kind == emMapObj && mMapObj) {
        if (std::exchange(mNeedFixPos, false)) mMapObj->NotifyFixPosition(true);
        // Repeated at each tick, so a changed setting reaches the actor with no further call.
        ProcessQuality();
    } else if (mNeedFixPos && mObjHolder && mObjHolder->RequestObj) {
        mObjHolder->RequestObj->GetTransform()->SetPosition(GroundPoint());
        mObjHolder->RequestObj->GetTransform()->SetRotation(direction);
        mNeedFixPos = false;
    } else if (mNeedFixPos && mAudioObj) {
        mAudioObj->GetTransform()->SetPosition(GroundPoint());
        mNeedFixPos = false;
    }
}

void Obj::ProcessQuality() {
    ProcessShadow();
    ProcessSkinQuality();
}

// Despite its name, `hideShadow` holds a shadow level and is passed on as it is. An actor without
// a main mesh gets Low whatever the setting says.
void Obj::ProcessShadow() {
    const bool hasModel = mMapObj && mMapObj->mainMesh();
    SetShadowLevel(hasModel ? PlayerSettings::Instance().hideShadow : Underlying(Actor::eShadowLevel::Low));
}

// Skinning follows the shadow setting: High gives Auto, and any other level a single bone.
void Obj::ProcessSkinQuality() {
    const bool hasRealShadow = PlayerSettings::Instance().hideShadow == Underlying(Actor::eShadowLevel::High);
    SetSkinQuality(hasRealShadow ? SkinQuality::Auto : SkinQuality::OneBone);
}

void Obj::SetShadowLevel(int32_t level) {
    if (mMapObj) mMapObj->SetShadowLevel(level);
}

void Obj::SetSkinQuality(SkinQuality quality) {
    if (mMapObj) mMapObj->SetSkinQuality(quality);
}
