/*
 * Compares the server's list with the packed resource version, downloads the newer bundles and
 * reports when all are usable. CheckUpdate starts a chain of callbacks: packed version file,
 * server list, choice of bundles, confirmation, then downloads in batches through DownLoadMgr. If
 * the list asks for recompression, valid downloads also pass to AssetBundleRecompressMgr, which
 * may answer while other files are still arriving. The update is finished only when both downloads
 * and conversions are done, which FinishIfIdle tests from either side.
 */
#include "assets/update/ResUpdateMgr.h"

#include <nlohmann/json.hpp>

#include "assets/library/GlobalFun.h"
#include "assets/update/AssetBundleRecompressMgr.h"
#include "assets/update/DownLoadMgr.h"
#include "assets/update/VersionFiles.h"
#include "base/Log.h"
#include "core/defines/ClientConfig.h"
#include "core/defines/ClientHooks.h"
#include "engine/platform/Application.h"
#include "engine/web/HttpStream.h"
#include "engine/web/WebRequest.h"

namespace ZebPack {
namespace {

/// The first, and one for the bundles that came with a wrong digest.
constexpr int32_t kMostBatches = 2;
/// Seconds that a server may take over the version file, and over one bundle, however it trickles.
constexpr float kVersionFileSeconds = 30;
constexpr float kBundleSeconds = 900;

void ReportStep(const char* step) { Hooks().reportToHost(nlohmann::json{{"step", step}}.dump()); }

void Load(std::string path, Callback<Ref<WebRequest>> complete, GlobalFun::LoadLimits limits = {}) {
    Hooks().startUp()->StartRoutine(GlobalFun::LoadFile("", std::move(path), std::move(complete), limits));
}

std::string OrgVersionPath() { return Format("{0}/{1}", Application::ContentPath(), ResUpdateMgr::OrgConfigName); }

}  // namespace

bool ResUpdateMgr::TryGetValue(std::string_view abName, std::string& resPath) const {
    const Ref<ResInfo> resInfo = GetResInfo(abName);
    resPath = resInfo ? resInfo->ResPath() : "";
    return static_cast<bool>(resInfo);
}

std::string ResUpdateMgr::GetDownloadUrl(const ResInfo& resInfo) const {
    // mRemoteUrl must end with a slash, as none is added: version 12 and the bundle ui/main give
    // patch/12/ui/main after it.
    return Format("{0}patch/{1}/{2}", mRemoteUrl, mRemoteVersion, resInfo.AbName);
}

void ResUpdateMgr::CheckUpdate(StateCallback funcStateChanged, ErrorCallback funcError,
                               ConfirmCallback funcMessageBox) {
    mOnStateChanged = std::move(funcStateChanged);
    mOnUpdateError = std::move(funcError);
    mDownloadMessageBox = std::move(funcMessageBox);
    // Comes before the resets below, so that no download of an earlier check can alter the new
    // counts.
    DownLoadMgr::Instance().StopAllTask();
    mNeedRetryDownloadList.Clear();
    mCheckErrCount = 0;
    mIsDownloadFinished = false;
    mOnStateChanged(enUpdateState::loadOrgVersion, "");
    Load(OrgVersionPath(), {this, &ResUpdateMgr::OnOrgVersion});
}

void ResUpdateMgr::OnOrgVersion(const Ref<WebRequest>& request) {
    if (!request->Succeeded()) {
        Log::Error("no org version readed!");
        return mOnUpdateError(enUpdateErrCode::loadOrgVersionFailed, OrgVersionPath());
    }
    std::string url;
    try {
        const nlohmann::json document = ParseJsonObject(request->Text());
        mOrgVersion = IntegerOf(MemberOf(document, "version"));
        url = ClientConfig::Section("edition").value("updateurl", document.value("updateurl", ""));
        Log::Info("org version: {0}", mOrgVersion);
        Log::Info("org url:{0}", url);
        Hooks().readWebAddresses(document);
    } catch (const std::exception& error) {
        Log::Error("parse org version readed!");
        return mOnUpdateError(enUpdateErrCode::loadOrgVersionFailed, error.what());
    }
    RequestRemoteVersion(std::move(url));
}

void ResUpdateMgr::RequestRemoteVersion(std::string url) {
    ReportStep("CheckVersion");
    mOnStateChanged(enUpdateState::loadRemoteVersion, "");
    // Holds only for the JSON value true; the text "true" or the number 1 does not allow plain
    // addresses.
    const bool allowsHttp = MemberOf(ClientConfig::Section("edition"), "allowHttpUpdate") == true;
    if (!IsSecureAddress(url) && !(allowsHttp && url.starts_with("http://")))
        return mOnUpdateError(enUpdateErrCode::loadRemoteVersionFailed,
                              Format("The resource address \"{0}\" is not an https address", url));
    mRemoteUrl = std::move(url);
    // Where plain addresses are allowed, so are redirects to them.
    mRequiresSecureAddresses = !allowsHttp;
    Load(Format("{0}patch/{1}", mRemoteUrl, RemoteConfigName), {this, &ResUpdateMgr::OnRemoteVersion},
         {kVersionFileSeconds, mRequiresSecureAddresses});
}

void ResUpdateMgr::OnRemoteVersion(const Ref<WebRequest>& request) {
    if (!request->Succeeded()) {
        Log::Error("no remote version readed! {0}", request->Url());
        return mOnUpdateError(enUpdateErrCode::loadRemoteVersionFailed, request->Error());
    }
    PatchList list;
    try {
        list = PatchList::Parse(request->Text());
    } catch (const FormatError& error) {
        return mOnUpdateError(enUpdateErrCode::loadRemoteVersionFailed, error.what());
    }
    if (!list.hasTitle) {
        Log::Error("remote version file is not real version file");
        return mOnUpdateError(enUpdateErrCode::loadRemoteVersionFailed, "error file");
    }

    ReportStep("CheckVersionSucc");
    EditionSettings::Forbidden = list.reviewVersion == mOrgVersion;
    mRemoteVersion = list.version;
    // Set before the listener and the download check, which both depend on it: the converter wakes
    // only when it is true, and ResInfo picks the download folder by it.
    mNeedRecompress = list.recompress;
    if (mNeedRecompress)
        AssetBundleRecompressMgr::Instance().SetCompleteFunc({this, &ResUpdateMgr::OnAssetBundleRecompress});
    mUpdateResList = std::move(list.rows);
    CheckDownload();
}

void ResUpdateMgr::CheckDownload() {
    mOnStateChanged(enUpdateState::checkUpdateList, "");
    mCurDownloadBytes = mTotalDownloadBytes = 0;
    // Runs backwards so that RemoveAt does not shift rows still to be visited.
    for (int32_t index = mUpdateResList.Count() - 1; index >= 0; --index) {
        const Ref<ResInfo> resInfo = mUpdateResList[index];
        const bool isNewer = resInfo->Version > mOrgVersion;
        // Recorded even when nothing needs downloading, since later lookups by name need the
        // record. With a packed version of 10, a row of version 11 is kept and one of version 10
        // is not.
        if (isNewer) mUpdateResDic.Set(resInfo->AbName, resInfo);
        if (isNewer && NeedsDownload(resInfo))
            mTotalDownloadBytes += resInfo->Size;
        else
            mUpdateResList.RemoveAt(index);
    }
    if (mUpdateResList.IsEmpty()) {
        mIsDownloadFinished = true;
        // NeedsDownload may have queued conversions, in which case the last of them reports the
        // end.
        FinishIfIdle();
        return;
    }
    mDownloadMessageBox(mTotalDownloadBytes, [this](bool isConfirmed) {
        if (isConfirmed) StartDownLoad();
    });
}

bool ResUpdateMgr::NeedsDownload(const Ref<ResInfo>& resInfo) const {
    // Asked first, because a conversion deletes its download: a converted bundle would look
    // missing to the next test and be fetched again.
    if (mNeedRecompress && resInfo->IsRecompressed()) return false;
    if (!resInfo->IsDownLoaded()) return true;
    if (mNeedRecompress) AssetBundleRecompressMgr::Instance().RecompressAsync(resInfo);
    return false;
}

void ResUpdateMgr::StartDownLoad() {
    ReportStep("StartDownloadRes");
    // Set before the first AddTask, which may start a download at once; OnDownloaded counts this
    // down to find the end of the batch.
    _downloadCnt = mUpdateResList.Count();
    _lastBbytes = 0;
    ++mCheckErrCount;
    for (const Ref<ResInfo>& resInfo : mUpdateResList) {
        DownLoadMgr::Instance().AddTask(
            resInfo->Url(), resInfo->ResDownloadPath(),
            [this, resInfo](const DownLoadMgr::Task&, int64_t received) { OnProgress(*resInfo, received); },
            [this, resInfo](bool succeeded, const DownLoadMgr::Task&) { OnDownloaded(resInfo, succeeded); },
            {kBundleSeconds, mRequiresSecureAddresses});
    }
}

void ResUpdateMgr::OnProgress(const ResInfo& resInfo, int64_t received) {
    // The received count is the running total of one file, so only its growth is added: reports of
    // 100 and then 250 add 100 and 150.
    mCurDownloadBytes += received - std::exchange(_lastBbytes, received);
    mOnStateChanged(enUpdateState::downloadRes,
                    Format("{0},{1},{2}", resInfo.AbName, mCurDownloadBytes, mTotalDownloadBytes));
}

void ResUpdateMgr::OnDownloaded(const Ref<ResInfo>& resInfo, bool succeeded) {
    --_downloadCnt;
    const bool isValid = succeeded && resInfo->IsDownLoaded();
    // A rejected file gives its bytes back, as a retry counts them again and would carry the sum
    // past the total.
    if (!isValid) mCurDownloadBytes -= _lastBbytes;
    _lastBbytes = 0;
    if (!succeeded) {
        // A failed transfer ends the update, while a wrong digest only sets the bundle aside until
        // the batch ends. Clearing the queue keeps the rest of the batch from being fetched and
        // reported.
        DownLoadMgr::Instance().StopAllTask();
        return mOnUpdateError(enUpdateErrCode::downLoadError, resInfo->Url());
    }
    if (!isValid) {
        mNeedRetryDownloadList.Add(resInfo);
        Log::Warning("{0}md5 error, should retry", resInfo->AbName);
    } else if (mNeedRecompress) {
        AssetBundleRecompressMgr::Instance().RecompressAsync(resInfo);
    }
    if (_downloadCnt == 0) OnBatchEnd();
}

void ResUpdateMgr::OnBatchEnd() {
    mUpdateResList = std::exchange(mNeedRetryDownloadList, {});
    if (mUpdateResList.IsEmpty()) {
        mIsDownloadFinished = true;
        if (FinishIfIdle()) ReportStep("DownloadResSucc");
    } else if (mCheckErrCount < kMostBatches) {
        // mCheckErrCount is 1 after the first batch, which allows a second, and 2 after that, when
        // the number of bundles still wrong is reported as the error.
        StartDownLoad();
    } else {
        mOnUpdateError(enUpdateErrCode::downLoadError, ToText(std::exchange(mUpdateResList, {}).Count()));
    }
}

void ResUpdateMgr::OnAssetBundleRecompress(const Ref<ResInfo>& resInfo, bool succ) {
    // By name, since a repeated check has replaced the record that was queued.
    if (const Ref<ResInfo> current = GetResInfo(resInfo->AbName); current && !succ) current->UseDownloadPathAsResPath();
    FinishIfIdle();
}

bool ResUpdateMgr::FinishIfIdle() {
    if (!mIsDownloadFinished || AssetBundleRecompressMgr::Instance().CurRecompressCount() != 0) return false;
    // Cleared so that a conversion ending later does not report the end a second time.
    mIsDownloadFinished = false;
    mOnStateChanged(enUpdateState::finished, "");
    return true;
}

}  // namespace ZebPack
