/*
 * Runs each web or local-file request on a thread of its own and hands its result over in
 * DeliverAll. Send copies the options into a Transfer, whose thread fetches, parses and fills the
 * response while it publishes byte counts through atomics. Deliver polls those, raises progress
 * and, once hasEnded is set, moves the response out and completes the request. A list of the
 * running requests keeps them alive from Send until they are delivered or stopped. From its first
 * SendAgain on, a request keeps its Transfer, so the same thread serves it again unless the
 * options have changed.
 */
#include "engine/web/WebRequest.h"

#include <pthread.h>

#include <condition_variable>
#include <fstream>
#include <mutex>
#include <thread>

#include "base/Files.h"
#include "base/Format.h"
#include "base/Immortal.h"
#include "base/List.h"
#include "base/Log.h"
#include "base/Text.h"
#include "engine/bundle/TextAsset.h"

namespace {

constexpr std::string_view kFileScheme = "file://";
constexpr int32_t kOk = 200;
constexpr int32_t kNotFound = 404;
constexpr size_t kChunkSize = 64 << 10;
/// Room made at once for an announced length; a larger body grows as it comes.
constexpr int64_t kLargestReserve = 4 << 20;

List<Ref<WebRequest>>& Running() { return Immortal<List<Ref<WebRequest>>>(); }
/// Room for the requests that one delivery walks, kept between frames.
std::vector<Ref<WebRequest>>& Walked() { return Immortal<std::vector<Ref<WebRequest>>>(); }

bool IsLocal(std::string_view url) { return url.starts_with(kFileScheme) || url.starts_with('/'); }

/// A file that takes its name only once it is whole.
class PartialFile {
public:
    explicit PartialFile(std::filesystem::path path) : mPath(std::move(path)), mPartialPath(mPath.string() + ".part") {
        if (mPath.has_parent_path()) std::filesystem::create_directories(mPath.parent_path());
        mFile.open(mPartialPath, std::ios::binary);
    }
    ~PartialFile() { Files::Remove(mPartialPath); }

    void Append(std::string_view bytes) {
        mFile << bytes;
        Check();
    }

    // Closing writes out what is still buffered, so the check comes after it and before the
    // rename; a full disk must not leave a cut file under the final name.
    void Finish() {
        mFile.close();
        Check();
        std::filesystem::rename(mPartialPath, mPath);
    }

private:
    void Check() const {
        if (!mFile) throw FileError("Cannot write " + mPath.string());
    }

    std::filesystem::path mPath;
    std::filesystem::path mPartialPath;
    std::ofstream mFile;
};

}  // namespace

/// The side of a request that runs on its own thread. `response` belongs to that thread until `hasEnded`. The thread
/// waits after an exchange, so that a request sent again runs on it once more.
class WebRequest::Transfer {
public:
    Transfer(HttpOptions options, std::string targetPath, Parser parser)
        : mOptions(std::move(options)), mTargetPath(std::move(targetPath)), mParser(std::move(parser)) {
        mOptions.cancel = &cancel;
        mThread = std::thread([this] {
            // Named, so that a profile tells it from the libraries' threads.
            pthread_setname_np(pthread_self(), "web request");
            Serve();
        });
    }

    ~Transfer() {
        // Two signals are needed: cancel ends an exchange under way, and mIsClosing ends the wait
        // between exchanges. The join then lasts until the thread is out, so a file read or a
        // parser that has begun runs to its end first.
        cancel = true;
        {
            const std::lock_guard lock(mMutex);
            mIsClosing = true;
        }
        mChanged.notify_all();
        if (mThread.joinable()) mThread.join();
    }

    /// Blocks until the exchange has ended.
    void WaitForEnd() {
        std::unique_lock lock(mMutex);
        mChanged.wait(lock, [this] { return hasEnded.load(); });
    }

    /// Runs the exchange again, once the last one has ended and its response has been taken.
    void Again(bool isCancelled) {
        // No lock is needed for these: the thread is past Run and touches them again only after it
        // has seen the raised mRequested under the mutex.
        response = {};
        received = 0;
        expected = -1;
        cancel = isCancelled;
        {
            const std::lock_guard lock(mMutex);
            hasEnded = false;
            ++mRequested;
        }
        mChanged.notify_all();
    }

    std::atomic<bool> cancel = false;
    std::atomic<bool> hasEnded = false;
    std::atomic<int64_t> received = 0;
    std::atomic<int64_t> expected = -1;
    Response response;

private:
    void Serve() {
        for (int64_t served = 1;; ++served) {
            Run();
            std::unique_lock lock(mMutex);
            hasEnded = true;
            mChanged.notify_all();
            // The count keeps a call of Again from being lost when it comes before this wait:
            // after the first run served is 1, and an mRequested of 2 lets the thread pass at
            // once.
            mChanged.wait(lock, [&] { return mIsClosing || mRequested > served; });
            if (mIsClosing) return;
        }
    }

    // Nothing may be thrown out of a thread, so failures become the response's error. The parser
    // runs here too, off the caller's thread and only after a success; for a download to a file it
    // gets an empty body.
    void Run() {
        try {
            IsLocal(mOptions.url) ? ReadFile() : Fetch();
            if (mParser) response.parsed = mParser(response.body);
        } catch (const WebError& error) {
            response.error = error.what();
            // A local file that cannot be read carries 404, so it counts as an HTTP error; an
            // answer over the size limit carries 0 and does not.
            response.isHttpError = error.Status() != 0;
        } catch (const std::exception& error) {
            response.error = error.what();
        }
    }

    void ReadFile() {
        const std::string path = mOptions.url.substr(mOptions.url.starts_with(kFileScheme) ? kFileScheme.size() : 0);
        std::optional<Bytes> content = Files::TryRead(path);
        response.status = content ? kOk : kNotFound;
        if (!content) throw WebError("Cannot read " + path, kNotFound);
        if (mOptions.method == HttpMethod::Head) return;
        RequireRoomFor(std::ssize(*content));
        // A start of 40 in a file of 100 bytes leaves 60; one past the end leaves none, and a
        // negative one skips nothing.
        const int64_t skipped = std::clamp<int64_t>(mOptions.rangeStart.value_or(0), 0, std::ssize(*content));
        content->erase(content->begin(), content->begin() + skipped);
        received = std::ssize(*content);
        if (!mTargetPath.empty()) return Files::Write(mTargetPath, *content);
        response.body = std::move(*content);
    }

    void Fetch() {
        HttpStream stream(mOptions);
        response.status = stream.Status();
        response.headers = stream.Headers();
        expected = stream.ContentLength();
        // An announced length past the limit ends the exchange before any of the body is read.
        RequireRoomFor(expected.load());
        if (mTargetPath.empty()) {
            // The body of a refusal often says why, so it is kept.
            if (expected > 0) response.body.reserve(static_cast<size_t>(std::min(expected.load(), kLargestReserve)));
            ReadBody(stream, [this](std::string_view chunk) {
                response.body.insert(response.body.end(), chunk.begin(), chunk.end());
            });
            return stream.RequireSuccess();
        }
        // A refusal throws before the file is opened, so an error page never takes the place of
        // the target.
        stream.RequireSuccess();
        PartialFile file(mTargetPath);
        ReadBody(stream, [&file](std::string_view chunk) { file.Append(chunk); });
        file.Finish();
    }

    void ReadBody(HttpStream& stream, const std::function<void(std::string_view)>& take) {
        std::string buffer(kChunkSize, '\0');
        while (const size_t count = stream.Read(buffer)) {
            // Checked before the chunk is taken, for a body without an announced length: with a
            // limit of 100000 and 65536 received, a chunk of 40000 ends the exchange.
            RequireRoomFor(received + static_cast<int64_t>(count));
            take({buffer.data(), count});
            received += static_cast<int64_t>(count);
        }
    }

    void RequireRoomFor(int64_t bytes) const {
        if (bytes > mOptions.maxBodyBytes)
            throw WebError(Format("The answer is larger than {0} bytes", mOptions.maxBodyBytes));
    }

    HttpOptions mOptions;
    std::string mTargetPath;
    Parser mParser;
    std::mutex mMutex;
    std::condition_variable mChanged;
    int64_t mRequested = 1;
    bool mIsClosing = false;
    std::thread mThread;
};

WebRequest::WebRequest(HttpOptions options) : mOptions(std::move(options)) {}

bool WebRequest::IsWebAddress(std::string_view address) {
    const std::string lower = Text::ToLower(address);
    return lower.starts_with("http://") || lower.starts_with("https://");
}

Ref<WebRequest> WebRequest::Get(std::string url) { return New<WebRequest>(HttpOptions{std::move(url)}); }

Ref<WebRequest> WebRequest::Head(std::string url) {
    return New<WebRequest>(HttpOptions{std::move(url), HttpMethod::Head});
}

Ref<WebRequest> WebRequest::Post(std::string url, std::string body, std::string contentType) {
    return New<WebRequest>(
        HttpOptions{std::move(url), HttpMethod::Post, {{"Content-Type", std::move(contentType)}}, std::move(body)});
}

Ref<WebRequest> WebRequest::PostForm(std::string url, std::vector<FormPart> parts) {
    return New<WebRequest>(HttpOptions{.url = std::move(url), .method = HttpMethod::Post, .form = std::move(parts)});
}

Ref<WebRequest> WebRequest::Download(std::string url, std::string path) {
    const Ref<WebRequest> request = Get(std::move(url));
    request->mTargetPath = std::move(path);
    return request;
}

void WebRequest::SetHeader(std::string name, std::string value) {
    HttpHeaders& headers = ChangedOptions().headers;
    std::erase_if(headers, [&](const auto& header) { return Text::EqualsIgnoreCase(header.first, name); });
    headers.emplace_back(std::move(name), std::move(value));
}

// A limit of 5 seconds leaves the idle limit at 30, so the total decides; one of 120 raises it to
// 120, so that a slow answer is not cut off at 30. With 0 there is no total and silence may last
// 30.
void WebRequest::SetTimeOut(float seconds) {
    HttpOptions& options = ChangedOptions();
    options.totalTimeOut = seconds;
    options.idleTimeOut = std::max(seconds, HttpOptions::kDefaultTimeOut);
}

void WebRequest::SetRangeStart(int64_t position) { ChangedOptions().rangeStart = position; }

void WebRequest::RequireSecureAddresses() { ChangedOptions().requiresSecureAddresses = true; }

void WebRequest::StayOnHost() { ChangedOptions().staysOnHost = true; }

void WebRequest::SetMaxBytes(int64_t bytes) { ChangedOptions().maxBodyBytes = bytes; }

void WebRequest::SetParser(Parser parser) {
    ChangedOptions();
    mParser = std::move(parser);
}

HttpOptions& WebRequest::ChangedOptions() {
    // The thread kept for sending again has the options that it was first sent with.
    mHasNewOptions = true;
    return mOptions;
}

Ref<WebRequest> WebRequest::Send() {
    if (mTransfer || IsDone()) throw StateError("A request is sent only once");
    mHasNewOptions = false;
    mTransfer = std::make_shared<Transfer>(mOptions, mTargetPath, mParser);
    mTransfer->cancel = mIsAborted;
    return Running().Add(this);
}

Ref<WebRequest> WebRequest::SendAgain() {
    if (!IsDone()) throw StateError("Only a request that is done is sent again");
    Restart();
    mResponse = {};
    mReceivedBytes = 0;
    mIsAborted = false;
    // From now on Deliver keeps the Transfer. The first repeat still makes a new one, as the first
    // delivery dropped it; later repeats reuse its thread.
    mRepeats = true;
    if (mHasNewOptions) mTransfer = nullptr;
    if (!mTransfer) return Send();
    mTransfer->Again(false);
    return Running().Add(this);
}

void WebRequest::Abort() {
    if (IsDone()) return;
    mIsAborted = true;
    if (mTransfer) mTransfer->cancel = true;
}

float WebRequest::Progress() const {
    // A kept Transfer still holds the last length after the end, so it counts only while the
    // request runs. With no length known, 0 or -1, the base class answers.
    const int64_t expected = mTransfer && !IsDone() ? mTransfer->expected.load() : 0;
    if (expected <= 0) return Operation::Progress();
    return std::min(static_cast<float>(mReceivedBytes) / static_cast<float>(expected), 1.0f);
}

std::string WebRequest::ResponseHeader(const std::string& name) const {
    return FindHeader(mResponse.headers, name).value_or("");
}

std::string WebRequest::Text() const { return std::string(TextAsset::WithoutByteOrderMark(AsText(mResponse.body))); }

void WebRequest::Deliver() {
    // Stopping everything meanwhile takes the transfer away.
    if (!mTransfer) return;
    // Read before the byte count. The thread writes the count first and this flag last, so a set
    // flag means that the count read next is final and the last progress is not missed.
    const bool hasEnded = mTransfer->hasEnded;
    if (const int64_t received = mTransfer->received; received != mReceivedBytes && !mIsAborted) {
        mReceivedBytes = received;
        Guarded("The progress of a request", [&] { progressed(received); });
    }
    if (!hasEnded) return;
    // The progress handler may have called StopAll, which aborts the request and takes mTransfer
    // away; mIsAborted is then set, so the missing transfer is not touched.
    mResponse = mIsAborted ? Response{.error = "Request aborted"} : std::move(mTransfer->response);
    if (!mRepeats) mTransfer = nullptr;
    progressed = nullptr;
    // Leaves the list before Complete, whose handlers may send the request again; removed
    // afterwards, the new entry would be lost.
    Running().Remove(Ref(this));
    Complete();
}

void WebRequest::DeliverAll() {
    // The walk sees the requests it began with; those that start meanwhile are seen in the next frame. Its room is
    // kept for the next walk, or made afresh for a walk inside this one.
    std::vector<Ref<WebRequest>> walked = std::exchange(Walked(), {});
    const std::span<const Ref<WebRequest>> running = Running().Span();
    walked.assign(running.begin(), running.end());
    for (const Ref<WebRequest>& request : walked) request->Deliver();
    walked.clear();
    Walked() = std::move(walked);
}

bool WebRequest::IsAnyRunning() { return !Running().IsEmpty(); }

// Waits for the threads only; the results are still handed over by the next DeliverAll.
void WebRequest::WaitForLocalFiles() {
    for (const Ref<WebRequest>& request : Running()) {
        if (IsLocal(request->Url()) && request->mTransfer) request->mTransfer->WaitForEnd();
    }
}

void WebRequest::StopAll() {
    // All are told first, so that the threads wind down together while the loop below joins them
    // one by one.
    for (const Ref<WebRequest>& request : Running()) request->Abort();
    for (const Ref<WebRequest>& request : std::exchange(Running(), {})) {
        request->mTransfer = nullptr;
        request->completed = nullptr;
        request->progressed = nullptr;
    }
}
