#pragma once

#include <string>

#include "assets/LoadStates.h"
#include "assets/SoleComponent.h"
#include "base/Dictionary.h"

class Bundle;
class BundleAssetLoader;
class LevelLoader;

/// The middle layer of loading: single assets for `AssetLoadTool`, whole bundles for one owner each, and scenes.
class ResourceManager final : public SoleComponent<ResourceManager> {
public:
    using BundleCallback = Callback<std::string_view, Ref<Bundle>>;

    /// Told the bundle's name, the asset's name and the asset.
    NOT_REFLECTED [[clang::no_destroy]] static inline Callback<std::string_view, std::string_view, Ref<EngineObject>>
        AssetLoadedCallBack;
    /// Asked when the scene on show is requested again. By answering true it takes over the announcement that the
    /// scene is loaded, and makes it when it likes by calling its argument.
    [[clang::no_destroy]] static inline Delegate<bool(Callback<>)> SameScameLoadEvent;
    /// Keeps the bundles of one small and one large map after they are left, for `SceneCacheTime` seconds.
    static inline bool UseSceneCache = true;
    static inline float SceneCacheTime = 300;

    /// For `AssetLoadTool`, which is what features use.
    void LoadAsset(std::string_view abName, std::string_view resName, eAssetLoadQueue assetQueue);
    void ReleaseAsset(std::string_view abName, std::string_view resName);
    /// Whether an asset that was asked for will never come. Its holders get no callback, so they have to ask.
    bool HasFailed(std::string_view abName, std::string_view resName) const;

    /// Loads a whole bundle and holds it for `lockObj`. The callback runs once, on a later frame; its bundle is empty
    /// when that is unknown or did not open. It never runs when another owner holds the bundle.
    void LoadAllAssets(std::string_view abName, eAssetLoadQueue assetQueue, const Ref<Object>& lockObj,
                       BundleCallback callback);
    /// Also drops a callback that has not run yet.
    void ReleaseAllAssets(std::string_view abName, const Ref<Object>& unLockObj);

    /// Each stage is broadcast as "Key_LevelLoadState". A request made during another load waits for that.
    void LoadLevel(std::string_view abName, std::string_view levelName, bool additive);
    /// Gives back an earlier scene, beside which the current one was loaded.
    void ReleaseLevel(std::string_view abName, std::string_view levelName);
    /// Gives back every scene, and forgets the requests that wait.
    void ReleaseCurLevel();

    bool IsLevelDone() const;
    float LevelLoadProgress() const;
    eLevelLoadState CurLevelLoadState() const { return mCurLevelLoadState; }

private:
    void OnCreate() override;
    void OnFrame() override;
    void OnDispose() override;

    /// The bundle's loader, made or kept from being released.
    Ref<BundleAssetLoader> UseLoader(std::string_view abName, eAssetLoadQueue queue);
    Ref<BundleAssetLoader> CreateLoaderAndLoadAssetBundle(std::string_view abName, eAssetLoadQueue queue);
    void OnAssetBundleLoaded(const std::string& abName, const Ref<Bundle>& bundle);
    void ReleaseIfUnused(const Ref<BundleAssetLoader>& loader);
    void ReleaseAssetBundle(std::string abName);
    void CheckBundleNeedTable();
    void CheckReleaseList();

    void SwitchLevel(Ref<LevelLoader> request);
    void AnnounceSameLevel(std::string levelName);
    void EnterLevelState(eLevelLoadState state, std::string levelName);
    void StartSceneIfBundleIsThere();
    void UpdateLevelLoad();
    void ActiveScene();
    void OnSceneLoaded(const std::string& sceneName);
    void LoadWaitingLevel();

    Ref<LevelLoader>& CacheSlotOf(const LevelLoader& level);
    void ReleaseLevel(const Ref<LevelLoader>& loader);
    void ReleaseLastLevels();
    void ReleaseSceneBundle(const LevelLoader& level);
    void CheckSceneCacheTime();

    Dictionary<std::string, Ref<BundleAssetLoader>> mBundleDic;
    Dictionary<std::string, Ref<BundleAssetLoader>> mWaitReleaseBundleDic;
    Dictionary<std::string, BundleCallback> mBundleNeedDic;
    HashSet<std::string> mSceneBundles;  // held for a scene, whatever else uses them

    Ref<LevelLoader> mCurLevelLoader;
    List<Ref<LevelLoader>> mLastLevelLoaders;
    List<Ref<LevelLoader>> mWaitLoadLevel;
    Ref<LevelLoader> mSmallLevelLoader;
    Ref<LevelLoader> mBigLevelLoader;
    eLevelLoadState mCurLevelLoadState = eLevelLoadState::None;
};
