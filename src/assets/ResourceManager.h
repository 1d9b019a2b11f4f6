#pragma once

#include <string_view>

#include "base/Delegate.h"
#include "base/Log.h"
#include "core/Singleton.h"

class Bundle;

enum class eAssetLoadQueue : int32_t { None, Quick, Normal, Slow };

/// Loads assets, whole bundles and scenes.
class ResourceManager final : public Singleton<ResourceManager> {
public:
    using BundleCallback = Callback<std::string_view, Ref<Bundle>>;

    void LoadAllAssets(std::string_view, eAssetLoadQueue, const Ref<Object>&, BundleCallback) {
        Unbuilt("ResourceManager::LoadAllAssets");
    }
    void ReleaseAllAssets(std::string_view, const Ref<Object>&) { Unbuilt("ResourceManager::ReleaseAllAssets"); }
};
