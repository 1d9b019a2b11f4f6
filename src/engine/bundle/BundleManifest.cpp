#include "engine/bundle/BundleManifest.h"

#include <nlohmann/json.hpp>

#include "base/Json.h"

Ref<BundleManifest> BundleManifest::Decode(std::string_view json) {
    const auto document = ReadJson(json);
    if (!document.is_object()) throw FormatError("a manifest is an object");
    const auto manifest = New<BundleManifest>();
    for (const auto& [name, needs] : document.items()) {
        manifest->mDependencies.Add(name, List<std::string>::From(needs.get<std::vector<std::string>>()));
    }
    // The lists are complete, so a bundle's is longer than that of anything it needs; in a cycle one could not be.
    for (const auto& [name, needs] : manifest->mDependencies) {
        for (const std::string& needed : needs) {
            if (manifest->mDependencies[needed].Count() >= needs.Count()) {
                throw FormatError(Format("the dependencies of {0} are incomplete or form a cycle", name));
            }
        }
    }
    return manifest;
}

List<std::string> BundleManifest::BundleNames() const { return mDependencies.Keys(); }

List<std::string> BundleManifest::AllDependencies(const std::string& bundleName) const {
    return mDependencies.GetOr(bundleName);
}
