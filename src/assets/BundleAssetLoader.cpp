/*
 * Counts the references on the assets of a bundle and passes each loaded asset on through
 * `ResourceManager::AssetLoadedCallBack`. A request made before the bundle is there only leaves a
 * record, and `OnBundleLoaded` later starts a load for each record. The derived loader hands its
 * results to `OnAssetLoad`, which stores them in the record if there still is one. Later requests
 * for a stored asset are answered from the record.
 */
#include "assets/BundleAssetLoader.h"

#include "assets/ResourceManager.h"
#include "base/Log.h"
#include "engine/bundle/Bundle.h"

namespace {

std::string Describe(const Ref<Object>& owner) {
    const Object* object = owner.Identity();
    return object ? ReadableName(typeid(*object)) : "null";
}

}  // namespace

void AssetRef::ClearAllData() {
    mObj = nullptr;
    mRefCount = 0;
    AssetName.clear();
    isMissing = false;
}

void BundleAssetLoader::LoadAsset(std::string_view resName) {
    Ref<AssetRef>& record = mAssetRefDic.GetOrAdd(resName);
    if (!record) {
        record = CSPool<AssetRef>::GetInstance().Spawn();
        record->AssetName = resName;
    }
    // Counted at the request and not at the arrival, so that a release made before the asset is
    // there balances it.
    record->IncreaseRef();
    if (record->Asset())
        ResourceManager::AssetLoadedCallBack(AssetBundleName, resName, record->Asset());
    else if (IsBundleLoaded)
        DoLoadAsset(resName);
}

void BundleAssetLoader::ReleaseAsset(std::string_view resName) {
    const Ref<AssetRef> record = mAssetRefDic.GetOr(resName);
    if (!record) return Log::Error("repeat release asset:{0} in bundle:{1}", resName, AssetBundleName);
    record->DecreaseRef();
    // After two requests for a name, the first release leaves a count of 1 and the second removes
    // the record. A load still running then finds no record in `OnAssetLoad`, and its result is
    // not reported.
    if (!record->IsUnused()) return;
    mAssetRefDic.Remove(resName);
    CSPool<AssetRef>::GetInstance().Despawn(record);
    DoReleaseAsset(resName);
}

bool BundleAssetLoader::HasFailed(std::string_view resName) const {
    const Ref<AssetRef> record = mAssetRefDic.GetOr(resName);
    return hasFailed || (record && record->isMissing);
}

void BundleAssetLoader::OnBundleLoaded(const Ref<::Bundle>& bundle) {
    Bundle = bundle;
    IsBundleLoaded = true;
    for (const auto& [resName, record] : mAssetRefDic) DoLoadAsset(resName);
}

void BundleAssetLoader::OnAssetLoad(std::string_view resName, const Ref<EngineObject>& obj) {
    const Ref<AssetRef> record = mAssetRefDic.GetOr(resName);
    if (!record) return Log::Info("asset:{0} in bundle {1} don't need callback", resName, AssetBundleName);
    record->SetAsset(obj);
    // A missing asset keeps its record and references, so that `HasFailed` can tell; a further
    // request for it starts another load.
    record->isMissing = !obj;
    if (obj)
        ResourceManager::AssetLoadedCallBack(AssetBundleName, resName, obj);
    else
        Log::Error("not find res:{0} in assetBundle:{1}", resName, AssetBundleName);
}

bool BundleAssetLoader::BundleLock(const Ref<Object>& lockObj, bool isLock) {
    // Owners go by identity, so that one can still let go while it is being destroyed.
    if (mLockObj.Identity() && mLockObj.Identity() != lockObj.Identity()) {
        if (isLock)
            Log::Error("lock assetBundle:{0} faild,it has be locked by:{1}.", AssetBundleName, Describe(mLockObj));
        else
            Log::Error("unlock assetBundle:{0} faild,it has be locked by:{1},but unlock object is {2} .",
                       AssetBundleName, Describe(mLockObj), Describe(lockObj));
        return false;
    }
    if (isLock && !lockObj.Identity()) {
        Log::Error("assetBundle:{0} lock object can't be null.", AssetBundleName);
        return false;
    }
    // Reached when the bundle is free or held by `lockObj` itself. Locks are not counted: one
    // unlock undoes repeated locks by the same owner, and unlocking a free bundle succeeds.
    mLockObj = isLock ? lockObj : nullptr;
    return true;
}

void BundleAssetLoader::ClearAllData() {
    IsBundleLoaded = hasFailed = false;
    AssetBundleName.clear();
    Bundle = nullptr;
    for (const auto& [resName, record] : mAssetRefDic) CSPool<AssetRef>::GetInstance().Despawn(record);
    mAssetRefDic.Clear();
}

void StandardBundleAssetLoader::OnBundleLoaded(const Ref<::Bundle>& bundle) {
    if (bundle) return BundleAssetLoader::OnBundleLoaded(bundle);
    // `IsBundleLoaded` stays false, so later requests only leave records, and `HasFailed` is true
    // for every name.
    hasFailed = true;
    Log::Error("assetBundle:{0} is not exist", AssetBundleName);
}

void StandardBundleAssetLoader::DoLoadAsset(std::string_view resName) {
    // A name may be released and requested again while its load runs; that load then serves the
    // new record.
    if (!Bundle || mLoadingAssetDic.ContainsKey(resName)) return;
    const Ref<AssetLoading> loading = mLoadingAssetDic.Add(resName, Bundle->LoadAsync(resName));
    // The load may outlast the loader, hence the weak reference, and the name is copied because
    // the view may not live that long. `Remove` fails once `ClearAllData` has emptied the table,
    // which discards a late result.
    loading->completed = [self = WeakRef(this), name = std::string(resName)](const Ref<Operation>& done) {
        if (self && self->mLoadingAssetDic.Remove(name)) self->OnAssetLoad(name, done.Cast<AssetLoading>()->Result());
    };
}

void StandardBundleAssetLoader::ClearAllData() {
    BundleAssetLoader::ClearAllData();
    if (mLoadingAssetDic.IsEmpty()) return;
    mLoadingAssetDic.Clear();
    Log::Error("recycle loader when asset is async loading may be caused some unknown problems");
}
