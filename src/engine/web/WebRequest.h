#pragma once

#include <any>
#include <functional>
#include <memory>
#include <string>

#include "base/Bytes.h"
#include "engine/platform/Operation.h"
#include "engine/web/HttpStream.h"

/// A request that runs in the background: make it, set it up, `Send` it, and wait until it is done.
/// Scripts see only its results, since it can read and write any file.
/// Besides HTTP and HTTPS it reads local files, named by "file://" or by an absolute path.
class REFLECTED WebRequest final : public Operation {
public:
    NOT_REFLECTED static Ref<WebRequest> Get(std::string url);
    NOT_REFLECTED static Ref<WebRequest> Head(std::string url);
    NOT_REFLECTED static Ref<WebRequest> Post(std::string url, std::string body, std::string contentType);
    NOT_REFLECTED static Ref<WebRequest> PostForm(std::string url, std::vector<FormPart> parts);
    /// The body goes to `path`, whose folder is made. The file is replaced only by a whole, successful answer.
    NOT_REFLECTED static Ref<WebRequest> Download(std::string url, std::string path);
    /// Whether `address` is of the web, "http://" or "https://" in either case, rather than a file.
    NOT_REFLECTED static bool IsWebAddress(std::string_view address);

    NOT_REFLECTED explicit WebRequest(HttpOptions options);

    /// Raised on the main thread in each frame in which more of the body has come, with `ReceivedBytes()`.
    Delegate<void(int64_t)> progressed;

    void SetHeader(std::string name, std::string value);
    /// Limits the whole exchange. Without it, only half a minute of silence ends one.
    void SetTimeOut(float seconds);
    void SetRangeStart(int64_t position);
    /// Refuses an address, the first or one that a redirect leads to, that is neither HTTPS nor on loopback.
    NOT_REFLECTED void RequireSecureAddresses();
    /// Refuses a redirect to another host, for a request that carries a secret.
    NOT_REFLECTED void StayOnHost();
    /// Ends the exchange as a network error once the body, in memory or in a file, would pass `bytes`. Without it a
    /// body in memory may take 512 MB.
    NOT_REFLECTED void SetMaxBytes(int64_t bytes);
    /// What reads a whole, successful body on the request's own thread, so that a large answer costs the main thread
    /// nothing; its result is `Parsed()`. Whatever it throws fails the request with its message. It must touch nothing
    /// that the main thread does.
    using Parser = std::function<std::any(const Bytes& body)>;
    NOT_REFLECTED void SetParser(Parser parser);

    /// Starts the request, which then lives until it is done. Returns itself.
    Ref<WebRequest> Send();
    /// Starts a request that is done once more, as it is set up now, and forgets its last answer. Such a request keeps
    /// its thread between sends, so that a poll starts no thread of its own each time.
    NOT_REFLECTED Ref<WebRequest> SendAgain();
    /// Ends a running request, on a later frame, as a network error.
    void Abort();

    const std::string& Url() const { return mOptions.url; }
    float Progress() const override;
    int64_t ReceivedBytes() const { return mReceivedBytes; }

    bool Succeeded() const { return IsDone() && mResponse.error.empty(); }
    /// No whole answer came.
    bool IsNetworkError() const { return !mResponse.error.empty() && !IsHttpError(); }
    /// The server answered with a status of 400 or more. A missing local file is a 404.
    bool IsHttpError() const { return mResponse.isHttpError; }
    bool IsAborted() const { return mIsAborted; }
    /// Empty on success.
    const std::string& Error() const { return mResponse.error; }
    int32_t Status() const { return mResponse.status; }
    /// Empty when there is no such header.
    std::string ResponseHeader(const std::string& name) const;
    NOT_REFLECTED const HttpHeaders& ResponseHeaders() const { return mResponse.headers; }
    const Bytes& Content() const { return mResponse.body; }
    /// What the parser made of a successful body; empty without one.
    NOT_REFLECTED const std::any& Parsed() const { return mResponse.parsed; }
    /// The body without a byte-order mark.
    std::string Text() const;

    /// Hands over progress and results. The engine calls it at the start of each frame.
    NOT_REFLECTED static void DeliverAll();
    static bool IsAnyRunning();
    /// Blocks until the requests that only read a file have ended.
    NOT_REFLECTED static void WaitForLocalFiles();
    /// Stops every request without completing it, and joins the threads.
    NOT_REFLECTED static void StopAll();

private:
    struct Response {
        int32_t status = 0;
        bool isHttpError = false;
        std::string error;
        HttpHeaders headers;
        Bytes body;
        std::any parsed;
    };
    class Transfer;

    void Deliver();
    HttpOptions& ChangedOptions();

    HttpOptions mOptions;
    std::string mTargetPath;
    Parser mParser;
    std::shared_ptr<Transfer> mTransfer;
    Response mResponse;
    int64_t mReceivedBytes = 0;
    bool mIsAborted = false;
    bool mRepeats = false;
    bool mHasNewOptions = false;
};
