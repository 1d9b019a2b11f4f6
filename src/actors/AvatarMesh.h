#pragma once

#include <optional>

#include "actors/ActorTypes.h"
#include "actors/AvatarMeshMaterialLayer.h"
#include "assets/LoadStates.h"
#include "core/CSPool.h"
#include "engine/render/renderers/SkinnedRenderer.h"
#include "engine/scene/Component.h"
#include "engine/scene/Curve.h"
#include "engine/scene/StepForesight.h"

class Animator;
class AssetHolder;
class AvatarMeshHolder;
class FakeHeadIKBone;
class InstanceHolder;
class ModeFlickerwState;
class ShaderCmd;
struct BindObject;

/// One animated model, made of a skeleton and any number of part meshes. They arrive on later frames and in any
/// order, are bound in tasks of the `BalanceTaskManager`, and are shown together once no part is loading.
class AvatarMesh final : public Component, public StepForesight {
public:
    /// What the event reports in place of a part.
    static constexpr int32_t kSkeleton = -1;
    /// Takes the head and eye textures.
    static constexpr int32_t kHeadPart = 0;
    static constexpr int32_t kWeaponPart = 2;

    AvatarMesh();

    const Ref<Transform>& cachedTransform() const { return GetTransform(); }

    // Empty names, and the names that were asked for already, change nothing.
    void SetSkeleton(const std::string& abName, const std::string& resName, eAssetLoadQueue queue);
    void SetChildMesh(int32_t part, const std::string& abName, const std::string& resName, eAssetLoadQueue queue);
    /// A texture that comes before the head waits for it.
    void SetHeadData(const Ref<Texture>& texture);
    /// The picture that the face wears now; none before the head is bound.
    Ref<Texture> HeadTexture() const;
    void SetEyeData(const std::string& abName, const std::string& resName);

    void ReleaseChildMesh(int32_t part);
    void ReleaseAllMesh();
    /// The parts stay, for the next skeleton.
    void ReleaseSkeleton();
    void SetEmpty() { ReleaseSkeleton(); }
    void ReleaseEyeData();
    /// Its shader layers, render settings and listeners stay.
    void ReleaseAll();
    void ReleaseAllData() { mHideRender = false; }

    void CopySkeletonFrom(const Ref<AvatarMesh>& other);
    void CopyChildMeshsFrom(const Ref<AvatarMesh>& other, bool haveWeapon) { CopyParts(*other, haveWeapon, false); }
    /// From the bundles for windows.
    void CopyChildMeshsToUI(const Ref<AvatarMesh>& other, bool haveWeapon) { CopyParts(*other, haveWeapon, true); }
    void CopyChildMeshFrom(const Ref<AvatarMesh>& other, int32_t part);
    void CopyHeadDataFrom(const Ref<AvatarMesh>& other);

    /// Never true of a skeleton without a controller.
    bool IsReady() const { return mSkeletonHolder && mAnimator; }
    /// The same, but a skeleton without a controller is ready as soon as it exists.
    bool IsUIModelReady() const;
    bool IsAnyMeshInLoading() const { return !mLoadingMeshTable.IsEmpty(); }
    const Ref<Animator>& GetAnimator() const { return mAnimator; }

    /// Hides the part's object, until the parts are next shown together.
    Ref<SkinnedRenderer> AllocOrGetSkinnedMeshRendererAt(int32_t part, bool needAlloc);
    void BindMesh(int32_t part, const Ref<AssetHolder>& holder);
    void CacheBones();
    Ref<Transform> GetBone(std::string_view name) const { return mBones.GetOr(name); }
    void BindBone(int32_t part);
    void BindAllMeshBone();
    void DebindAllMesh();
    void DestroyOldBind(int32_t part);

    bool hideRender() const { return mHideRender; }
    void SetHideRender(bool hide);
    /// Applies `hideRender` anew.
    void HideRenders();
    /// Switches the renderers' objects, as loading does.
    void HideMeshs(bool hide);
    void SetLayer(int32_t layer);
    int32_t GetLayer() const { return mMeshLayer; }
    void SetQuality(SkinQuality quality);
    /// Only a wish: the engine poses every mesh, on screen or off.
    bool updateWhenOffscreen() const { return mUpdateWhenOffscreen; }
    void SetUpdateWhenOffscreen(bool update) { mUpdateWhenOffscreen = update; }
    ShadowMode shadowCastMode() const { return mShadowMode; }
    void SetShadowCastMode(ShadowMode mode);
    void SetScale(Vector3 scale);
    /// A multiple of what `SetScale` gave.
    void Zoom(float factor);

    void SetBoundsDirty() { mIsBoundsDirty = true; }
    void RecalculateBounds();
    /// In the avatar's own space, and always around its origin.
    Bounds GetBounds() const { return mBounds; }
    /// `v` divided by `s`; an axis that is scaled to nothing gives 0.
    static Vector3 Vector3Zoom(Vector3 v, Vector3 s);
    /// Once for each mesh.
    static void RecalculateTangent(const Ref<Mesh>& mesh);

    NOT_REFLECTED void SetAnimatorParameters(const Ref<ActorAnimatorCache>& parameters) { mParameters = parameters; }
    /// Replays the actor's parameters, and jumps to the state of its pending trigger.
    void BindAnimatorParameters();
    void ResetAllTriggers();
    /// That layer of the controller gets all the weight.
    void SetOverrideAnimatorLayer(int32_t layer);
    /// An empty target ends the look.
    bool SetHeadBoneLookTarget(const Ref<Transform>& target);
    /// They swing only in windows.
    void SetSpringBone();

    void AddOverrideShader(const Ref<AvatarMeshMaterialLayer>& layer);
    /// These give false when no layer has that index.
    bool ActivateShaderLayer(int32_t layer, bool active);
    /// The curve runs from 0 to 1 over the duration. A layer that is being timed already is switched off.
    bool ActivateShaderLayerForSeconds(int32_t layerIdx, float duration, Symbol paramName, const Curve& paramCurve);
    void CaclBaseLayerIndex();
    void UpdateAllSkinnedMeshMaterial();
    void RegInUseSkinnedMesh(const Ref<SkinnedRenderer>& renderer, const Ref<Material>& material);
    /// Gives it back the materials that it was registered with.
    void UnregInUseSkinnedMesh(const Ref<SkinnedRenderer>& renderer);
    void SyncShaderLayer(const Ref<AvatarMesh>& m);

    // Commands take effect in the frame's late step, which drops them while the avatar is not fully loaded.
    void QueueShaderCmd(const Ref<ShaderCmd>& command) {
        mShaderParamCmds.push_back(command);
        ++mShaderCmdEpoch;
    }
    void SetShaderFloatParams(Symbol name, float value, int32_t layer);
    void SetShaderVecParam(Symbol name, Vector4 value, int32_t layer);
    void SetShaderTexture(Symbol name, const Ref<Texture>& value, int32_t layer);
    void SetShaderColorParams(Symbol name, Color value, int32_t layer);
    void SetColor(Color color);
    void ReleaseShaderCmd();
    // These read the materials, and not the queue.
    Color GetShaderColor(Symbol name, int32_t layer) const;
    Ref<Texture> GetShaderTexture(Symbol name, int32_t layer) const;
    float GetShaderFloat(Symbol name, int32_t layer) const;
    /// Changes with every command that is queued or dropped, and with every renderer or layer material that comes or
    /// goes. While it stays, the materials still hold what the commands before it gave them.
    int32_t ShaderCmdEpoch() const { return mShaderCmdEpoch; }
    /// Asks the memory for what its actor's frame step reads of it (the shader layers, the renderers' materials and the
    /// animator's parameters) some turns before: each depth follows the pointers that the one before asked for. It
    /// changes nothing.
    NOT_REFLECTED void ForeseeActorStep(int32_t depth) const;
    /// About what its actor's frame step reads of it.
    static size_t ActorStepFootprint();

    /// Fades the flickering model out or in.
    void StartHideRoutine(bool hide, const Ref<ModeFlickerwState>& state);
    void CancelHideRoutine();

private:
    /// Something for each of a handful of keys, in the order of their coming, looked up every frame: the pairs lie
    /// in one block, which a walk reads faster than a dictionary finds the key. Nothing that a walk over it runs
    /// changes it.
    template <class K, class T>
    class Few {
    public:
        T* Find(const K& key) {
            for (auto& [each, value] : mEntries)
                if (each == key) return &value;
            return nullptr;
        }
        const T* Find(const K& key) const { return const_cast<Few*>(this)->Find(key); }
        T GetOr(const K& key, const T& fallback = {}) const {
            const T* value = Find(key);
            return value ? *value : fallback;
        }
        T& GetOrAdd(const K& key) {
            T* value = Find(key);
            return value ? *value : mEntries.emplace_back(key, T()).second;
        }
        /// Adds, or replaces in place.
        void Set(const K& key, const T& value) { GetOrAdd(key) = value; }
        /// Keeps the order of the others.
        bool Remove(const K& key) {
            const auto found = std::ranges::find(mEntries, key, &std::pair<K, T>::first);
            if (found == mEntries.end()) return false;
            // The value goes last, since its destructor may come back here.
            [[maybe_unused]] const T removed = std::move(found->second);
            mEntries.erase(found);
            return true;
        }
        bool Contains(const T& value) const {
            return std::ranges::find(mEntries, value, &std::pair<K, T>::second) != mEntries.end();
        }
        List<K> Keys() const {
            List<K> keys;
            for (const auto& entry : mEntries) keys.Add(entry.first);
            return keys;
        }
        bool IsEmpty() const { return mEntries.empty(); }
        void Clear() { mEntries.clear(); }
        auto begin() { return mEntries.begin(); }
        auto end() { return mEntries.end(); }
        auto begin() const { return mEntries.begin(); }
        auto end() const { return mEntries.end(); }

    private:
        std::vector<std::pair<K, T>> mEntries;
    };
    /// Something for each shader layer that has one.
    template <class T>
    using ByLayer = Few<int32_t, T>;
    /// A renderer's material for each shader layer.
    using LayerMaterials = ByLayer<Ref<Material>>;
    using ShaderLayers = ByLayer<Ref<AvatarMeshMaterialLayer>>;
    /// By renderer, in the order of their registering.
    using RendererMaterials = Few<Ref<SkinnedRenderer>, LayerMaterials>;

    /// A part that has been asked for.
    struct BindedMeshDesc final : Object, IPoolObjectInterface {
        Ref<AssetHolder> holder;
        /// The copies of its bind objects.
        List<Ref<SceneObject>> binded;
        bool bindBone = false;

        void ClearAllData() override;
    };

    /// Passes the memory of the collections from one avatar on to the next.
    struct Container final : Object, IPoolObjectInterface {
        Dictionary<int32_t, Ref<BindedMeshDesc>> BindedDic;
        Dictionary<int32_t, Ref<SceneObject>> SkinnedMeshObjDic;
        RendererMaterials RenderersDic;
        Dictionary<Ref<SkinnedRenderer>, List<Ref<Material>>> OriRendersDic;
        ShaderLayers ShaderLayersDic;
        HashSet<Ref<AssetHolder>> LoadingMeshTable;
        Dictionary<std::string, Ref<Transform>> BonesDic;
        std::vector<Ref<ShaderCmd>> ShaderParamCmdsList;
        List<int32_t> TriggerParamHashList;

        void ClearAllData() override;
    };

    void OnLateFrame() override;
    void ForeseeLateFrame(int32_t depth) const override;
    size_t LateFrameFootprint() const override;
    /// The destroyed mark and what every frame reads.
    void ForeseeHotFields() const;
    /// At depth 0 the renderers' entries, then the renderers and their lists of materials, and last the materials:
    /// those of one layer, or all.
    void ForeseeRenderers(int32_t depth, std::optional<int32_t> layer = std::nullopt) const;
    void OnDispose() override;
    void SwapCollections();

    Ref<SceneObject> Skeleton() const;
    void OnLoadSkeletonCallBack(const Ref<InstanceHolder>& holder);
    static Routine OnBalanceLoadSkeletonCallBack(Ref<AvatarMesh> self, int32_t verification);
    void BindSkeleton();
    void ParkSkeleton(SceneObject& skeleton);
    void OnLoadMeshCallBack(const Ref<AssetHolder>& holder);
    static Routine OnBalanceLoadMeshCallBack(Ref<AvatarMesh> self, WeakRef<AssetHolder> holder);
    void BindPart(const Ref<AssetHolder>& holder);
    void DropPart(int32_t part);
    void IncreaseLoadingAsset(const Ref<AssetHolder>& holder) { mLoadingMeshTable.Add(holder); }
    bool DecreaseLoadingAsset(const Ref<AssetHolder>& holder) { return mLoadingMeshTable.Remove(holder); }
    /// Such a part stays requested, but no longer keeps the others hidden.
    void StopWaitingForFailedParts();
    void ShowIfComplete();
    void AnnounceLoaded(int32_t part);
    void CopyParts(const AvatarMesh& other, bool haveWeapon, bool forWindow);
    void OnLoadEyeCallBack(const Ref<AssetHolder>& holder);
    void ApplyEyeTexture();
    /// The head's own material of that sub-mesh, wherever the shader layers have moved it.
    Ref<Material> HeadMaterial(int32_t subMesh) const;

    /// Over those that were registered when it began, since what it does may register or drop some.
    template <class Act>
    void ForEachRenderer(const Act& act) const {
        for (const Ref<SkinnedRenderer>& renderer : mRenderers.Keys())
            if (renderer) act(*renderer);
    }
    Ref<SkinnedRenderer> PartRenderer(int32_t part) const;
    Ref<SceneObject> Attach(const BindObject& bind, const AvatarMeshHolder& data);
    void PlayOnEveryLayer(int32_t stateHash);
    void Replay(int32_t hash, const ActorAnimatorParam& parameter);
    void UpdateHeadLook();

    void CachedRenderers();
    void UpdateMaterial(const Ref<SkinnedRenderer>& renderer, LayerMaterials& byLayer);
    void ApplyShaderCmds();
    void ReturnShaderCmds();
    void UpdateOverrideParams();
    Ref<Material> FirstMaterialOf(int32_t layer) const;
    /// The layer of that index, or null; the one found last is kept at hand, as the shadow's is asked for in every
    /// frame.
    AvatarMeshMaterialLayer* ShaderLayerAt(int32_t index);
    Routine WaitForHide(bool hide, Ref<ModeFlickerwState> state);
    void SetAlphaScale(float alpha);

    // What every frame reads comes first, together, next to what the steps read of every component; the layers
    // themselves last, as the one found is kept at hand.
    RendererMaterials mRenderers;
    HashSet<Ref<AssetHolder>> mLoadingMeshTable;
    /// Its array is reached from here, as it is in every frame.
    std::vector<Ref<ShaderCmd>> mShaderParamCmds;
    /// Of `mShaderLayers`, which holds it; null when there is none to trust.
    AvatarMeshMaterialLayer* mFoundLayer = nullptr;
    /// Its actor sets the parameters in its own frame step.
    Ref<Animator> mAnimator;
    Ref<FakeHeadIKBone> mHeadBone;
    bool mIsBoundsDirty = false;
    bool mShaderLayerDirty = false;
    int32_t mFoundLayerIndex = 0;
    int32_t mShaderCmdEpoch = 0;
    int32_t mCurrBaseLayer = AvatarMeshMaterialLayer::baseLayer;
    int32_t mNumAdditiveLayer = 0;
    /// The timed layer; below 1 there is none.
    int32_t mOverrideLayer = -1;
    ShaderLayers mShaderLayers;

    Ref<Container> mContainer;
    Dictionary<int32_t, Ref<BindedMeshDesc>> mAllBinded;
    /// A part's renderer object outlasts the part.
    Dictionary<int32_t, Ref<SceneObject>> mChildSkinnedMeshObj;
    Dictionary<Ref<SkinnedRenderer>, List<Ref<Material>>> mOriRenders;
    Dictionary<std::string, Ref<Transform>> mBones;
    List<int32_t> mTriggerParamHashList;

    Ref<InstanceHolder> mSkeletonHolder;
    /// Counts the skeleton requests, so that the task of an earlier one can tell that it is stale.
    int32_t mSkeletonLoadVerification = 0;
    int32_t mOverrideAnimatorLayer = 0;
    Ref<ActorAnimatorCache> mParameters;
    Ref<Texture> mHeadTex;
    Ref<AssetHolder> mEyeHolder;
    /// The skeleton's first child, which is hidden with the avatar.
    Ref<SceneObject> childBindObj;
    bool findChild = false;

    bool mHideRender = false;
    bool mUpdateWhenOffscreen = false;
    int32_t mMeshLayer = 0;
    SkinQuality mQuality = SkinQuality::Auto;
    ShadowMode mShadowMode = ShadowMode::Off;
    Vector3 mScale{1};
    Bounds mBounds;

    float mOverrideLen = 0;
    float mOverrideElapsed = 0;
    Curve mOverrideAnimCurve;
    Symbol mOverrideParamName;
    Ref<RunningRoutine> hideRoutine;

public:
    // After the fields of every frame, which thus share the lines of the component's own.
    /// Of its binding tasks; the smaller runs first.
    int32_t InstantPriority = 0;
    /// Raised when the skeleton or a part has been bound.
    Callback<Ref<AvatarMesh>, int32_t> ResLoadedEventHandler;
    /// For scripts to keep their choices in.
    Color _ClothColor;
    Color _SecondClothColor;
    Color _HairColor;
};
