#pragma once

#include <atomic>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>

#include "app/StartUpComponent.h"
#include "base/Dictionary.h"

namespace Networking {

/// One download. Its numbers change on the download thread.
struct HttpDownloadInfo {
    std::string Url;
    std::string FilePath;
    Callback<const HttpDownloadInfo&> DownloadCallBack;
    /// Set it to give the download up; no callback follows.
    std::atomic<bool> CancelDownload = false;
    /// Failed attempts.
    std::atomic<int32_t> CurRetryTime = 0;
    /// Of the last answer, which may be only the end of the file.
    std::atomic<int64_t> FileSize = 0;
    std::atomic<int64_t> CurDownloadSize = 0;
    std::atomic<bool> IsDone = false;
};

/// Downloads files one at a time on a thread of its own. A file that is partly there is continued, once its last
/// bytes have been found equal to the server's.
class NOT_REFLECTED HttpDownload final : public StartUpComponent<HttpDownload> {
public:
    using Download = std::shared_ptr<HttpDownloadInfo>;

    /// In milliseconds, for an answer and for any silence after it.
    static constexpr int32_t ReponseTimeOut = 30'000;
    static constexpr int32_t AllowedMaxRetryTimes = 3;
    static constexpr int64_t VerificationBytesLength = 10;

    /// The action runs on the main thread, whether the download succeeded or was given up. Null, after an error in
    /// the log, for a bad address or path, or a path that is being downloaded.
    Download DownloadFile(const std::string& url, const std::string& filePath,
                          Callback<const HttpDownloadInfo&> completeAction);

private:
    void OnFrame() override;
    void OnDispose() override;

    void StartDownloadFile();
    void DownLoadLoop();

    /// Owns the records, so that their callbacks begin and end on the main thread.
    Dictionary<std::string, Download> mDownloadDic;

    std::mutex _lockObj;
    std::deque<HttpDownloadInfo*> mDownloadQueue;
    std::deque<HttpDownloadInfo*> mCompleteQueue;
    bool mIsThreadRunning = false;
    std::jthread mCurThread;
};

}  // namespace Networking
