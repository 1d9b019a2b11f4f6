/*
 * Keeps one loader for each bundle name and passes asset requests on to it, making the loader and
 * starting the download on first use. Requests go through UseLoader, which also takes the bundle
 * off the release list. Giving back an asset or a whole bundle only puts an unused bundle on that
 * list, and CheckReleaseList frees it once its loader can be recycled.
 */
#include "assets/ResourceManager.h"

#include "assets/AssetBundleManager.h"
#include "assets/BundleAssetLoader.h"
#include "base/Log.h"
#include "engine/bundle/SceneLoad.h"

void ResourceManager::OnCreate() {
    // The base call registers this object; without it Instance() throws NullError.
    SoleComponent::OnCreate();
    AssetBundleManager::BundleLoadCallBack = {this, &ResourceManager::OnAssetBundleLoaded};
}

// A scene that was activated but not yet reported as loaded leaves this handler subscribed.
void ResourceManager::OnDispose() { SceneLoad::sceneLoaded -= {this, &ResourceManager::OnSceneLoaded}; }

void ResourceManager::OnFrame() {
    CheckBundleNeedTable();
    CheckReleaseList();
    CheckSceneCacheTime();
    UpdateLevelLoad();
}

void ResourceManager::LoadAsset(std::string_view abName, std::string_view resName, eAssetLoadQueue assetQueue) {
    UseLoader(abName, assetQueue)->LoadAsset(resName);
}

void ResourceManager::ReleaseAsset(std::string_view abName, std::string_view resName) {
    const Ref<BundleAssetLoader> loader = mBundleDic.GetOr(abName);
    if (!loader) return;
    loader->ReleaseAsset(resName);
    ReleaseIfUnused(loader);
}

bool ResourceManager::HasFailed(std::string_view abName, std::string_view resName) const {
    const Ref<BundleAssetLoader> loader = mBundleDic.GetOr(abName);
    return loader && loader->HasFailed(resName);
}

void ResourceManager::LoadAllAssets(std::string_view abName, eAssetLoadQueue assetQueue, const Ref<Object>& lockObj,
                                    BundleCallback callback) {
    const Ref<BundleAssetLoader> loader = UseLoader(abName, assetQueue);
    // The lock is refused while another owner holds the bundle, and the callback is then dropped.
    if (loader->BundleLock(lockObj, true))
        mBundleNeedDic.Set(abName, std::move(callback));
    else
        ReleaseIfUnused(loader);
}

void ResourceManager::ReleaseAllAssets(std::string_view abName, const Ref<Object>& unLockObj) {
    const Ref<BundleAssetLoader> loader = mBundleDic.GetOr(abName);
    if (!loader || !loader->BundleLock(unLockObj, false)) return;
    // CheckBundleNeedTable looks the loader up by name, so the entry has to go before the loader
    // can be released.
    mBundleNeedDic.Remove(abName);
    ReleaseIfUnused(loader);
}

Ref<BundleAssetLoader> ResourceManager::UseLoader(std::string_view abName, eAssetLoadQueue queue) {
    // A loader left on the list could be freed by CheckReleaseList although it is wanted again.
    mWaitReleaseBundleDic.Remove(abName);
    const Ref<BundleAssetLoader> loader = mBundleDic.GetOr(abName);
    return loader ? loader : CreateLoaderAndLoadAssetBundle(abName, queue);
}

Ref<BundleAssetLoader> ResourceManager::CreateLoaderAndLoadAssetBundle(std::string_view abName, eAssetLoadQueue queue) {
    const Ref<BundleAssetLoader> loader = CSPool<StandardBundleAssetLoader>::GetInstance().Spawn();
    // OnAssetBundleLoaded finds the loader by name, so it is registered before the download is
    // asked for.
    mBundleDic.Add(abName, loader);
    loader->Init(abName);
    AssetBundleManager& bundles = AssetBundleManager::Instance();
    bundles.DownLoadAssetBundle(abName, queue);
    // An unknown bundle gets a loader too, marked as failed, so that whoever waits for it is
    // answered with an empty bundle.
    loader->hasFailed = !bundles.IsAssetBundleExisted(abName);
    return loader;
}

void ResourceManager::OnAssetBundleLoaded(const std::string& abName, const Ref<Bundle>& bundle) {
    const Ref<BundleAssetLoader> loader = mBundleDic.GetOr(abName);
    if (!loader) return Log::Error("ResourceManager not cache asset bundle : {0}", abName);
    loader->OnBundleLoaded(bundle);
    StartSceneIfBundleIsThere();
}

void ResourceManager::CheckBundleNeedTable() {
    for (const auto& [abName, callback] : mBundleNeedDic) {
        const Ref<BundleAssetLoader> loader = mBundleDic[abName];
        if (!loader->IsBundleLoaded && !loader->hasFailed) continue;
        // Removed before the call, so that a new request which the callback makes for the same
        // bundle is not removed with it.
        mBundleNeedDic.Remove(abName);
        Guarded(abName, [&, &name = abName, &call = callback] { call(name, loader->Bundle); });
        // Whole bundles are large, so each gets a frame to itself.
        return;
    }
}

void ResourceManager::ReleaseIfUnused(const Ref<BundleAssetLoader>& loader) {
    const std::string& abName = loader->AssetBundleName;
    // A bundle held for a scene is not listed even when none of its assets is in use;
    // ReleaseSceneBundle ends that hold before it comes here.
    if (loader->IsUnused() && !mSceneBundles.Contains(abName)) mWaitReleaseBundleDic.Set(abName, loader);
}

void ResourceManager::CheckReleaseList() {
    for (const auto& [abName, loader] : mWaitReleaseBundleDic)
        if (loader->CanBeRecycled()) ReleaseAssetBundle(abName);
}

// CheckReleaseList passes the key of the very entry that is removed below, so the name is taken by
// value.
void ResourceManager::ReleaseAssetBundle(std::string abName) {
    const Ref<BundleAssetLoader> loader = mBundleDic[abName];
    mBundleDic.Remove(abName);
    mWaitReleaseBundleDic.Remove(abName);
    CSPool<StandardBundleAssetLoader>::GetInstance().Despawn(loader.Cast<StandardBundleAssetLoader>());
    AssetBundleManager::Instance().ReleaseAssetBundle(abName);
}
