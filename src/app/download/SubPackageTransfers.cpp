/*
 * Downloads queued files one after another on a worker thread, at a limited rate. The thread runs
 * in timed steps: DownloadFile makes one move, connecting, receiving a portion or closing, and
 * Conclude acts on the resulting state. A file is written to a partial path and renamed once its
 * md5 matches; arrivals, errors and failed downloads wait in queues for the owner to collect.
 * mMutex guards what both threads touch, while the open response and file belong to the worker
 * until Stop has joined it.
 */
#include "app/download/SubPackageTransfers.h"

#include <numeric>

#include "assets/CacheTicks.h"
#include "assets/library/FileTool.h"
#include "base/Files.h"

namespace {

using Lock = std::lock_guard<std::mutex>;
using SteadyClock = std::chrono::steady_clock;

constexpr std::chrono::milliseconds kStepTime{1000 / SubPackageTransfers::PackCountPerSec};
constexpr int32_t kDefaultSpeed = 5'120'000;
constexpr float kRestSeconds = 10;

// An empty md5 matches nothing, and the file is then not even read.
bool IsSameFile(const std::string& path, const std::string& md5) {
    int64_t length = 0;
    return !md5.empty() && ZebPack::Util::md5file(path, length) == md5;
}

}  // namespace

size_t SubPackageTransfers::Add(DownloadInfo download, bool addToLast) {
    const Lock lock(mMutex);
    mDownloadList.insert(addToLast ? mDownloadList.end() : mDownloadList.begin(), std::move(download));
    // The first download starts the thread, which then idles when the list is empty and stays
    // joinable until Stop. The flag must be cleared before the start, or a thread begun after a
    // Stop would end at once.
    if (!mCurThread.joinable()) {
        mRandomVal = CacheTicks();
        mIsStopping = false;
        mCurThread = std::thread(&SubPackageTransfers::ThreadRun, this);
    }
    return mDownloadList.size();
}

// Relinks the entry without copying it. A download that the worker has already taken is not in the
// list, and goes on undisturbed.
void SubPackageTransfers::MoveToFront(std::string_view abName) {
    const Lock lock(mMutex);
    const auto found = std::ranges::find(mDownloadList, abName, &DownloadInfo::AbName);
    if (found != mDownloadList.end()) mDownloadList.splice(mDownloadList.begin(), mDownloadList, found);
}

// Failures are queued in order of time, so looking at the front is enough. After their rest they
// go behind everything that waits.
void SubPackageTransfers::RequeueFailed() {
    const Lock lock(mMutex);
    while (!mDownloadFailedQueue.empty() &&
           Time::Real() - mDownloadFailedQueue.front().LastDownloadFialedTime > kRestSeconds)
        mDownloadList.splice(mDownloadList.end(), mDownloadFailedQueue, mDownloadFailedQueue.begin());
}

void SubPackageTransfers::Stop() {
    if (!mCurThread.joinable()) return;
    {
        const Lock lock(mMutex);
        // Set under the mutex, so that the worker can't miss the notification between testing the
        // flag and going to sleep. The join comes after the lock is released, because the worker
        // needs the mutex to finish its step.
        mIsStopping = true;
    }
    mStopRequested.notify_one();
    mCurThread.join();
    // Must precede the reset of mCurDownloadInfo, without which the partial file would not be
    // removed.
    CloseTransfer();
    mCurDownloadInfo.reset();
    mDownloadList.clear();
    mDownloadFailedQueue.clear();
    mDownloadSize = {};
}

std::vector<SubPackageTransfers::Arrival> SubPackageTransfers::TakeArrivals() {
    const Lock lock(mMutex);
    return std::exchange(mDownloadedQueue, {});
}

std::optional<std::string> SubPackageTransfers::TakeError() {
    const Lock lock(mMutex);
    if (mErrorQueue.empty()) return std::nullopt;
    std::string text = std::move(mErrorQueue.front());
    mErrorQueue.pop_front();
    return text;
}

void SubPackageTransfers::QueueError(std::string text) {
    const Lock lock(mMutex);
    // Errors that arise once stopping has begun are dropped.
    if (!mIsStopping) mErrorQueue.push_back(std::move(text));
}

bool SubPackageTransfers::IsDownloading() const {
    const Lock lock(mMutex);
    return mCurDownloadInfo || !mDownloadList.empty();
}

void SubPackageTransfers::SetDownloadSpeed(int32_t speed) {
    // Turns bytes per second into bytes per step. The upper bound is also the size of the receive
    // buffer, so Receive can't run past its end.
    mUnitSpeed = std::clamp((speed == 0 ? kDefaultSpeed : speed) / PackCountPerSec, MinUnitPackLenth, MaxUnitPackLenth);
}

int64_t SubPackageTransfers::RecentBytes() const {
    const Lock lock(mMutex);
    return std::accumulate(mDownloadSize.begin(), mDownloadSize.end(), int64_t{0});
}

int64_t SubPackageTransfers::TotalBytes() const {
    const Lock lock(mMutex);
    return mTotalDownloadBytes + mCurFileDownloadBytes;
}

void SubPackageTransfers::ThreadRun() {
    mDownloadBytesArr.resize(MaxUnitPackLenth);
    SteadyClock::time_point cycleStart = SteadyClock::now();
    for (size_t step = 0; !mIsStopping; step = (step + 1) % PackCountPerSec) {
        const SteadyClock::time_point stepStart = SteadyClock::now();
        int32_t received = 0;
        Conclude(DownloadFile(received));

        std::unique_lock lock(mMutex);
        // Each step overwrites its slot from the previous round, so the slots together cover the
        // latest PackCountPerSec steps.
        mDownloadSize[step] = received;
        mCurFileDownloadBytes += received;
        // The deadline counts from the start of the step, so time spent receiving shortens the
        // pause, and a step that overran has none. Stop ends the wait early.
        mStopRequested.wait_until(lock, stepStart + kStepTime, [this] { return mIsStopping.load(); });
        if (step + 1 < PackCountPerSec) continue;
        const SteadyClock::time_point now = SteadyClock::now();
        // Measures how long a full round really took, which is longer than planned when steps
        // overrun.
        mCycleTime = (now - std::exchange(cycleStart, now)) / std::chrono::milliseconds(1);
    }
}

// Failed keeps mCurDownloadInfo, so the next step tries the same file again. Abort sets it aside
// with the time, and Over publishes it.
void SubPackageTransfers::Conclude(eDownloadState state) {
    if (state == eDownloadState::Failed) CloseTransfer();
    if (state == eDownloadState::Abort) {
        const Lock lock(mMutex);
        mCurDownloadInfo->LastDownloadFialedTime = Time::Real();
        mDownloadFailedQueue.push_back(*std::exchange(mCurDownloadInfo, std::nullopt));
    } else if (state == eDownloadState::Over) {
        // Unpacking happens before the lock is taken, so the owner's calls don't wait for it, and
        // an arrival is seen only once its members are out.
        Arrival arrival{mCurDownloadInfo->AbName, {}};
        if (!mCurDownloadInfo->unpackFolder.empty())
            arrival.unpacked = UnPack(mCurDownloadInfo->FilePath, mCurDownloadInfo->unpackFolder);
        const Lock lock(mMutex);
        mDownloadedQueue.push_back(std::move(arrival));
        mTotalDownloadBytes += std::exchange(mCurFileDownloadBytes, 0);
        mCurDownloadInfo.reset();
    }
}

SubPackageTransfers::eDownloadState SubPackageTransfers::DownloadFile(int32_t& received) {
    if (!mCurDownloadInfo) {
        const Lock lock(mMutex);
        if (mDownloadList.empty()) return eDownloadState::None;
        mCurDownloadInfo = std::move(mDownloadList.front());
        mDownloadList.pop_front();
        // Only later connections count against this: a value of 3 would allow the first attempt
        // and three more before Abort.
        mFailRetryCount = MaxRetryCount;
    } else if (!mResponse && --mFailRetryCount < 0) {
        return eDownloadState::Abort;
    }
    try {
        return mResponse ? Receive(received) : Connect();
    } catch (const std::exception& error) {
        QueueError(Format("{0}\n{1}", error.what(), mCurDownloadInfo->Url));
        return eDownloadState::Failed;
    }
}

SubPackageTransfers::eDownloadState SubPackageTransfers::Connect() {
    // The number grows with each request, so a retry doesn't ask for the same address.
    mResponse.emplace(HttpOptions{.url = Format("{0}?rand={1}", mCurDownloadInfo->Url, mRandomVal++),
                                  .idleTimeOut = reponseTimeOut / 1000.0f,
                                  .cancel = &mIsStopping});
    mResponse->RequireSuccess();
    std::filesystem::create_directories(std::filesystem::path(PartialPath()).parent_path());
    // Opening truncates the partial file, so every attempt begins at byte 0.
    mFile = std::ofstream(PartialPath(), std::ios::binary);
    if (!mFile) throw FileError("Cannot write " + PartialPath());
    return eDownloadState::ConnectSucc;
}

SubPackageTransfers::eDownloadState SubPackageTransfers::Receive(int32_t& received) {
    // One read may give less than a step allows, and a step that stopped there would throttle too much.
    const std::span<char> buffer(mDownloadBytesArr.data(), mUnitSpeed);
    size_t filled = 0;
    while (filled < buffer.size()) {
        const size_t count = mResponse->Read(buffer.subspan(filled));
        if (count == 0) break;
        filled += count;
    }
    // Nothing read means that the body has ended, so closing takes a step of its own. With 1000
    // bytes per step, a body of 2500 arrives as 1000, 1000 and 500, and the fourth step closes it.
    if (filled == 0) return CloseFile();
    received = static_cast<int32_t>(filled);
    if (!mFile.write(buffer.data(), received)) throw FileError("Cannot write " + PartialPath());
    return eDownloadState::Succ;
}

SubPackageTransfers::eDownloadState SubPackageTransfers::CloseFile() {
    mResponse.reset();
    // Closing writes out what is still buffered, so it must come before the md5 is computed.
    mFile.close();
    if (!mFile) throw FileError("Cannot write " + PartialPath());
    if (!IsSameFile(PartialPath(), mCurDownloadInfo->Md5)) {
        QueueError(Format("The md5 for {0} is not equal", mCurDownloadInfo->FilePath));
        return eDownloadState::Failed;
    }
    // The rename comes last, so a download appears under its final path only when complete and
    // matching.
    std::filesystem::rename(PartialPath(), mCurDownloadInfo->FilePath);
    return eDownloadState::Over;
}

void SubPackageTransfers::CloseTransfer() {
    mResponse.reset();
    // Closed before the removal, since Windows may refuse to delete an open file. Closing twice
    // does no harm, as Connect assigns a new stream.
    mFile.close();
    if (mCurDownloadInfo) Files::Remove(PartialPath());
    const Lock lock(mMutex);
    mCurFileDownloadBytes = 0;
}
