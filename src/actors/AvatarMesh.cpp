/*
 * Assembles an avatar from a skeleton and numbered mesh parts that load separately and may arrive
 * in either order. Each request is stored first; its callback queues a routine, which checks that
 * the request still stands before binding. Parts that arrive before the bones are cached are
 * attached when the skeleton binds, and later ones attach themselves. The avatar stays hidden
 * while mLoadingMeshTable has entries. On release the skeleton is reset and returned to its pool,
 * and the collections go back to a pooled container.
 */
#include "actors/AvatarMesh.h"

#include "actors/Actor.h"
#include "actors/ActorDefine.h"
#include "assets/AssetLoadTool.h"
#include "assets/BalanceTaskManager.h"
#include "assets/InstancePool.h"
#include "assets/ResourceManager.h"
#include "base/Numbers.h"
#include "core/defines/TagsLayers.h"
#include "engine/animation/Animator.h"
#include "engine/scene/Transform.h"
#include "map/effects/Footprint.h"
#include "world/npc/NpcRelatedAbChoose.h"

namespace {

/// Where a skeleton waits, still active, in its pool.
constexpr Vector3 mHidePos{-9000, -9000, -9000};
constexpr int32_t kFaceSubMesh = 0;
constexpr int32_t kEyeSubMesh = 1;

// An empty holder matches nothing, and both names have to agree.
bool IsFor(const auto& holder, std::string_view abName, std::string_view resName) {
    return holder && holder->AssetBundleName == abName && holder->AssetName == resName;
}

}  // namespace

// SetChildMesh fills in only the holder of a pooled description, so copies and flags must not
// survive from its last use.
void AvatarMesh::BindedMeshDesc::ClearAllData() {
    for (const Ref<SceneObject>& copy : binded) DestroyNow(copy);
    binded.Clear();
    AssetHolder::Release(holder);
    bindBone = false;
}

// The next avatar to spawn this container swaps in whatever it holds, so nothing may be left
// behind.
void AvatarMesh::Container::ClearAllData() {
    BindedDic.Clear();
    SkinnedMeshObjDic.Clear();
    RenderersDic.Clear();
    OriRendersDic.Clear();
    ShaderLayersDic.Clear();
    LoadingMeshTable.Clear();
    BonesDic.Clear();
    ShaderParamCmdsList.clear();
    TriggerParamHashList.Clear();
}

AvatarMesh::AvatarMesh() : mContainer(CSPool<Container>::GetInstance().Spawn()) { SwapCollections(); }

// The second swap hands the collections back to the container, which must happen before it is
// despawned and mContainer becomes null.
void AvatarMesh::OnDispose() {
    SwapCollections();
    CSPool<Container>::GetInstance().Despawn(std::exchange(mContainer, nullptr));
    // Their callbacks refer to this avatar.
    mSkeletonHolder = nullptr;
    mEyeHolder = nullptr;
}

// One swap serves both ways: it borrows the collections in the constructor and returns them in
// OnDispose. A collection added to Container has to be added here and to its ClearAllData.
void AvatarMesh::SwapCollections() {
    std::swap(mAllBinded, mContainer->BindedDic);
    std::swap(mChildSkinnedMeshObj, mContainer->SkinnedMeshObjDic);
    std::swap(mRenderers, mContainer->RenderersDic);
    std::swap(mOriRenders, mContainer->OriRendersDic);
    std::swap(mShaderLayers, mContainer->ShaderLayersDic);
    mFoundLayer = nullptr;
    std::swap(mLoadingMeshTable, mContainer->LoadingMeshTable);
    std::swap(mBones, mContainer->BonesDic);
    std::swap(mShaderParamCmds, mContainer->ShaderParamCmdsList);
    std::swap(mTriggerParamHashList, mContainer->TriggerParamHashList);
}

Ref<SceneObject> AvatarMesh::Skeleton() const { return mSkeletonHolder ? mSkeletonHolder->RequestObj : nullptr; }

// A skeleton that has an animator is not ready until BindSkeleton has found it; one without an
// animator is ready as soon as it is loaded.
bool AvatarMesh::IsUIModelReady() const {
    return Skeleton() && (mAnimator || !Skeleton()->GetComponentInChildren<Animator>(Hidden::Include));
}

// Asking again for the present skeleton keeps it, and empty names change nothing. Otherwise the
// old one is released before the new request.
void AvatarMesh::SetSkeleton(const std::string& abName, const std::string& resName, eAssetLoadQueue queue) {
    if (abName.empty() || resName.empty() || IsFor(mSkeletonHolder, abName, resName)) return;
    ReleaseSkeleton();
    mSkeletonHolder =
        InstancePool::Instance().Request(abName, resName, {this, &AvatarMesh::OnLoadSkeletonCallBack}, queue);
    // Marks the request, so a binding routine queued for an earlier skeleton sees a different
    // number and ends.
    ++mSkeletonLoadVerification;
}

void AvatarMesh::OnLoadSkeletonCallBack(const Ref<InstanceHolder>& holder) {
    // A skeleton that was replaced while it loaded arrives under other names and is ignored.
    if (!IsFor(mSkeletonHolder, holder->AssetBundleName, holder->AssetName)) return;
    mSkeletonHolder = holder;
    Skeleton()->SetParent(Owner(), Keep::Local);
    // A pooled skeleton was left at mHidePos, so its place under the owner has to be reset.
    Skeleton()->GetTransform()->ResetLocal();
    CachedRenderers();
    HideRenders();
    BalanceTaskManager::Instance().AddTask(InstantPriority,
                                           OnBalanceLoadSkeletonCallBack(this, mSkeletonLoadVerification));
}

Routine AvatarMesh::OnBalanceLoadSkeletonCallBack(Ref<AvatarMesh> self, int32_t verification) {
    // Between queuing and running, the avatar may have gone or its skeleton been released or
    // replaced.
    if (!self || !self->Skeleton() || self->mSkeletonLoadVerification != verification) co_return;
    self->BindSkeleton();
    co_await NextFrame();
}

void AvatarMesh::BindSkeleton() {
    const Ref<SceneObject> skeleton = Skeleton();
    skeleton->SetActive(true);
    mAnimator = skeleton->GetComponentInChildren<Animator>(Hidden::Include);
    if (mAnimator) {
        // ParkSkeleton may have disabled the animator before the skeleton went to the pool.
        mAnimator->SetEnabled(true);
        mAnimator->warnings = false;
        SetOverrideAnimatorLayer(mOverrideAnimatorLayer);
    }
    // The bones must be cached before the parts are bound to them. This also catches up on parts
    // that BindPart left without bones because they came first.
    CacheBones();
    BindAllMeshBone();
    BindAnimatorParameters();
    if (const Ref<Footprint> footprint = skeleton->GetComponent<Footprint>()) footprint->SetOwner(this);
    // Parts still loading keep the avatar hidden; the last of them shows it through
    // ShowIfComplete.
    if (!IsAnyMeshInLoading()) HideMeshs(false);
    skeleton->SetLayerRecursively(mMeshLayer);
    SetSpringBone();
    AnnounceLoaded(kSkeleton);
}

// The same asset for the same part is left alone, loaded or still loading. Anything else in that
// place is dropped first, because a part holds one request at a time.
void AvatarMesh::SetChildMesh(int32_t part, const std::string& abName, const std::string& resName,
                              eAssetLoadQueue queue) {
    if (abName.empty() || resName.empty()) return;
    if (const Ref<BindedMeshDesc> old = mAllBinded.GetOr(part); old && IsFor(old->holder, abName, resName)) return;
    DropPart(part);
    const Ref<BindedMeshDesc> request = CSPool<BindedMeshDesc>::GetInstance().Spawn();
    request->holder =
        AssetLoadTool::Instance().LoadAsset(abName, resName, {this, &AvatarMesh::OnLoadMeshCallBack}, queue);
    // BindPart finds the request by its holder in mAllBinded, so it has to be entered there.
    mAllBinded.Add(part, request);
    IncreaseLoadingAsset(request->holder);
}

void AvatarMesh::OnLoadMeshCallBack(const Ref<AssetHolder>& holder) {
    BalanceTaskManager::Instance().AddTask(InstantPriority, OnBalanceLoadMeshCallBack(this, holder));
}

Routine AvatarMesh::OnBalanceLoadMeshCallBack(Ref<AvatarMesh> self, WeakRef<AssetHolder> holder) {
    // A holder that was released meanwhile has expired, even if it serves another request by now.
    if (!self || !holder || !self->DecreaseLoadingAsset(holder.Lock())) co_return;
    self->BindPart(holder.Lock());
    co_await NextFrame();
}

// Two parts may share one holder, so all requests are searched and each match is bound. Only the
// last matching part is announced.
void AvatarMesh::BindPart(const Ref<AssetHolder>& holder) {
    int32_t bound = 0;
    for (const auto& [part, request] : mAllBinded) {
        if (request->holder != holder) continue;
        bound = part;
        BindMesh(part, holder);
        // Without cached bones there is nothing to attach to yet; BindSkeleton does it later.
        if (!mBones.IsEmpty()) BindBone(part);
    }
    CachedRenderers();
    ShowIfComplete();
    Owner()->SetLayerRecursively(mMeshLayer);
    SetSpringBone();
    AnnounceLoaded(bound);
}

// A failed load would otherwise stay in the loading table and keep the avatar hidden.
void AvatarMesh::StopWaitingForFailedParts() {
    for (const Ref<AssetHolder>& holder : mLoadingMeshTable.Items()) {
        if (!ResourceManager::Instance().HasFailed(holder->AssetBundleName, holder->AssetName)) continue;
        DecreaseLoadingAsset(holder);
        ShowIfComplete();
    }
}

void AvatarMesh::ShowIfComplete() {
    // Hiding comes first so that a newly bound part does not show ahead of those still loading.
    HideRenders();
    if (!IsAnyMeshInLoading()) HideMeshs(false);
}

// A handler takes the place of the bounds update, which is not requested here when one is set.
void AvatarMesh::AnnounceLoaded(int32_t part) {
    if (ResLoadedEventHandler)
        ResLoadedEventHandler(this, part);
    else
        SetBoundsDirty();
}

void AvatarMesh::ReleaseChildMesh(int32_t part) {
    // Read before the drop, which may remove the last entry from the loading table. If nothing was
    // loading, visibility stays as it is.
    const bool wasLoading = IsAnyMeshInLoading();
    DropPart(part);
    if (wasLoading) ShowIfComplete();
}

// Does not update visibility, so a caller that drops a part still loading has to see to that, as
// ReleaseChildMesh does.
void AvatarMesh::DropPart(int32_t part) {
    const Ref<BindedMeshDesc> request = mAllBinded.GetOr(part);
    if (!request) return;
    if (const Ref<SkinnedRenderer> renderer = AllocOrGetSkinnedMeshRendererAt(part, false)) {
        UnregInUseSkinnedMesh(renderer);
        renderer->mesh = nullptr;
        renderer->materials.Clear();
        renderer->bones.Clear();
        renderer->shadowMode = ShadowMode::Off;
        renderer->receivesShadows = false;
        renderer->SetEnabled(true);
        CancelHideRoutine();
        // The emptied renderer is kept under the avatar's own object, so it does not leave with
        // the skeleton.
        renderer->Owner()->SetParent(Owner(), Keep::Local);
    }
    // The holder is counted off while the request still has it, before the request returns to its
    // pool.
    DecreaseLoadingAsset(request->holder);
    DestroyOldBind(part);
    CSPool<BindedMeshDesc>::GetInstance().Despawn(request);
    mAllBinded.Remove(part);
    NpcRelatedAbChoose::BeautifulModelCount(this, part, false);
}

void AvatarMesh::ReleaseAllMesh() {
    for (const int32_t part : mAllBinded.Keys()) DropPart(part);
}

// Parts lose their bones but keep their requests, so the next skeleton can bind them again.
void AvatarMesh::ReleaseSkeleton() {
    if (!mSkeletonHolder) return;
    DebindAllMesh();
    for (const int32_t part : mAllBinded.Keys()) DestroyOldBind(part);
    if (const Ref<SceneObject> skeleton = Skeleton()) ParkSkeleton(*skeleton);
    std::exchange(mSkeletonHolder, nullptr)->Release(false);
    mAnimator = nullptr;
    mHeadBone = nullptr;
    childBindObj = nullptr;
    findChild = false;
    mTriggerParamHashList.Clear();
    // Empty bones tell BindPart that there is no skeleton to attach to.
    mBones.Clear();
}

// The skeleton stays active in its pool, so it is moved away and its animation brought to rest for
// the next user.
void AvatarMesh::ParkSkeleton(SceneObject& skeleton) {
    for (const Ref<SkinnedRenderer>& renderer : mRenderers.Keys()) UnregInUseSkinnedMesh(renderer);
    if (childBindObj) childBindObj->SetActive(true);
    skeleton.GetTransform()->SetPosition(mHidePos);
    if (!mAnimator) return;
    // A trigger still pending would otherwise fire for whoever takes the skeleton next.
    ResetAllTriggers();
    mAnimator->SetFloat("Speed", 0);
    PlayOnEveryLayer(Actor::stateParamHashes()[Underlying(eActorAnimatorParam::Stand)]);
    // Avatars on the Player layer keep their animator running; BindSkeleton enables the others
    // again.
    if (mMeshLayer != TagsLayers::Player) mAnimator->SetEnabled(false);
}

void AvatarMesh::ReleaseAll() {
    // The saved materials go back first, while the renderers and parts are still in place. A
    // renderer may be gone by now, hence the test.
    for (const auto& [renderer, materials] : mOriRenders)
        if (renderer) renderer->materials = materials;
    ReleaseShaderCmd();
    ReleaseAllMesh();
    ReleaseSkeleton();
    ReleaseEyeData();
    // Puts the elapsed time beyond the length, for example 3 for a length of 2, so that the
    // override counts as finished when it is updated.
    mOverrideElapsed = mOverrideLen + 1;
    UpdateOverrideParams();
    ReleaseAllData();
}

void AvatarMesh::CopySkeletonFrom(const Ref<AvatarMesh>& other) {
    if (const Ref<InstanceHolder> source = other->mSkeletonHolder)
        SetSkeleton(source->AssetBundleName, source->AssetName, eAssetLoadQueue::Quick);
}

// Replaces all parts of this avatar with requests for the same assets. For a window the asset name
// stays and only the bundle name is derived anew.
void AvatarMesh::CopyParts(const AvatarMesh& other, bool haveWeapon, bool forWindow) {
    ReleaseAllMesh();
    for (const auto& [part, request] : other.mAllBinded) {
        if (part == kWeaponPart && !haveWeapon) continue;
        const AssetHolder& source = *request->holder;
        const std::string abName = forWindow ? ActorDefine::GetPlayerEquipmentBundleNameOnUI(
                                                   ePlayerActorEquipPart::Headdress, source.AssetName)
                                             : source.AssetBundleName;
        SetChildMesh(part, abName, source.AssetName, eAssetLoadQueue::Normal);
    }
}

void AvatarMesh::CopyChildMeshFrom(const Ref<AvatarMesh>& other, int32_t part) {
    const Ref<BindedMeshDesc> source = other->mAllBinded.GetOr(part);
    // Copying from itself would drop the very part that is to be copied.
    if (!source || other == this) return;
    // Without this drop, SetChildMesh would keep a part that already has the same asset instead of
    // loading it again.
    DropPart(part);
    SetChildMesh(part, source->holder->AssetBundleName, source->holder->AssetName, eAssetLoadQueue::Normal);
}

void AvatarMesh::CopyHeadDataFrom(const Ref<AvatarMesh>& other) {
    if (const Ref<Material> face = other->HeadMaterial(kFaceSubMesh)) SetHeadData(face->MainTexture());
}

// While a renderer's original materials are saved, the saved one is returned, so a change made to
// it outlasts their restoration. A missing head or index gives null.
Ref<Material> AvatarMesh::HeadMaterial(int32_t subMesh) const {
    const Ref<SkinnedRenderer> head = PartRenderer(kHeadPart);
    if (!head) return nullptr;
    const List<Ref<Material>>* saved = mOriRenders.Find(head);
    const List<Ref<Material>>& own = saved ? *saved : head->materials;
    return own.HasIndex(subMesh) ? own[subMesh] : nullptr;
}

// If the head is not there yet, the texture waits in mHeadTex; once applied, the field is emptied.
void AvatarMesh::SetHeadData(const Ref<Texture>& texture) {
    mHeadTex = texture;
    if (const Ref<Material> face = HeadMaterial(kFaceSubMesh)) face->SetMainTexture(std::exchange(mHeadTex, nullptr));
}

Ref<Texture> AvatarMesh::HeadTexture() const {
    const Ref<Material> face = HeadMaterial(kFaceSubMesh);
    return face ? face->MainTexture() : nullptr;
}

void AvatarMesh::SetEyeData(const std::string& abName, const std::string& resName) {
    // The bundle is named after the texture, so either name tells.
    if (mEyeHolder && (mEyeHolder->AssetBundleName == abName || mEyeHolder->AssetName == resName)) return;
    ReleaseEyeData();
    mEyeHolder = AssetLoadTool::Instance().LoadAsset(abName, resName, {this, &AvatarMesh::OnLoadEyeCallBack},
                                                     eAssetLoadQueue::Normal);
}

void AvatarMesh::OnLoadEyeCallBack(const Ref<AssetHolder>& holder) {
    // A texture that was replaced while it loaded no longer matches and is ignored.
    if (IsFor(mEyeHolder, holder->AssetBundleName, holder->AssetName)) ApplyEyeTexture();
}

// Changes nothing unless the head has a second material and an eye texture is held, so a head with
// a single material is left as it is.
void AvatarMesh::ApplyEyeTexture() {
    if (const Ref<Material> eyes = HeadMaterial(kEyeSubMesh); eyes && mEyeHolder)
        eyes->SetMainTexture(mEyeHolder->Asset.As<Texture>());
}

void AvatarMesh::ReleaseEyeData() { AssetHolder::Release(mEyeHolder); }
