#pragma once

#include <array>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <fstream>
#include <list>
#include <mutex>
#include <optional>
#include <thread>

#include "app/download/Container.h"
#include "engine/web/HttpStream.h"

/// The download thread of the sub-packages: one file at a time, throttled, and checked by its digest. Its public
/// operations are for the main thread.
class SubPackageTransfers {
public:
    static constexpr int32_t MaxRetryCount = 2;
    static constexpr int32_t MaxUnitPackLenth = 102'400;
    static constexpr int32_t MinUnitPackLenth = 1024;
    static constexpr int32_t PackCountPerSec = 50;
    /// In milliseconds, for an answer and for any silence after it.
    static constexpr int32_t reponseTimeOut = 30'000;

    struct DownloadInfo {
        std::string AbName;
        std::string Url;
        std::string FilePath;
        std::string Md5;
        /// Set for a container.
        std::string unpackFolder;
        float LastDownloadFialedTime = 0;
    };

    /// A file that is in place.
    struct Arrival {
        std::string AbName;
        Unpacked unpacked;
    };

    ~SubPackageTransfers() { Stop(); }

    /// Starts the thread if there is none, and gives the number of downloads that wait.
    size_t Add(DownloadInfo download, bool addToLast);
    void MoveToFront(std::string_view abName);
    /// Lets downloads that have failed, and have rested since, wait for their turn again.
    void RequeueFailed();
    /// Joins the thread and forgets every download.
    void Stop();

    std::vector<Arrival> TakeArrivals();
    std::optional<std::string> TakeError();
    bool IsDownloading() const;

    /// In bytes per second; 0 is the default.
    void SetDownloadSpeed(int32_t speed);
    int32_t UnitSpeed() const { return mUnitSpeed; }
    /// The bytes of the last `PackCountPerSec` steps, and the milliseconds that the last such cycle took.
    int64_t RecentBytes() const;
    int64_t CycleTime() const { return mCycleTime; }
    /// Of whole files, and of the current one so far.
    int64_t TotalBytes() const;

private:
    enum class eDownloadState { None, Succ, Failed, Over, ConnectSucc, Abort };

    void ThreadRun();
    void Conclude(eDownloadState state);
    eDownloadState DownloadFile(int32_t& received);
    eDownloadState Connect();
    eDownloadState Receive(int32_t& received);
    eDownloadState CloseFile();
    void CloseTransfer();
    void QueueError(std::string text);
    std::string PartialPath() const { return mCurDownloadInfo->FilePath + ".part"; }

    mutable std::mutex mMutex;
    std::condition_variable mStopRequested;
    std::list<DownloadInfo> mDownloadList;
    std::list<DownloadInfo> mDownloadFailedQueue;
    std::vector<Arrival> mDownloadedQueue;
    std::list<std::string> mErrorQueue;
    std::optional<DownloadInfo> mCurDownloadInfo;  // written by the thread alone
    std::array<int32_t, PackCountPerSec> mDownloadSize{};
    int64_t mTotalDownloadBytes = 0;
    int64_t mCurFileDownloadBytes = 0;

    std::atomic<bool> mIsStopping = false;
    std::atomic<int32_t> mUnitSpeed = MaxUnitPackLenth;
    std::atomic<int64_t> mCycleTime = 1000;

    // These belong to the thread.
    std::optional<HttpStream> mResponse;
    std::ofstream mFile;
    std::vector<char> mDownloadBytesArr;
    int32_t mFailRetryCount = 0;
    int64_t mRandomVal = 0;

    std::thread mCurThread;
};
