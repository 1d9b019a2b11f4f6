/*
 * Assembles an avatar from skinned parts that share one skeleton. BindMesh gives a part its mesh
 * and materials; BindBone then hangs it under the animator, fills its bone list and attaches the
 * extra objects its asset asks for. Bones are looked up by name, so after a change of skeleton
 * CacheBones has to come before BindBone or BindAllMeshBone. DebindAllMesh takes the parts off the
 * skeleton again.
 */
#include "actors/AvatarMesh.h"
#include "actors/AvatarMeshHolder.h"
#include "actors/bones/FakeHeadIKBone.h"
#include "assets/AssetLoadTool.h"
#include "base/Immortal.h"
#include "engine/animation/Animator.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Transform.h"

namespace {

constexpr std::string_view meshPrefix = "mesh_";
constexpr std::string_view kHeadBone = "Bip001 Head";
constexpr int32_t kTangentCallsPerPurge = 10;

/// The meshes whose tangents have been computed, by instance id.
struct TangentCache {
    Dictionary<int32_t, WeakRef<Mesh>> _cacheRecalculateTangentMeshs;
    int32_t _tangentRecalculateCount = 0;
};

}  // namespace

Ref<SkinnedRenderer> AvatarMesh::PartRenderer(int32_t part) const {
    const Ref<SceneObject> object = mChildSkinnedMeshObj.GetOr(part);
    return object ? object->GetComponent<SkinnedRenderer>() : nullptr;
}

// Switches the part's object off on every call, found or new, so a part just bound, unbound or
// given bones stays unseen until something such as HideMeshs(false) activates it. With needAlloc
// false a missing part gives null and nothing is created.
Ref<SkinnedRenderer> AvatarMesh::AllocOrGetSkinnedMeshRendererAt(int32_t part, bool needAlloc) {
    Ref<SkinnedRenderer> renderer = PartRenderer(part);
    if (!renderer && needAlloc) {
        renderer = SceneObject::Create(Format("{0}{1}", meshPrefix, part), Owner())->AddComponent<SkinnedRenderer>();
        mChildSkinnedMeshObj.Set(part, renderer->Owner());
    }
    if (renderer) renderer->Owner()->SetActive(false);
    return renderer;
}

void AvatarMesh::BindMesh(int32_t part, const Ref<AssetHolder>& holder) {
    const Ref<SkinnedRenderer> renderer = AllocOrGetSkinnedMeshRendererAt(part, true);
    const Ref<AvatarMeshHolder> data = holder->Asset.As<AvatarMeshHolder>();
    if (!data)
        return Log::Error("Load mesh object failed. AssetBundleName = {0}, AssetName = {1}", holder->AssetBundleName,
                          holder->AssetName);
    renderer->mesh = data->mesh;
    renderer->materials = data->mats;
    // The eyes get a texture of their own too.
    if (part == kHeadPart) renderer->OwnMaterials();
    RegInUseSkinnedMesh(renderer, renderer->OwnMaterial());
    if (part != kHeadPart) return;
    if (const Ref<Texture> pending = mHeadTex) SetHeadData(pending);
    ApplyEyeTexture();
}

void AvatarMesh::CacheBones() {
    mBones.Clear();
    Owner()->ForEach(Hidden::Include, [this](SceneObject& bone) { mBones.Set(bone.Name(), bone.GetTransform()); });
    // The look-at bone must follow to the new skeleton; without a head bone there, it keeps the
    // one it had.
    if (mHeadBone && GetBone(kHeadBone)) mHeadBone->bone = GetBone(kHeadBone);
}

void AvatarMesh::BindBone(int32_t part) {
    const Ref<BindedMeshDesc> request = mAllBinded.GetOr(part);
    const Ref<AvatarMeshHolder> data = request ? request->holder->Asset.As<AvatarMeshHolder>() : nullptr;
    const Ref<SkinnedRenderer> renderer = data ? AllocOrGetSkinnedMeshRendererAt(part, false) : nullptr;
    if (!renderer) return;
    if (mAnimator) renderer->Owner()->SetParent(mAnimator->Owner(), Keep::Local);
    renderer->bones.Clear();
    // One entry for each name, in the asset's order, because a skinned mesh refers to its bones by
    // index.
    for (const std::string& name : data->boneNames) renderer->bones.Add(GetBone(name));
    DestroyOldBind(part);
    for (const BindObject& bind : data->bindObjects) request->binded.Add(Attach(bind, *data));
    request->bindBone = true;
}

// Yields an object even when the bone or the bind object is missing: an empty placeholder stands
// in, and DestroyOldBind later clears it away like a real copy.
Ref<SceneObject> AvatarMesh::Attach(const BindObject& bind, const AvatarMeshHolder& data) {
    const Ref<Transform> bone = GetBone(bind.boneName);
    if (!bone) {
        Log::Error("mesh holder:{0} bind bone:{1} is not find?", data.Name(), bind.boneName);
        return SceneObject::Create("Missing", Owner());
    }
    if (!bind.bindObject) {
        Log::Error("mesh holder:{0} bind object is missing?", data.Name());
        return SceneObject::Create("Missing", bone->Owner());
    }
    const Ref<SceneObject> copy = Instantiate(bind.bindObject, bone);
    copy->SetActive(!mHideRender);
    // Despite its name, bindOffset is a rotation in Euler angles; the copy sits exactly at the
    // bone's origin.
    copy->GetTransform()->SetLocal({}, FromEuler(bind.bindOffset), Vector3(1));
    copy->SetLayerRecursively(mMeshLayer);
    return copy;
}

void AvatarMesh::BindAllMeshBone() {
    for (const int32_t part : mAllBinded.Keys()) BindBone(part);
}

void AvatarMesh::DebindAllMesh() {
    for (const int32_t part : mChildSkinnedMeshObj.Keys()) {
        const Ref<SkinnedRenderer> renderer = AllocOrGetSkinnedMeshRendererAt(part, false);
        if (!renderer) continue;
        // The bones are about to carry somebody else.
        renderer->bones.Clear();
        renderer->Owner()->SetParent(Owner(), Keep::Local);
    }
}

void AvatarMesh::DestroyOldBind(int32_t part) {
    const Ref<BindedMeshDesc> request = mAllBinded.GetOr(part);
    if (!request) return;
    // The list is emptied before anything is destroyed, so the request does not point to dead
    // copies.
    for (const Ref<SceneObject>& copy : std::exchange(request->binded, {})) {
        if (!copy) continue;
        for (const auto& renderer : copy->GetComponentsInChildren<SkinnedRenderer>(Hidden::Include))
            UnregInUseSkinnedMesh(renderer);
        DestroyNow(copy);
    }
}

void AvatarMesh::SetHideRender(bool hide) {
    mHideRender = hide;
    HideRenders();
}

void AvatarMesh::HideRenders() {
    ForEachRenderer([this](SkinnedRenderer& renderer) { renderer.SetEnabled(!mHideRender); });
    // While a mesh is loading the skeleton's child is left alone. The first pass after that picks
    // the first child once and keeps it for later calls.
    if (const Ref<SceneObject> skeleton = Skeleton(); skeleton && !IsAnyMeshInLoading()) {
        if (!std::exchange(findChild, true) && !skeleton->Children().IsEmpty())
            childBindObj = skeleton->Children().First();
        if (childBindObj) childBindObj->SetActive(!mHideRender);
    }
    for (const auto& [part, request] : mAllBinded)
        for (const Ref<SceneObject>& copy : request->binded)
            if (copy) copy->SetActive(!mHideRender);
}

// Works on the objects, not on the renderers' enabled flag that SetHideRender uses, so a part
// shows only when both allow it.
void AvatarMesh::HideMeshs(bool hide) {
    ForEachRenderer([&](SkinnedRenderer& renderer) { renderer.Owner()->SetActive(!hide); });
}

void AvatarMesh::SetLayer(int32_t layer) {
    if (layer == mMeshLayer) return;
    Owner()->SetLayerRecursively(layer);
    mMeshLayer = layer;
}

void AvatarMesh::SetQuality(SkinQuality quality) {
    mQuality = quality;
    ForEachRenderer([&](SkinnedRenderer& renderer) { renderer.quality = quality; });
}

void AvatarMesh::SetShadowCastMode(ShadowMode mode) {
    mShadowMode = mode;
    ForEachRenderer([&](SkinnedRenderer& renderer) { renderer.shadowMode = mode; });
}

void AvatarMesh::SetScale(Vector3 scale) {
    mScale = scale;
    Zoom(1);
}

// Starts from the stored scale, so factors do not add up: with mScale 2, Zoom(1.5) gives 3 and
// Zoom(1) gives 2 again.
void AvatarMesh::Zoom(float factor) { cachedTransform()->SetLocalScale(mScale * factor); }

// Divides axis by axis and yields 0 where the scale is 0, so (4, 6, 5) by (2, 3, 0) gives (2, 2,
// 0).
Vector3 AvatarMesh::Vector3Zoom(Vector3 v, Vector3 s) {
    for (int32_t axis = 0; axis < Vector3::length(); ++axis) v[axis] = s[axis] == 0 ? 0 : v[axis] / s[axis];
    return v;
}

void AvatarMesh::RecalculateBounds() {
    mIsBoundsDirty = false;
    mBounds = {};
    const Transform& place = *cachedTransform();
    // Scale is left out of this matrix, since a zero axis would make it impossible to invert, and
    // is divided out afterwards. For an unrotated avatar at x = 10 with scale 2, a corner at world
    // x = 14 becomes 4 here and 2 after Vector3Zoom.
    const Matrix4 toUnscaled = glm::inverse(ComposeMatrix(place.Position(), place.Rotation(), Vector3(1)));
    ForEachRenderer([&](SkinnedRenderer& renderer) {
        const Bounds box = renderer.LocalBounds().Transformed(toUnscaled * renderer.GetTransform()->LocalToWorld());
        mBounds.Include(Vector3Zoom(box.Min(), place.WorldScale()));
        mBounds.Include(Vector3Zoom(box.Max(), place.WorldScale()));
    });
}

void AvatarMesh::RecalculateTangent(const Ref<Mesh>& mesh) {
    auto& [done, calls] = Immortal<TangentCache>();
    // TryAdd succeeds once for an instance id, so a mesh shared by many avatars is not computed
    // again for each.
    if (mesh && mesh->IsDrawable() && done.TryAdd(mesh->InstanceId(), mesh)) mesh->RecalculateTangents();
    // Every call counts, even one without a mesh; calls 10, 20 and so on drop the entries whose
    // mesh is gone.
    if (++calls % kTangentCallsPerPurge != 0) return;
    for (const auto& [id, known] : done)
        if (!known) done.Remove(id);
}

bool AvatarMesh::SetHeadBoneLookTarget(const Ref<Transform>& target) {
    if (!target) {
        mHeadBone = nullptr;
        return true;
    }
    if (!mHeadBone) mHeadBone = New<FakeHeadIKBone>();
    mHeadBone->target = target;
    // May find nothing before CacheBones has run; RotateTowardTarget then does nothing, and
    // CacheBones fills the bone in later.
    mHeadBone->bone = GetBone(kHeadBone);
    return true;
}
