#include "engine/web/WebRequest.h"

#include <fstream>
#include <thread>

#include "base/Files.h"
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
/// Anything larger belongs in a file.
constexpr size_t kLargestBodyInMemory = 512 << 20;

List<Ref<WebRequest>>& Running() { return Immortal<List<Ref<WebRequest>>>(); }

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

/// The side of a request that runs on its own thread. `response` belongs to that thread until `hasEnded`.
class WebRequest::Transfer {
public:
    Transfer(HttpOptions options, std::string targetPath)
        : mOptions(std::move(options)), mTargetPath(std::move(targetPath)) {
        mOptions.cancel = &cancel;
        mThread = std::thread([this] { Run(); });
    }

    ~Transfer() {
        cancel = true;
        Join();
    }

    void Join() {
        if (mThread.joinable()) mThread.join();
    }

    std::atomic<bool> cancel = false;
    std::atomic<bool> hasEnded = false;
    std::atomic<int64_t> received = 0;
    std::atomic<int64_t> expected = -1;
    Response response;

private:
    void Run() {
        try {
            IsLocal(mOptions.url) ? ReadFile() : Fetch();
        } catch (const WebError& error) {
            response.error = error.what();
            response.isHttpError = error.Status() != 0;
        } catch (const std::exception& error) {
            response.error = error.what();
        }
        hasEnded = true;
    }

    void ReadFile() {
        const std::string path = mOptions.url.substr(mOptions.url.starts_with(kFileScheme) ? kFileScheme.size() : 0);
        std::optional<Bytes> content = Files::TryRead(path);
        response.status = content ? kOk : kNotFound;
        if (!content) throw WebError("Cannot read " + path, kNotFound);
        if (mOptions.method == HttpMethod::Head) return;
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
        if (mTargetPath.empty()) {
            // The body of a refusal often says why, so it is kept.
            ReadBody(stream, [this](std::string_view chunk) {
                if (response.body.size() > kLargestBodyInMemory) throw WebError("The answer is too large");
                response.body.insert(response.body.end(), chunk.begin(), chunk.end());
            });
            return stream.RequireSuccess();
        }
        stream.RequireSuccess();
        PartialFile file(mTargetPath);
        ReadBody(stream, [&file](std::string_view chunk) { file.Append(chunk); });
        file.Finish();
    }

    void ReadBody(HttpStream& stream, const std::function<void(std::string_view)>& take) {
        std::string buffer(kChunkSize, '\0');
        while (const size_t count = stream.Read(buffer)) {
            take({buffer.data(), count});
            received += static_cast<int64_t>(count);
        }
    }

    HttpOptions mOptions;
    std::string mTargetPath;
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
    std::erase_if(mOptions.headers, [&](const auto& header) { return Text::EqualsIgnoreCase(header.first, name); });
    mOptions.headers.emplace_back(std::move(name), std::move(value));
}

void WebRequest::SetTimeOut(float seconds) {
    mOptions.totalTimeOut = seconds;
    mOptions.idleTimeOut = std::max(seconds, HttpOptions::kDefaultTimeOut);
}

void WebRequest::SetRangeStart(int64_t position) { mOptions.rangeStart = position; }

Ref<WebRequest> WebRequest::Send() {
    if (mTransfer || IsDone()) throw StateError("A request is sent only once");
    mTransfer = std::make_shared<Transfer>(mOptions, mTargetPath);
    mTransfer->cancel = mIsAborted;
    return Running().Add(this);
}

void WebRequest::Abort() {
    if (IsDone()) return;
    mIsAborted = true;
    if (mTransfer) mTransfer->cancel = true;
}

float WebRequest::Progress() const {
    const int64_t expected = mTransfer ? mTransfer->expected.load() : 0;
    if (expected <= 0) return Operation::Progress();
    return std::min(static_cast<float>(mReceivedBytes) / static_cast<float>(expected), 1.0f);
}

std::string WebRequest::ResponseHeader(const std::string& name) const {
    return FindHeader(mResponse.headers, name).value_or("");
}

std::string WebRequest::Text() const { return std::string(TextAsset::WithoutByteOrderMark(AsText(mResponse.body))); }

void WebRequest::Deliver() {
    const bool hasEnded = mTransfer->hasEnded;
    if (const int64_t received = mTransfer->received; received != mReceivedBytes && !mIsAborted) {
        mReceivedBytes = received;
        Guarded("The progress of a request", [&] { progressed(received); });
    }
    if (!hasEnded) return;
    mResponse = mIsAborted ? Response{.error = "Request aborted"} : std::move(mTransfer->response);
    mTransfer = nullptr;
    progressed = nullptr;
    Running().Remove(Ref(this));
    Complete();
}

void WebRequest::DeliverAll() {
    // A walk of the list sees the requests it began with, and copies them only when one ends or starts meanwhile.
    for (const Ref<WebRequest>& request : Running()) request->Deliver();
}

bool WebRequest::IsAnyRunning() { return !Running().IsEmpty(); }

void WebRequest::WaitForLocalFiles() {
    for (const Ref<WebRequest>& request : Running()) {
        if (IsLocal(request->Url())) request->mTransfer->Join();
    }
}

void WebRequest::StopAll() {
    for (const Ref<WebRequest>& request : Running()) request->Abort();
    for (const Ref<WebRequest>& request : std::exchange(Running(), {})) {
        request->mTransfer = nullptr;
        request->completed = nullptr;
        request->progressed = nullptr;
    }
}
