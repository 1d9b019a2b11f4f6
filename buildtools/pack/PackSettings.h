#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

/// What content/pack.json says; docs/CONTENT.md describes it. Paths and names are in lower case.
struct PackSettings {
    /// A folder that is one bundle. Without a name of its own, the bundle is named after the folder.
    struct Folder {
        std::string pattern;
        std::string bundleName;
    };

    struct SubPackage {
        std::vector<std::string> bundles;
        int32_t level = 0;
        /// When set, the bundles also travel together in a container of this name.
        std::string container;
    };

    struct AssetPack {
        std::vector<std::string> bundles;
        std::string name;
        int32_t level = 0;
        int32_t mode = 0;
    };

    static PackSettings Parse(std::string_view json);

    bool IsIgnored(const std::string& path) const;
    std::string BundleOf(const std::string& path) const;
    const SubPackage* SubPackageOf(const std::string& bundleName) const;
    std::optional<size_t> AssetPackOf(const std::string& bundleName) const;
    /// Whether the bundle comes with the client, rather than being fetched when it is needed.
    bool IsInstalled(const std::string& bundleName) const;

    int32_t version = 1;
    bool recompress = true;
    /// A JSON object of the other members of "version.json".
    std::string versionFile = "{}";
    std::vector<std::string> ignored;
    std::vector<Folder> folders;
    std::vector<SubPackage> subPackages;
    std::vector<AssetPack> assetPacks;
};

std::string WithoutExtension(const std::string& path);
