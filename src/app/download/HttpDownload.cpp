/*
 * Accepts a download on the main thread, fetches it on a worker thread and reports it back on the
 * main thread. A record lives in mDownloadDic from acceptance until its completion is taken, while
 * raw pointers to it pass through mDownloadQueue to the worker and back through mCompleteQueue.
 * _lockObj guards the two queues and mIsThreadRunning, but not the dictionary, which the worker
 * leaves alone. An attempt continues a partial file by asking again for its last bytes, comparing
 * them, and appending what follows.
 */
#include "app/download/HttpDownload.h"

#include <fstream>

#include "assets/CacheTicks.h"
#include "base/Files.h"
#include "base/Log.h"
#include "engine/web/HttpStream.h"

namespace fs = std::filesystem;

namespace Networking {
namespace {

constexpr size_t kBufferSize = 10'240;
constexpr int32_t kRangeNotSatisfiable = 416;

int64_t LengthOf(const std::string& path) {
    return Files::Exists(path) ? static_cast<int64_t>(fs::file_size(path)) : 0;
}

std::string ReadFrom(const std::string& path, int64_t start) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file.seekg(start)), {}};
}

// An answer without Content-Range is taken to hold the file from its first byte, so the local part
// can't be kept.
bool CanUseBreakpointContinuation(const HttpStream& response) {
    const std::string range = FindHeader(response.Headers(), "Content-Range").value_or("");
    if (!range.empty()) Log::Info("{0} breakpoint continuation[Content-Range:{1}]", response.Url(), range);
    return !range.empty();
}

/// Whether the body begins with `expected`, which is then read.
bool BeginsWith(HttpStream& response, std::string_view expected) {
    std::string received(expected.size(), '\0');
    // A read may give fewer bytes than asked for, and 0 ends the body. After a match the stream
    // stands at the first byte that the local file lacks.
    for (size_t filled = 0; filled < received.size();) {
        const size_t count = response.Read(std::span(received).subspan(filled));
        if (count == 0) return false;
        filled += count;
    }
    return received == expected;
}

void AppendBody(HttpStream& response, HttpDownloadInfo& download) {
    if (const fs::path folder = fs::path(download.FilePath).parent_path(); !folder.empty())
        fs::create_directories(folder);
    // Append mode keeps the part that is already on disk; whoever wants a fresh file must remove
    // the old one first.
    std::ofstream file(download.FilePath, std::ios::binary | std::ios::app);
    std::array<char, kBufferSize> buffer;
    while (file && !download.CancelDownload) {
        const auto count = static_cast<std::streamsize>(response.Read(buffer));
        if (count == 0) break;
        file.write(buffer.data(), count);
        download.CurDownloadSize += count;
    }
    // A failed open or write leaves the stream in its failed state, so this one check reports them
    // all.
    if (!file.flush()) throw FileError("Cannot write " + download.FilePath);
}

/// One attempt. Throws when it fails.
void RequestAndWriteFile(HttpDownloadInfo& download) {
    const std::string& path = download.FilePath;
    const int64_t length = LengthOf(path);
    if (length > 0) Log::Info("file:{0} is existed, length:{1}", path, length);
    // Starting before the end leaves something to compare. A local file of 1000 bytes is asked for
    // from 990; if it was complete already, the ten bytes match and nothing is appended. One of 10
    // bytes or fewer is compared whole.
    int64_t start = std::max<int64_t>(0, length - HttpDownload::VerificationBytesLength);

    HttpStream response({.url = Format("{0}?rand={1}", download.Url, CacheTicks()),
                         .rangeStart = start,
                         .idleTimeOut = HttpDownload::ReponseTimeOut / 1000.0f,
                         .cancel = &download.CancelDownload});
    if (response.Status() == kRangeNotSatisfiable) {
        Log::Error("server:{0} not support breakpoint.delete local file:{1}", download.Url, path);
        // With the local file gone, the next attempt starts from byte 0.
        Files::Remove(path);
    }
    response.RequireSuccess();
    download.FileSize = response.ContentLength();

    if (!CanUseBreakpointContinuation(response)) {
        Files::Remove(path);
        start = 0;
    } else if (!BeginsWith(response, ReadFrom(path, start))) {
        Files::Remove(path);
        throw FileError(Format("cur request file:{0} is not same as the local file:{1}, will delete local file",
                               download.Url, path));
    }
    download.CurDownloadSize = start;
    AppendBody(response, download);
    // A cancelled body is incomplete, so it must not be marked as done. Its bytes stay on disk for
    // a later download to continue.
    if (download.CancelDownload) return;
    download.IsDone = true;
    Log::Info("file:{0} download from:{1} is done.[Content-Range:bytes {2}-{3}]", path, download.Url, start,
              LengthOf(path));
}

void Attempt(HttpDownloadInfo& download) {
    while (!download.IsDone && !download.CancelDownload) {
        try {
            RequestAndWriteFile(download);
        } catch (const std::exception& error) {
            if (download.CancelDownload) return;
            Log::Error(error.what());
            // The count includes the first attempt, so with a limit of 3 the third failure ends
            // the download with IsDone still false.
            if (++download.CurRetryTime >= HttpDownload::AllowedMaxRetryTimes) return;
            Log::Error("try request {0}", download.Url);
        }
    }
}

}  // namespace

HttpDownload::Download HttpDownload::DownloadFile(const std::string& url, const std::string& filePath,
                                                  Callback<const HttpDownloadInfo&> completeAction) {
    const auto refuse = [](const std::string& reason) { return Log::Error(reason), Download(); };
    if (url.empty()) return refuse("url is null");
    if (!url.starts_with("https://") && !url.starts_with("http://")) return refuse(url + " is not a valid http url");
    if (filePath.empty()) return refuse("file save path is null");
    if (mDownloadDic.ContainsKey(filePath)) return refuse("file save path:" + filePath + " has be used");

    const Download download = mDownloadDic.Add(filePath, std::make_shared<HttpDownloadInfo>());
    download->Url = url;
    download->FilePath = filePath;
    download->DownloadCallBack = std::move(completeAction);
    SetEnabled(true);

    const std::lock_guard lock(_lockObj);
    // The raw pointer stays valid because the dictionary keeps the record until OnFrame takes it
    // from the complete queue.
    mDownloadQueue.push_back(download.get());
    StartDownloadFile();
    return download;
}

// Call it with _lockObj held. Assigning over an earlier jthread joins it, which can't deadlock:
// that thread cleared the flag as its last act under the lock.
void HttpDownload::StartDownloadFile() {
    if (!std::exchange(mIsThreadRunning, true)) mCurThread = std::jthread([this] { DownLoadLoop(); });
}

void HttpDownload::DownLoadLoop() {
    std::unique_lock lock(_lockObj);
    while (!mDownloadQueue.empty()) {
        HttpDownloadInfo* download = mDownloadQueue.front();
        mDownloadQueue.pop_front();
        // The lock is released for the transfer, so that DownloadFile and OnFrame don't wait for
        // the network.
        lock.unlock();
        Attempt(*download);
        lock.lock();
        mCompleteQueue.push_back(download);
    }
    mIsThreadRunning = false;
}

// Hands out at most one completion per frame, and turns itself off when no record is left;
// DownloadFile turns it on again.
void HttpDownload::OnFrame() {
    if (mDownloadDic.IsEmpty()) return SetEnabled(false);
    std::unique_lock lock(_lockObj);
    if (mCompleteQueue.empty()) return;
    const Download download = mDownloadDic[mCompleteQueue.front()->FilePath];
    mCompleteQueue.pop_front();
    // The callback may call DownloadFile, which takes this lock, and may ask for the same path, so
    // the lock and the entry both go first. The local pointer keeps the record alive meanwhile.
    lock.unlock();
    mDownloadDic.Remove(download->FilePath);
    if (!download->CancelDownload) download->DownloadCallBack(*download);
}

void HttpDownload::OnDispose() {
    // Cancelled records make Attempt return, so the worker drains its queue and the join ends. The
    // records may be destroyed only after that.
    for (const auto& [path, download] : mDownloadDic) download->CancelDownload = true;
    if (mCurThread.joinable()) mCurThread.join();
    mCompleteQueue.clear();
    mDownloadDic.Clear();
}

}  // namespace Networking
