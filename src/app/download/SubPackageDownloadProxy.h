#pragma once

#include <memory>

#include "app/StartUpComponent.h"
#include "app/download/OptionalBundle.h"
#include "base/Dictionary.h"
#include "base/Queue.h"
#include "core/Messenger.h"

class SubPackageTransfers;
struct Unpacked;

/// Fetches the bundles that the installed client lacks: in the background as the player's level rises, and at once
/// when one is needed.
class SubPackageDownloadProxy final : public StartUpComponent<SubPackageDownloadProxy> {
public:
    /// A row of "subpackage.txt".
    class SubPackage final : public OptionalBundle {
    public:
        /// Empty for a short row, or one whose name is no safe path.
        static Ref<SubPackage> Parse(std::string_view line);

        std::string Url() const override;
        bool IsContainer() const { return Group >= 1; }

        int32_t NeedLvl = 0;
        int32_t Group = 0;
        /// The container in which the bundle also travels.
        std::string GroupPackage;

    private:
        bool IsInPlace() const override;
    };

    /// In bytes per second.
    static constexpr int32_t gMobileSpeed = 1 << 20;
    /// Rows from this level on keep the table's order, after all others.
    static constexpr int32_t subpackageMaxLevel = 999;

    SubPackageDownloadProxy();
    ~SubPackageDownloadProxy() override;

    /// Does nothing unless the edition uses sub-packages.
    void LoadSubPackageTable();
    /// Takes the table's text; false when it is something else.
    NOT_REFLECTED bool Serialize(const std::string& text);
    bool IsDownloadTableOk() const { return mIsDownloadTableOk; }

    /// Fetches a bundle ahead of all others. Of several callbacks for one bundle, the first runs once it is in place.
    /// None runs for a name that has no row.
    void DownloadFile(std::string_view abName, Callback<> callback);
    NOT_REFLECTED void DownloadFile(const Ref<SubPackage>& subPackage, bool addToLast, Callback<> callback);
    /// Fetches whatever is missing up to that level.
    void StartDownloadFile(int32_t targetLvl) { StartRoutine(CollectNeedDownLoadFile(targetLvl)); }
    /// Gives up all downloads.
    void Close();

    /// False for a name that has no row. The path is empty until the bundle is in place.
    bool GetSubpackagePathAndVerify(std::string_view abName, std::string& path);
    NOT_REFLECTED Ref<ZebPack::ResInfo> GetResInfo(std::string_view abName) const { return GetSubPackage(abName); }
    NOT_REFLECTED Ref<SubPackage> GetSubPackage(std::string_view abName) const { return mPackageInfos.GetOr(abName); }
    NOT_REFLECTED void OnAssetBundleRecompress(const Ref<ZebPack::ResInfo>& resInfo, bool succ);

    /// In bytes per second; 0 is the default.
    void SetDownloadSpeed(int32_t speed);
    int64_t DownLoadSpeed() const;
    /// In KiB, over about the last second.
    int64_t CalculateDownloadSpeed() const;
    int64_t NeedDownloadBytes() const { return mNeedDownloadBytes; }
    int64_t TotalDownloadBytes() const;
    static bool IsDownloading();

    /// The levels have rows, and all of them are known to be in place.
    bool HasDownLoaded(int32_t startLvl, int32_t endLvl) const;
    /// At most so many bytes of these levels are missing.
    bool RoughDownloaded(int32_t startLvl, int32_t endLvl, int64_t ignoreNotDownloadSize) const;
    List<int32_t> GetSubpackageLevels() const;

private:
    void OnCreate() override;
    void OnFixedStep() override;
    void OnDispose() override;
    void OnPlayerLevelUp();

    Routine CollectNeedDownLoadFile(int32_t lvl);
    List<Ref<SubPackage>> RowsBetween(int32_t startLvl, int32_t endLvl) const;
    void OnArrived(const std::string& abName, const Unpacked& unpacked);
    void DownloadOver(const Ref<SubPackage>& row);
    void TakeUnpacked(const std::string& abName);
    void ReadRecord();
    void WriteRecord() const;

    Subscriptions mSubscriptions;
    Dictionary<std::string, Ref<SubPackage>> mPackageInfos;
    List<Ref<SubPackage>> mPackageList;  // in the order of fetching
    HashSet<std::string> mRecordDic;     // containers that have been unpacked
    bool mIsDownloadTableOk = false;

    Dictionary<std::string, Callback<>> mDownLoadDic;  // accepted and not yet completed
    Queue<Ref<SubPackage>> mDownloadedQueue;
    Queue<std::string> mUnPackQueue;
    int64_t mNeedDownloadBytes = 0;
    std::unique_ptr<SubPackageTransfers> mTransfers;
};
