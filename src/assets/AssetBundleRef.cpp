/*
 * Holds the state of one bundle and opens its file, with one attempt at repair when opening fails.
 */
#include "assets/AssetBundleRef.h"

#include "assets/update/AssetBundleRepairTool.h"
#include "engine/bundle/Bundle.h"

void AssetBundleRef::StartLoad(const std::string& path, uint64_t offset) {
    if (!Bundle && !mRequest) mRequest = ::Bundle::OpenAsync(path, offset);
}

// Polling drives the load. If the repair is taken on, this stays false until OnAssetBundleRepair
// starts a second request; should that fail too, mWasRepaired ends the load with an empty Bundle.
bool AssetBundleRef::IsDone() {
    if (!mRequest || !mRequest->IsDone()) return mIsDone;
    Bundle = std::exchange(mRequest, nullptr)->Result();
    mIsDone = Bundle || mWasRepaired ||
              !ZebPack::AssetBundleRepairTool::Instance().RepairAssetBundle(
                  AssetBundleName, {this, &AssetBundleRef::OnAssetBundleRepair});
    return mIsDone;
}

void AssetBundleRef::OnAssetBundleRepair(const std::string& path) {
    // A bundle that was released meanwhile still holds a load slot until its load ends.
    if (LoadState != eAssetLoadState::Loading && LoadState != eAssetLoadState::WaitUnload) return;
    mWasRepaired = true;
    if (path.empty())
        mIsDone = true;
    else
        StartLoad(path, 0);
}

void AssetBundleRef::Unload() {
    if (Bundle) Bundle->Unload(true);
    Bundle = nullptr;
    mRequest = nullptr;
    // Cleared so that the entry can be loaded again, with a new chance of repair.
    mIsDone = mWasRepaired = false;
    FreeTime = 0;
}
