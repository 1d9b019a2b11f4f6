#pragma once

#include <filesystem>
#include <map>
#include <span>
#include <string>

#include "PackSettings.h"
#include "engine/bundle/BundleFile.h"

/// The folder that a resource server serves: bundles in the compact encoding, and the lists that describe them.
/// It remembers what was published there before, so a bundle's version is the one in which it last changed.
class ServerFolder {
public:
    ServerFolder(std::filesystem::path root, PackSettings settings);

    bool Holds(const std::string& bundleName) const;
    void Publish(const std::string& bundleName, std::span<const BundleItem> items);
    void Withdraw(const std::string& bundleName);
    /// Writes the containers, and the patch, sub-package and asset-pack lists.
    void WriteLists();

    /// The asset-pack list, of which the client also has a copy.
    std::string AssetPackList() const;

private:
    struct Release {
        std::string md5;
        size_t size = 0;
        int32_t version = 0;
    };

    std::string PathOf(const std::string& bundleName) const;
    const Release& Record(Release& release, std::string_view bytes) const;
    std::string PatchList() const;
    std::string SubPackageRows(const PackSettings::SubPackage& package);

    std::filesystem::path mRoot;
    PackSettings mSettings;
    std::map<std::string, Release> mBundles;
    std::map<std::string, Release> mContainers;
};
