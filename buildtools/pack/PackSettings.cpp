#include "PackSettings.h"

#include <fnmatch.h>

#include <nlohmann/json.hpp>

namespace {

using Json = nlohmann::ordered_json;
using Patterns = std::vector<std::string>;

/// A star stands for any part of one step of the path.
bool Matches(const std::string& pattern, const std::string& path, int flags = 0) {
    return fnmatch(pattern.c_str(), path.c_str(), FNM_PATHNAME | FNM_CASEFOLD | flags) == 0;
}

bool MatchesAny(const Patterns& patterns, const std::string& path) {
    return std::ranges::any_of(patterns,
                               [&](const std::string& pattern) { return Matches(pattern, path, FNM_LEADING_DIR); });
}

}  // namespace

std::string WithoutExtension(const std::string& path) { return std::filesystem::path(path).replace_extension(); }

PackSettings PackSettings::Parse(std::string_view json) {
    const Json document = Json::parse(json, nullptr, true, true);
    PackSettings settings;
    settings.version = document.value("version", settings.version);
    settings.recompress = document.value("recompress", settings.recompress);
    settings.versionFile = document.value("versionFile", Json::object()).dump();
    settings.ignored = document.value("ignore", Patterns());
    for (const std::string& pattern : document.value("folders", Patterns())) settings.folders.push_back({pattern, ""});
    const Json namedFolders = document.value("namedFolders", Json::object());
    for (const auto& [pattern, name] : namedFolders.items()) settings.folders.push_back({pattern, name});
    for (const Json& package : document.value("subPackages", Json::array())) {
        settings.subPackages.push_back({package.at("bundles"), package.at("level"), package.value("container", "")});
    }
    for (const Json& pack : document.value("assetPacks", Json::array())) {
        settings.assetPacks.push_back({pack.at("bundles"), pack.at("name"), pack.at("level"), pack.value("mode", 0)});
    }
    return settings;
}

bool PackSettings::IsIgnored(const std::string& path) const { return MatchesAny(ignored, path); }

std::string PackSettings::BundleOf(const std::string& path) const {
    for (size_t slash = path.find('/'); slash != path.npos; slash = path.find('/', slash + 1)) {
        const std::string folderPath = path.substr(0, slash);
        for (const Folder& folder : folders) {
            if (Matches(folder.pattern, folderPath)) return folder.bundleName.empty() ? folderPath : folder.bundleName;
        }
    }
    return WithoutExtension(path);
}

const PackSettings::SubPackage* PackSettings::SubPackageOf(const std::string& bundleName) const {
    for (const SubPackage& package : subPackages) {
        if (MatchesAny(package.bundles, bundleName)) return &package;
    }
    return nullptr;
}

std::optional<size_t> PackSettings::AssetPackOf(const std::string& bundleName) const {
    for (size_t index = 0; index < assetPacks.size(); ++index) {
        if (MatchesAny(assetPacks[index].bundles, bundleName)) return index;
    }
    return std::nullopt;
}

bool PackSettings::IsInstalled(const std::string& bundleName) const {
    return !SubPackageOf(bundleName) && !AssetPackOf(bundleName);
}
