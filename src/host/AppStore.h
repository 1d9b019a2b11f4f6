#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/platform/Operation.h"

enum class AssetPackError : int32_t { None, PackUnavailable, NetworkError, InsufficientStorage };
enum class AssetPackStatus : int32_t { Pending, Retrieving, WaitingForWifi, Available, Failed };

/// Where a bundle lies inside a pack.
struct AssetPackLocation {
    std::string path;
    uint64_t offset = 0;
};

/// The retrieval of one pack.
class AssetPackRequest : public Operation {
public:
    virtual AssetPackError Error() const = 0;
    virtual AssetPackStatus Status() const = 0;
    /// None while the pack is not on the device, or when it does not hold the bundle.
    virtual std::optional<AssetPackLocation> Locate(const std::string& bundleName) const = 0;
};

/// A question to the store, which ends with an error or a result.
template <class T>
class StoreQuery final : public Operation {
public:
    AssetPackError Error() const { return mError; }
    T Result() const { return mResult; }

    void Answer(AssetPackError error, T result) {
        mError = error;
        mResult = result;
        Complete();
    }

private:
    AssetPackError mError = AssetPackError::None;
    T mResult{};
};

/// The app store's delivery of asset packs.
class AssetPacks : public Object {
public:
    virtual bool IsOnDevice(const std::string& packName) const = 0;
    virtual Ref<AssetPackRequest> Retrieve(const std::string& packName) = 0;
    /// In bytes.
    virtual Ref<StoreQuery<int64_t>> DownloadSize(const std::string& packName) = 0;
    /// Asks the user whether packs may come over mobile data; the result is true when they may.
    virtual Ref<StoreQuery<bool>> ConfirmMobileData() = 0;
};

/// The app store's downloader of the expansion file.
class ExpansionFiles : public Object {
public:
    virtual bool IsSupported() const = 0;
    virtual std::optional<std::string> Folder() const = 0;
    /// None until the main expansion file is in `folder`.
    virtual std::optional<std::string> MainFile(const std::string& folder) const = 0;
    virtual void Fetch() = 0;
};
