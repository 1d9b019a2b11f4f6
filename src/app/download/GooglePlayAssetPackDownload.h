#pragma once

#include "app/StartUpComponent.h"
#include "app/download/OptionalBundle.h"
#include "base/Dictionary.h"
#include "core/Messenger.h"

class AssetPackRequest;

/// Has the app store deliver the asset packs that the player's level calls for, and tells where a bundle lies in them.
/// A listed bundle that is in no pack on the device comes from the resource server.
class GooglePlayAssetPackDownload final : public StartUpComponent<GooglePlayAssetPackDownload> {
public:
    class AssetPackInfo final : public Object {
    public:
        std::string AssetPackName;
        int32_t Level = 0;
        int32_t Mode = 0;
        /// Set once the pack is on the device.
        Ref<AssetPackRequest> Request;
        /// 0 until the store has told it.
        int64_t Size = 0;
    };

    class AabFileInfo final : public OptionalBundle {
    public:
        std::string Url() const override;

        /// -1 for a bundle that only the resource server knows.
        int32_t AssetPackIndex = -1;
        /// Its place in its pack, once that has been looked up.
        std::string LocalPath;
        uint64_t localOffset = 0;
    };

    static constexpr std::string_view AabFileName = "aabinfo.txt";
    static constexpr std::string_view AabPath = "aabinfo";

    /// The tables load by themselves when the component starts, so reaching it is all that this takes.
    void LoadAabInfoTable() {}
    /// Takes the packed table. Throws `FormatError`.
    NOT_REFLECTED void ReadLocalTable(std::string_view text);
    /// Takes the resource server's; false when it is something else.
    NOT_REFLECTED bool ReadRemoteTable(const std::string& text);

    NOT_REFLECTED Ref<AabFileInfo> GetAabFile(std::string_view abName) const { return mAabFileDic.GetOr(abName); }
    NOT_REFLECTED Ref<AssetPackInfo> GetAssetPackInfo(const AabFileInfo& aabFile) const;
    /// False for a name that has no row. The path is empty while the bundle is not on the device.
    bool TryGetValue(std::string_view abName, std::string& path, uint64_t& offset);

    /// Fetches the packs up to that level, unless a fetch is under way.
    void CheckAssetPackDownload(int32_t level);
    bool HasAssetPackNotDownload(int32_t level) const;
    /// In bytes, of the fetch under way.
    float DownloadTotalSize() const;
    float CurDownloadSize() const;

    /// Fetches a bundle from the resource server ahead of all others. Of several callbacks for one bundle, the first
    /// runs once it is in place. None runs for a name that has no row.
    void DownloadFile(std::string_view abName, Callback<> callback);
    NOT_REFLECTED void OnAssetBundleRecompress(const Ref<ZebPack::ResInfo>& resInfo, bool succ);

    /// The resource server's table has been read.
    bool IsReady = false;
    /// Empty when no fetch is under way.
    NOT_REFLECTED Ref<AssetPackRequest> DownloadingRequest;

private:
    struct DownloadInfo {
        Ref<AabFileInfo> Package;
        float LastDownloadFialedTime = 0;  // 0 until an attempt fails
    };

    static constexpr int32_t _maxDownloadSameTime = 2;
    static constexpr float _timeoutSec = 30;

    void OnCreate() override;
    void OnStart() override;
    void OnDispose() override;
    void OnPlayerLevelUp();

    Routine LoadTables();
    void LocateInPack(AabFileInfo& row);

    Routine DownloadAssetPackCo(int32_t level);
    Routine RetrievePack(Ref<AssetPackInfo> pack);
    Routine RequestDownloadSize(List<Ref<AssetPackInfo>> packs);

    Routine FileDownloadCo();
    void OnFileDownLoad(const Ref<AabFileInfo>& row);

    Subscriptions mSubscriptions;
    List<Ref<AssetPackInfo>> mAssetPackInfos;
    Dictionary<std::string, Ref<AabFileInfo>> mAabFileDic;
    List<Ref<AssetPackInfo>> mDownloadingList;
    Ref<AssetPackInfo> mDownloadingAssetPack;

    List<DownloadInfo> mDownloadList;
    Dictionary<std::string, Callback<>> mDownLoadDic;  // accepted and not yet completed
    int32_t mFileDownloadCount = 0;
};
