#pragma once

#include <string>

#include "base/List.h"
#include "base/Ref.h"

class Bundle;
class BundleOpening;

enum class eAssetLoadState : int32_t { UnLoad, WaitLoad, Loading, Loaded, WaitUnload };

/// What `AssetBundleManager` knows of one bundle.
class AssetBundleRef final : public Object {
public:
    AssetBundleRef(std::string_view name, List<std::string> dependencies)
        : AssetBundleName(name), AllDependencies(std::move(dependencies)) {}

    /// Does nothing while it has a bundle, or a file is being opened.
    void StartLoad(const std::string& path, uint64_t offset);
    /// Polls the load. A file that does not open is repaired once, where it can be, before the load counts as done.
    bool IsDone();
    /// Takes the loaded assets with it.
    void Unload();

    const std::string AssetBundleName;
    /// Direct and indirect. The names give way to `mDependencies` on first use.
    List<std::string> AllDependencies;
    List<Ref<AssetBundleRef>> mDependencies;
    int32_t mRefCnt = 0;
    eAssetLoadState LoadState = eAssetLoadState::UnLoad;
    /// Empty also when the file failed to open.
    Ref<::Bundle> Bundle;
    /// When the last reference was given back.
    float FreeTime = 0;

private:
    void OnAssetBundleRepair(const std::string& path);

    Ref<BundleOpening> mRequest;
    bool mIsDone = false;
    bool mWasRepaired = false;
};
