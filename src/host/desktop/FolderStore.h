#pragma once

#include <filesystem>
#include <set>

#include "host/AppStore.h"

/// Asset packs from a local folder, in which each pack is a folder of bundle files. A pack counts as being on the
/// device once it has been retrieved.
class FolderAssetPacks final : public AssetPacks {
public:
    explicit FolderAssetPacks(std::filesystem::path folder) : mFolder(std::move(folder)) {}

    bool IsOnDevice(const std::string& packName) const override { return mRetrieved.contains(packName); }
    Ref<AssetPackRequest> Retrieve(const std::string& packName) override;
    Ref<StoreQuery<int64_t>> DownloadSize(const std::string& packName) override;
    Ref<StoreQuery<bool>> ConfirmMobileData() override;

private:
    /// Empty when there is no such pack.
    std::filesystem::path FolderOf(const std::string& packName) const;

    std::filesystem::path mFolder;
    std::set<std::string> mRetrieved;
};

/// The expansion file is "main.obb" in a local folder, and someone has to put it there.
class FolderExpansionFiles final : public ExpansionFiles {
public:
    explicit FolderExpansionFiles(std::string folder) : mFolder(std::move(folder)) {}

    bool IsSupported() const override { return true; }
    std::optional<std::string> Folder() const override;
    std::optional<std::string> MainFile(const std::string& folder) const override;
    void Fetch() override;

private:
    std::string mFolder;
};
