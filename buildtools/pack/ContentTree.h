#pragma once

#include <filesystem>
#include <map>
#include <nlohmann/json_fwd.hpp>
#include <set>
#include <string>
#include <vector>

#include "Cooking.h"
#include "PackSettings.h"

/// One file of the content.
struct ContentFile {
    std::filesystem::path source;
    std::string stamp;
    /// As it is named in its bundle.
    std::string path;
    std::string bundleName;
    const Recipe* recipe = nullptr;
    /// The keys of the files that it refers to.
    std::set<std::string> references;
};

/// The files of some source folders laid over one another, each assigned to a bundle.
class ContentTree {
public:
    /// Files here are copied beside the bundles as they stand.
    static constexpr std::string_view kLooseFolder = "loose/";
    static constexpr const char* kSettingsFile = "pack.json";

    /// A file of a later folder replaces the one with its path in an earlier folder. Only files that changed since
    /// `notes` were written are read, and the notes are brought up to date.
    ContentTree(const std::vector<std::filesystem::path>& folders, const PackSettings& settings, nlohmann::json& notes);

    /// By key, which is the path in lower case.
    const std::map<std::string, ContentFile>& AllFiles() const { return mFiles; }
    const std::map<std::string, std::filesystem::path>& LooseFiles() const { return mLooseFiles; }
    /// The keys of each bundle's files.
    const std::map<std::string, std::set<std::string>>& Bundles() const { return mBundles; }

    /// Every bundle that one needs, directly or not, each after those that it needs itself. Throws on a cycle.
    std::vector<std::string> DependenciesOf(const std::string& bundleName) const;

private:
    void Scan(const std::filesystem::path& folder, const PackSettings& settings);
    void FindReferences(nlohmann::json& notes);
    std::vector<std::string> FilesMeantBy(const std::string& text) const;
    void CheckBundleNames() const;
    void GatherBuiltIn();
    void Visit(const std::string& bundleName, std::vector<std::string>& trail, std::vector<std::string>& found) const;

    std::map<std::string, ContentFile> mFiles;
    std::map<std::string, std::filesystem::path> mLooseFiles;
    std::map<std::string, std::set<std::string>> mBundles;
};
