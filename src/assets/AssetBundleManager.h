#pragma once

#include <array>
#include <string>

#include "assets/LoadStates.h"
#include "assets/SoleComponent.h"
#include "base/Dictionary.h"
#include "base/Queue.h"
#include "core/Messenger.h"

class AssetBundleRef;
class Bundle;

/// The lowest layer of loading: opens bundle files from three queues, counts references through their dependencies,
/// and unloads what has gone unused for a while. Features go through `ResourceManager` and the layers above it.
class AssetBundleManager final : public SoleComponent<AssetBundleManager> {
public:
    /// From a bundle's name to its file, whether that is on the device, and where in it the bundle starts.
    using BundlePathDelegate = Delegate<void(std::string_view, std::string&, bool&, uint64_t&)>;
    /// The bundle is empty when its file failed to open.
    using AssetBundleLoadCallBack = Callback<std::string, Ref<Bundle>>;

    NOT_REFLECTED [[clang::no_destroy]] static inline BundlePathDelegate DoPathAccess;
    NOT_REFLECTED [[clang::no_destroy]] static inline AssetBundleLoadCallBack BundleLoadCallBack;
    /// Cleared while bundle files are being rewritten.
    NOT_REFLECTED static inline bool CanUnloadAssetBundle = true;
    NOT_REFLECTED [[clang::no_destroy]] static inline Callback<> AssetBundleUnloadEvent;
    /// Bundles are due to be unloaded, but unloading is paused.
    NOT_REFLECTED [[clang::no_destroy]] static inline Callback<> AssetBundleWillUnloadEvent;
    /// Assets are read as loose files of the project rather than from bundles; never so in the client.
    static inline bool IsSimulateEditorMode = false;

    /// The manifest has been read. Until then only unmanaged bundles are known, and none is loaded.
    bool IsInitialized() const { return mIsInitialized; }
    bool IsAssetBundleExisted(std::string_view abName) const { return mAssetBundleRefsDic.ContainsKey(abName); }

    /// Takes a reference on the bundle and what it needs; `BundleLoadCallBack` tells when all of that is loaded.
    void DownLoadAssetBundle(std::string_view abName, eAssetLoadQueue loadQueue);
    void ReleaseAssetBundle(std::string_view abName);
    /// Makes known a bundle that the manifest may not list.
    void AddUnmanagedAbRef(std::string_view abName, List<std::string> deps = {});

    void ReleaseAllUnusedBundles();
    /// Unloads the bundle on the next frame, if nothing uses it then.
    void ImmeReleaseWaitUnloadBundle(std::string_view abName);

    /// Null for an unknown name.
    NOT_REFLECTED Ref<AssetBundleRef> Find(std::string_view abName) const { return mAssetBundleRefsDic.GetOr(abName); }

private:
    using Entry = Ref<AssetBundleRef>;

    static constexpr int32_t mAllowedRequestCnt = 5;
    static constexpr float mBundleFreeTime = 60;
    static constexpr float mFreeBundleCheckInterval = 10;
    static constexpr int32_t mCacheUnloadBundleCount = 100;
    static constexpr int32_t mCacheUnloadBundleCountEvent = 120;

    void OnCreate() override;
    void OnStart() override { StartRoutine(ReadManifest()); }
    void OnFrame() override;
    void OnLowMemory() override;
    void OnDispose() override;
    void OnSceneLoaded(const std::string&) { ReleaseAllUnusedBundles(); }

    Routine ReadManifest();
    const List<Entry>& DependenciesOf(const Entry& entry);

    void LoadAssetBundleInternal(const Entry& entry, eAssetLoadQueue queue);
    void ReleaseAssetBundleInternal(const Entry& entry);
    void ReleaseDependencies(const Entry& entry);

    void CheckLoadingList();
    void CheckLoadedList();
    bool IsAssetBundleLoaded(const Entry& entry);
    void DoNextLoad();
    Entry TakeNextWaiting();
    void StartLoadBundle(const Entry& entry);

    void CheckUnloadList();
    void MarkForUnload(const Entry& entry);
    /// The first that was given back long enough ago, or none.
    Entry FirstDueForUnload(float now) const;
    void DoReleaseAssetBundle(const Entry& entry);
    Routine ReleaseNextFrame(Entry entry);

    Subscriptions mSubscriptions;
    Dictionary<std::string, Entry> mAssetBundleRefsDic;
    std::array<Queue<Entry>, 3> mAssetRequestsDic;
    List<Entry> mLoadingList;
    HashSet<Entry> mFeedbackList;  // asked for by name, and not yet reported
    /// Walked in each check, which a set could not be without a copy.
    List<Entry> mUnloadList;
    float mLastCheckTime = 0;
    bool mIsInitialized = false;
};
