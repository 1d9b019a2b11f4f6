#pragma once

#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>

#include "assets/library/Singletons.h"
#include "assets/update/ResInfo.h"
#include "assets/update/UpdateReports.h"
#include "base/Dictionary.h"

class WebRequest;

namespace ZebPack {

/// Brings the installed bundles up to date before login, and afterwards knows which of them are patched.
///
/// In the "edition" section of the client's configuration, "updateurl" replaces the packed address of the resource
/// server, and "allowHttpUpdate" lets that be a plain HTTP one.
class REFLECTED ResUpdateMgr final : public Singleton<ResUpdateMgr> {
public:
    static constexpr std::string_view ResSavePath = "respath";
    static constexpr std::string_view ResDownloadPath = "resdownload";
    static constexpr std::string_view OrgConfigName = "version.json";
    static constexpr std::string_view RemoteConfigName = "version.txt";

    using StateCallback = Callback<enUpdateState, std::string>;
    using ErrorCallback = Callback<enUpdateErrCode, std::string>;
    /// Asked about a download of so many bytes; it answers through its second argument.
    using ConfirmCallback = Callback<int64_t, Callback<bool>>;

    /// Ends with the state `finished`, with an error, or with a download that is declined. It may then be called
    /// again, and skips what has arrived.
    NOT_REFLECTED void CheckUpdate(StateCallback funcStateChanged, ErrorCallback funcError,
                                   ConfirmCallback funcMessageBox);

    /// The file of a bundle that is newer than the packed one, whether or not it has been downloaded.
    bool TryGetValue(std::string_view abName, std::string& resPath) const;
    NOT_REFLECTED Ref<ResInfo> GetResInfo(std::string_view abName) const { return mUpdateResDic.GetOr(abName); }
    NOT_REFLECTED std::string GetDownloadUrl(const ResInfo& resInfo) const;
    NOT_REFLECTED void OnAssetBundleRecompress(const Ref<ResInfo>& resInfo, bool succ);

    bool NeedRecompressAssetBundle() const { return mNeedRecompress; }
    int32_t OrgVersion() const { return mOrgVersion; }
    /// Ends with '/'.
    const std::string& RemoteUrl() const { return mRemoteUrl; }
    int32_t RemoteVersion() const { return mRemoteVersion; }
    int64_t CurDownloadBytes() const { return mCurDownloadBytes; }
    int64_t TotalDownloadBytes() const { return mTotalDownloadBytes; }

    /// Fetches the document about the newest application package. The answer is also true when there is none.
    void RequestAppVersion(std::string_view appVerUrl, std::string_view identifier, Callback<bool> funcResult);
    /// Takes such a document; false, after an error in the log, when it is malformed or about another application.
    bool AcceptAppVersion(std::string_view json);
    bool NeedForceInstallApp() const { return mOrgVersion < mNewApp.ForceInstallAppVersion; }
    bool NeedRemindInstallApp() const { return mOrgVersion < mNewApp.RemindInstallAppVersion; }
    bool HasNewAppToInstall() const { return mOrgVersion < mNewApp.NewAppVersion; }
    /// Any one of its addresses.
    std::string GetAppDownloadUrl() const;
    /// The text is empty after a failure.
    void RequestVerDesc(std::string_view url, Callback<std::string> funcResult);

    bool IsRemindToday() const;
    void RecordRemindVer() const;

    struct AppVersion {
        int32_t ForceInstallAppVersion = 0;
        int32_t RemindInstallAppVersion = 0;
        int32_t NewAppVersion = 0;
        std::string NewAppMd5;
        std::string NewAppSummary;
        int64_t NewAppSize = 0;
        List<std::string> mAppDownloadUrlList;
        /// The whole document.
        std::string AppVersionJsonData;
    };
    const AppVersion& NewApp() const { return mNewApp; }

private:
    void OnOrgVersion(const Ref<WebRequest>& request);
    void RequestRemoteVersion(std::string url);
    void OnRemoteVersion(const Ref<WebRequest>& request);
    void CheckDownload();
    bool NeedsDownload(const Ref<ResInfo>& resInfo) const;
    void StartDownLoad();
    void OnProgress(const ResInfo& resInfo, int64_t received);
    void OnDownloaded(const Ref<ResInfo>& resInfo, bool succeeded);
    void OnBatchEnd();
    /// True when it reported the end of the update.
    bool FinishIfIdle();
    std::string TodaysReminder() const;

    StateCallback mOnStateChanged;
    ErrorCallback mOnUpdateError;
    ConfirmCallback mDownloadMessageBox;

    bool mNeedRecompress = false;
    int32_t mOrgVersion = 0;
    int32_t mRemoteVersion = 0;
    std::string mRemoteUrl;
    bool mRequiresSecureAddresses = true;
    Dictionary<std::string, Ref<ResInfo>> mUpdateResDic;

    List<Ref<ResInfo>> mUpdateResList;
    List<Ref<ResInfo>> mNeedRetryDownloadList;
    int64_t mCurDownloadBytes = 0;
    int64_t mTotalDownloadBytes = 0;
    int64_t _lastBbytes = 0;     // of the current file
    int32_t _downloadCnt = 0;    // left in the batch
    int32_t mCheckErrCount = 0;  // batches started
    bool mIsDownloadFinished = false;

    AppVersion mNewApp;
    std::string mAppIdentifier;
};

}  // namespace ZebPack
