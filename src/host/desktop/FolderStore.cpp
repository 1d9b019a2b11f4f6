/*
 * Plays the app store from a plain folder, in which a pack is a subfolder and the main expansion
 * file lies at the top. Pack calls return a request or query at once and settle it through
 * `Later`. An empty path from `FolderOf` means that there is no such pack, and both `Retrieve` and
 * `DownloadSize` rely on that.
 */
#include "host/desktop/FolderStore.h"

#include "base/Files.h"
#include "base/Log.h"
#include "engine/platform/Workers.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kMainExpansionFile = "main.obb";

// The error code keeps a missing or unreadable path from throwing; it counts as no folder.
bool IsFolder(const fs::path& path) {
    std::error_code ignored;
    return fs::is_directory(path, ignored);
}

// The job itself is empty: only its follow-up matters, which settles the request.
void Later(std::function<void()> answer) {
    Workers::Run([] {}, std::move(answer));
}

class FolderRequest final : public AssetPackRequest {
public:
    // A pack already on the device is `Available` from the start, so `Locate` can work before
    // `Finish`.
    FolderRequest(fs::path folder, bool isOnDevice)
        : mFolder(std::move(folder)), mStatus(isOnDevice ? AssetPackStatus::Available : AssetPackStatus::Retrieving) {}

    AssetPackStatus Status() const override { return mStatus; }

    AssetPackError Error() const override {
        return mStatus == AssetPackStatus::Failed ? AssetPackError::PackUnavailable : AssetPackError::None;
    }

    std::optional<AssetPackLocation> Locate(const std::string& bundleName) const override {
        // The name is checked before it is joined to the folder, and nothing is located until the
        // pack is available.
        if (mStatus != AssetPackStatus::Available || !IsConfined(bundleName)) return std::nullopt;
        const fs::path file = ConfinedPath(mFolder, bundleName);
        return Files::Exists(file) ? std::optional(AssetPackLocation{file}) : std::nullopt;
    }

    void Finish() {
        // The status is final before `Complete` is called, so that whoever reacts to the
        // completion reads the result.
        mStatus = mFolder.empty() ? AssetPackStatus::Failed : AssetPackStatus::Available;
        Complete();
    }

private:
    fs::path mFolder;
    AssetPackStatus mStatus;
};

}  // namespace

fs::path FolderAssetPacks::FolderOf(const std::string& packName) const {
    return IsConfined(packName) && IsFolder(mFolder / packName) ? mFolder / packName : fs::path();
}

Ref<AssetPackRequest> FolderAssetPacks::Retrieve(const std::string& packName) {
    const fs::path folder = FolderOf(packName);
    const auto request = New<FolderRequest>(folder, IsOnDevice(packName));
    // The captured references keep the store and the request alive until the answer. The pack is
    // recorded before `Finish`, so code that runs on completion already finds it in `mRetrieved`.
    Later([self = Ref(this), request, folder, packName] {
        if (!folder.empty()) self->mRetrieved.insert(packName);
        request->Finish();
    });
    return request;
}

Ref<StoreQuery<int64_t>> FolderAssetPacks::DownloadSize(const std::string& packName) {
    const auto query = New<StoreQuery<int64_t>>();
    // The folder is looked up now, but its files are added up when the answer runs: files of 300
    // and 200 bytes give 500. For an unknown pack the path is empty, opening it sets `error`, and
    // the answer is `PackUnavailable` with size 0.
    Later([query, folder = FolderOf(packName)] {
        int64_t size = 0;
        std::error_code error;
        for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder, error)) {
            if (entry.is_regular_file()) size += static_cast<int64_t>(entry.file_size());
        }
        query->Answer(error ? AssetPackError::PackUnavailable : AssetPackError::None, size);
    });
    return query;
}

Ref<StoreQuery<bool>> FolderAssetPacks::ConfirmMobileData() {
    const auto query = New<StoreQuery<bool>>();
    // Nobody is asked; the answer is yes.
    Later([query] { query->Answer(AssetPackError::None, true); });
    return query;
}

std::optional<std::string> FolderExpansionFiles::Folder() const {
    return IsFolder(mFolder) ? std::optional(mFolder) : std::nullopt;
}

std::optional<std::string> FolderExpansionFiles::MainFile(const std::string& folder) const {
    const std::string file = fs::path(folder) / kMainExpansionFile;
    return Files::Exists(file) ? std::optional(file) : std::nullopt;
}

// Nothing is fetched: `MainFile` finds the file once someone has put it there.
void FolderExpansionFiles::Fetch() { Log::Warning("Waiting for {0} to be put into {1}", kMainExpansionFile, mFolder); }
