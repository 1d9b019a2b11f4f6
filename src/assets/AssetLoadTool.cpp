/*
 * Matches requests for single assets with the assets that `ResourceManager` delivers. Each request
 * becomes a pooled holder, listed under the number of its bundle and asset name; an arrival fills
 * the listed holders and marks the number, and the late step then runs their callbacks. A holder
 * leaves the list when its callback is due or when it is released, while its reference in
 * `ResourceManager` lasts until the release.
 */
#include "assets/AssetLoadTool.h"

#include "assets/ResourceManager.h"
#include "base/Log.h"

void AssetHolder::Release(Ref<AssetHolder>& holder) {
    // At the end of the program, holders may outlast the tool.
    if (AssetLoadTool::Exists()) AssetLoadTool::Instance().ReleaseAsset(holder);
    holder = nullptr;
}

void AssetHolder::Init(std::string_view abName, std::string_view resName, AssetLoadCallBack callback) {
    AssetBundleName = abName;
    AssetName = resName;
    mLoadCallBack = std::move(callback);
}

// The callback is taken out before it runs, so it runs at most once and may release this holder.
void AssetHolder::DoAssetCallBack() { std::exchange(mLoadCallBack, nullptr)(this); }

void AssetHolder::ClearAllData() {
    Init("", "", nullptr);
    Asset = nullptr;
}

void AssetLoadTool::OnCreate() {
    SoleComponent::OnCreate();
    ResourceManager::AssetLoadedCallBack = {this, &AssetLoadTool::OnAssetLoaded};
}

Ref<AssetHolder> AssetLoadTool::LoadAsset(std::string_view abName, std::string_view resName, AssetLoadCallBack callback,
                                          eAssetLoadQueue loadQueue) {
    if (abName.empty() || resName.empty()) {
        Log::Error("abName:{0},resName:{1} has empty parame", abName, resName);
        return nullptr;
    }
    const Ref<AssetHolder> holder = CSPool<AssetHolder>::GetInstance().Spawn();
    holder->Init(abName, resName, std::move(callback));
    // The holder is listed before the request goes out: an asset that is loaded already can be
    // reported inside that call, and only listed holders are filled.
    mAssetLoaderDic.GetOrAdd(mKeys.KeyOf(abName, resName)).Add(holder);
    ResourceManager::Instance().LoadAsset(abName, resName, loadQueue);
    return holder;
}

void AssetLoadTool::ReleaseAsset(Ref<AssetHolder>& holder) {
    const Ref<AssetHolder> released = std::exchange(holder, nullptr);
    if (!released || released->AssetBundleName.empty()) return;
    if (ResourceManager::Exists())
        ResourceManager::Instance().ReleaseAsset(released->AssetBundleName, released->AssetName);
    // A holder that still waits loses its callback here; one whose callback has run is no longer
    // listed.
    mAssetLoaderDic.GetOrAdd(mKeys.KeyOf(released->AssetBundleName, released->AssetName)).Remove(released);
    CSPool<AssetHolder>::GetInstance().Despawn(released);
}

void AssetLoadTool::OnAssetLoaded(std::string_view abName, std::string_view resName, const Ref<EngineObject>& asset) {
    const int32_t key = mKeys.KeyOf(abName, resName);
    for (const Ref<AssetHolder>& holder : mAssetLoaderDic.GetOrAdd(key)) holder->SetAsset(asset);
    mAssetLoadedTable.Add(key);
}

void AssetLoadTool::OnLateFrame() {
    if (mAssetLoadedTable.IsEmpty()) return;
    for (const int32_t key : mAssetLoadedTable.Items()) {
        mAssetLoadedTable.Remove(key);
        // Callbacks may request and release. A holder that joins meanwhile marks the key again when its asset is there.
        List<Ref<AssetHolder>>& waiting = mAssetLoaderDic[key];
        // `due` is fixed beforehand: with three holders waiting, a callback that requests the same
        // asset again adds a fourth, which is left for a later step.
        for (int32_t due = waiting.Count(); due > 0 && !waiting.IsEmpty() && waiting.First()->Asset; --due) {
            const Ref<AssetHolder> holder = waiting.TakeAt(0);
            Guarded("AssetLoadCallBack", [&] { holder->DoAssetCallBack(); });
        }
    }
}
