/*
 * Loads a limited number of bundle files at a time and unloads them some time after their last
 * reference is gone. A request counts a reference on the bundle and its dependencies and queues
 * what is not loaded; OnFrame then finishes loads, reports complete requests, starts new loads and
 * looks for bundles to unload, in that order. LoadState ties the lists together: UnLoad, WaitLoad,
 * Loading, Loaded and, with the count back at zero, WaitUnload. OnFrame does nothing until
 * ReadManifest has succeeded.
 */
#include "assets/AssetBundleManager.h"

#include "assets/AssetBundleRef.h"
#include "assets/GlobalPath.h"
#include "base/Log.h"
#include "base/reflect/Enums.h"
#include "core/MessengerKeyDefine.h"
#include "core/defines/ClientHooks.h"
#include "engine/bundle/Bundle.h"
#include "engine/bundle/BundleManifest.h"
#include "engine/bundle/SceneLoad.h"
#include "engine/scene/Time.h"

using enum eAssetLoadState;

namespace {

struct BundlePlace {
    std::string path;
    bool exists = false;
    uint64_t offset = 0;
};

BundlePlace PlaceOf(std::string_view abName) {
    BundlePlace place;
    AssetBundleManager::DoPathAccess(abName, place.path, place.exists, place.offset);
    return place;
}

}  // namespace

void AssetBundleManager::OnCreate() {
    SoleComponent::OnCreate();
    IsSimulateEditorMode = false;
    DoPathAccess = [](std::string_view abName, std::string& path, bool& exists, uint64_t& offset) {
        ZebPack::GlobalPath::GetBundlePathConsiderPatch(abName, path, exists, offset);
    };
    mSubscriptions.Add(MessengerKeyDefine::Key_UnloadAssetBundle, {this, &AssetBundleManager::CheckUnloadList});
    SceneLoad::sceneLoaded += {this, &AssetBundleManager::OnSceneLoaded};
}

void AssetBundleManager::OnDispose() {
    mSubscriptions.RemoveAll();
    SceneLoad::sceneLoaded -= {this, &AssetBundleManager::OnSceneLoaded};
}

Routine AssetBundleManager::ReadManifest() {
    const std::string_view name = ZebPack::GlobalPath::abManifestName;
    const BundlePlace place = PlaceOf(name);
    if (!place.exists) {
        Log::Error("not exist manifest bundle at path:{0}", place.path);
        co_return;
    }
    const Entry entry = New<AssetBundleRef>(name, List<std::string>());
    // Set by hand because OnAssetBundleRepair ignores a repair unless the entry is Loading or
    // WaitUnload, and this entry does not pass through StartLoadBundle.
    entry->LoadState = Loading;
    entry->StartLoad(place.path, place.offset);
    co_await Until({entry, &AssetBundleRef::IsDone});
    if (!entry->Bundle) {
        Log::Error("{0} is not a assetBundle.AssetBundleManager init failed.", place.path);
        co_return;
    }

    const Ref<AssetLoading> loading = entry->Bundle->LoadAsync(BundleManifest::kAssetName);
    co_await loading->End();
    const Ref<BundleManifest> manifest = loading->Result().As<BundleManifest>();
    entry->Bundle->Unload(false);
    if (!manifest) {
        Log::Error("Failed to load assetbundle manifest at path {0}, name {1}", place.path, name);
        co_return;
    }
    for (const std::string& abName : manifest->BundleNames())
        AddUnmanagedAbRef(abName, manifest->AllDependencies(abName));
    mIsInitialized = true;
}

void AssetBundleManager::AddUnmanagedAbRef(std::string_view abName, List<std::string> deps) {
    mAssetBundleRefsDic.Set(abName, New<AssetBundleRef>(abName, std::move(deps)));
}

// Names are turned into entries on the first call and not while the manifest is being read, when a
// dependency may not be in the dictionary yet. The exchange empties the names, so later calls add
// nothing twice.
const List<AssetBundleManager::Entry>& AssetBundleManager::DependenciesOf(const Entry& entry) {
    for (const std::string& name : std::exchange(entry->AllDependencies, {}))
        entry->mDependencies.Add(mAssetBundleRefsDic[name]);
    return entry->mDependencies;
}

void AssetBundleManager::OnFrame() {
    if (!mIsInitialized) return;
    CheckLoadingList();
    CheckLoadedList();
    DoNextLoad();
    CheckUnloadList();
}

void AssetBundleManager::DownLoadAssetBundle(std::string_view abName, eAssetLoadQueue loadQueue) {
    const Entry entry = Find(abName);
    if (!entry) return Log::Error("not find assetbundle:{0} in mainifest", abName);
    // A script can pass any number.
    LoadAssetBundleInternal(entry, std::clamp(loadQueue, eAssetLoadQueue::Quick, eAssetLoadQueue::Slow));
    mFeedbackList.Add(entry);
}

// Each request adds one reference to the entry and, through the recursion, to its dependencies. If
// A needs B and is requested twice, both stand at 2, and B was queued before A. An entry already
// loading or loaded gains the references but is not queued again.
void AssetBundleManager::LoadAssetBundleInternal(const Entry& entry, eAssetLoadQueue queue) {
    ++entry->mRefCnt;
    entry->FreeTime = 0;
    if (entry->LoadState == WaitUnload) {
        // Its dependencies still hold the one reference that was kept for it.
        entry->LoadState = mUnloadList.Remove(entry) ? Loaded : Loading;
        return;
    }
    for (const Entry& dependency : DependenciesOf(entry)) LoadAssetBundleInternal(dependency, queue);
    if (entry->LoadState != UnLoad) return;
    entry->LoadState = WaitLoad;
    mAssetRequestsDic[static_cast<size_t>(queue) - static_cast<size_t>(eAssetLoadQueue::Quick)].Enqueue(entry);
}

void AssetBundleManager::ReleaseAssetBundle(std::string_view abName) {
    if (const Entry entry = Find(abName)) ReleaseAssetBundleInternal(entry);
}

// While references remain, a release passes one on to the dependencies. At zero, a loaded or
// loading entry keeps its last one on them until DoReleaseAssetBundle: with A and B at 2, two
// releases of A leave A at 0 and B at 1, so B is not unloaded under A. An entry in WaitLoad has
// opened nothing and lets go at once; its place in the queue is skipped later.
void AssetBundleManager::ReleaseAssetBundleInternal(const Entry& entry) {
    entry->mRefCnt = std::max(entry->mRefCnt - 1, 0);
    if (entry->mRefCnt > 0) return ReleaseDependencies(entry);
    entry->FreeTime = Time::Now();
    mFeedbackList.Remove(entry);
    switch (entry->LoadState) {
        case UnLoad: return Log::Error("AssetBundle:{0} is unloaded,why unload again.", entry->AssetBundleName);
        case WaitUnload: return Log::Error("AssetBundle:{0} had in unloadList", entry->AssetBundleName);
        case WaitLoad: entry->LoadState = UnLoad; return ReleaseDependencies(entry);
        case Loaded: MarkForUnload(entry); [[fallthrough]];
        case Loading: entry->LoadState = WaitUnload;
    }
}

void AssetBundleManager::ReleaseDependencies(const Entry& entry) {
    for (const Entry& dependency : DependenciesOf(entry)) ReleaseAssetBundleInternal(dependency);
}

// An entry released during its load joins mUnloadList here, once the load has ended, so that
// DoReleaseAssetBundle does not meet a request in flight.
void AssetBundleManager::CheckLoadingList() {
    for (const Entry& entry : mLoadingList) {
        if (!entry->IsDone()) continue;
        mLoadingList.Remove(entry);
        if (entry->LoadState == Loading)
            entry->LoadState = Loaded;
        else if (entry->LoadState == WaitUnload)
            MarkForUnload(entry);
        else
            Log::Error("AssetBundle:{0} has a error state:{1}", entry->AssetBundleName, EnumName(entry->LoadState));
    }
}

void AssetBundleManager::CheckLoadedList() {
    if (mFeedbackList.IsEmpty()) return;
    for (const Entry& entry : mFeedbackList.Items()) {
        // Taken out before the callback runs, so the callback can request the same bundle again.
        // The result of Remove also passes over an entry that an earlier callback released.
        if (!IsAssetBundleLoaded(entry) || !mFeedbackList.Remove(entry)) continue;
        Guarded(entry->AssetBundleName, [&] { BundleLoadCallBack(entry->AssetBundleName, entry->Bundle); });
    }
}

// Loaded also covers a file that failed to open, whose Bundle is then empty. The recursion needs
// dependencies without cycles.
bool AssetBundleManager::IsAssetBundleLoaded(const Entry& entry) {
    return entry->LoadState == Loaded &&
           !DependenciesOf(entry).Any([this](const Entry& dependency) { return !IsAssetBundleLoaded(dependency); });
}

void AssetBundleManager::DoNextLoad() {
    // With 3 of 5 slots in use, two entries are taken. Loads resumed from fetchOptionalBundle can
    // push the count past 5, which makes free negative and skips the loop.
    for (int32_t free = mAllowedRequestCnt - mLoadingList.Count(); free > 0; --free) {
        const Entry entry = TakeNextWaiting();
        if (!entry) return;
        StartLoadBundle(entry);
    }
}

// A slower queue is reached when those before it are empty. Entries whose state has moved on since
// they were queued are dropped, which also covers one that was queued twice.
AssetBundleManager::Entry AssetBundleManager::TakeNextWaiting() {
    for (Queue<Entry>& queue : mAssetRequestsDic) {
        while (!queue.IsEmpty())
            if (Entry entry = queue.Dequeue(); entry->LoadState == WaitLoad) return entry;
    }
    return nullptr;
}

void AssetBundleManager::StartLoadBundle(const Entry& entry) {
    if (entry->LoadState != WaitLoad) return;
    const BundlePlace place = PlaceOf(entry->AssetBundleName);
    // The entry stays WaitLoad, outside the queues and without a slot, while it is fetched. The
    // state check above drops the resumed call if the entry was released or started meanwhile.
    if (!place.exists)
        return Hooks().fetchOptionalBundle(entry->AssetBundleName,
                                           [self = Ref(this), entry] { self->StartLoadBundle(entry); });
    mLoadingList.Add(entry);
    entry->LoadState = Loading;
    entry->StartLoad(place.path, place.offset);
}

void AssetBundleManager::CheckUnloadList() {
    if (mUnloadList.IsEmpty()) return;
    const float now = Time::Now();
    const bool isDue = now - mLastCheckTime >= mFreeBundleCheckInterval;
    if (!CanUnloadAssetBundle) {
        if (isDue || mUnloadList.Count() >= mCacheUnloadBundleCountEvent) AssetBundleWillUnloadEvent();
    } else if (isDue) {
        mLastCheckTime = now;
        // A release may take the dependencies out of the list as well.
        while (const Entry entry = FirstDueForUnload(now)) DoReleaseAssetBundle(entry);
    } else {
        const auto freeTime = [](const Entry& entry) { return entry->FreeTime; };
        while (mUnloadList.Count() > mCacheUnloadBundleCount) {
            // Between timed checks just the surplus goes: of 103 entries, the three released
            // longest ago, whatever their age. The entry is copied because DoReleaseAssetBundle
            // takes it out of the list, where a reference would no longer hold.
            const Entry oldest = *std::ranges::min_element(mUnloadList.Span(), {}, freeTime);
            DoReleaseAssetBundle(oldest);
        }
    }
}

void AssetBundleManager::MarkForUnload(const Entry& entry) {
    if (!mUnloadList.Contains(entry)) mUnloadList.Add(entry);
}

AssetBundleManager::Entry AssetBundleManager::FirstDueForUnload(float now) const {
    const Entry* due = mUnloadList.Find([&](const Entry& entry) { return now - entry->FreeTime >= mBundleFreeTime; });
    return due ? *due : nullptr;
}

void AssetBundleManager::DoReleaseAssetBundle(const Entry& entry) {
    const std::string& name = entry->AssetBundleName;
    if (!mUnloadList.Remove(entry)) return Log::Error("AssetBundle:{0} not in unload list, can't be released", name);
    if (entry->LoadState != WaitUnload)
        return Log::Error("AssetBundle:{0} release failed,error state:{1}", name, EnumName(entry->LoadState));
    entry->LoadState = UnLoad;
    entry->Unload();
    // Gives back the reference kept since ReleaseAssetBundleInternal. A loaded dependency that
    // falls to zero is unloaded right away, without waiting its own 60 seconds; one still used
    // elsewhere is not in the list.
    for (const Entry& dependency : DependenciesOf(entry)) {
        ReleaseAssetBundleInternal(dependency);
        if (mUnloadList.Contains(dependency)) DoReleaseAssetBundle(dependency);
    }
    AssetBundleUnloadEvent();
}

void AssetBundleManager::ReleaseAllUnusedBundles() {
    if (mUnloadList.IsEmpty()) return;
    if (!CanUnloadAssetBundle) {
        mLastCheckTime = 0;
        return AssetBundleWillUnloadEvent();
    }
    for (const Entry& entry : List<Entry>(mUnloadList))
        if (mUnloadList.Contains(entry)) DoReleaseAssetBundle(entry);
}

void AssetBundleManager::OnLowMemory() {
    ReleaseAllUnusedBundles();
    Bundle::SweepUnusedAssets();
}

void AssetBundleManager::ImmeReleaseWaitUnloadBundle(std::string_view abName) {
    if (const Entry entry = Find(abName)) StartRoutine(ReleaseNextFrame(entry));
}

// The entry is passed by value so that the coroutine holds it across the wait. If it was requested
// again meanwhile, it has left mUnloadList and stays loaded.
Routine AssetBundleManager::ReleaseNextFrame(Entry entry) {
    // The caller's own release takes a frame to come down through the layers.
    co_await NextFrame();
    if (CanUnloadAssetBundle && mUnloadList.Contains(entry)) DoReleaseAssetBundle(entry);
}
