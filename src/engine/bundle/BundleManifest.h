#pragma once

#include <string>
#include <string_view>

#include "base/Dictionary.h"
#include "base/List.h"
#include "engine/scene/Asset.h"

/// Every bundle of a packed set, and what each needs.
class BundleManifest final : public Asset {
public:
    static constexpr const char* kBundleName = "StreamingAssets";
    static constexpr const char* kAssetName = "BundleManifest";
    static constexpr const char* kExtension = ".manifest";

    /// Reads an object of bundle names, each with a list of names. Throws when a dependency is not itself listed,
    /// or when bundles need each other.
    static Ref<BundleManifest> Decode(std::string_view json);

    List<std::string> BundleNames() const;
    /// Direct and indirect, each after those that it needs itself. Empty for an unknown bundle.
    List<std::string> AllDependencies(const std::string& bundleName) const;

private:
    Dictionary<std::string, List<std::string>> mDependencies;
};
