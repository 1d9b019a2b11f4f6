/*
 * Runs one blocking HTTP exchange on libcurl and lets the caller pull the body in pieces. The
 * HttpStream constructor makes one Exchange per address and follows redirects itself, checking
 * each target against the options before it connects. An Exchange advances its transfer only
 * inside WaitForBody: libcurl's callbacks fill the header list and the body buffer, and Read hands
 * the buffer out before more is fetched. Failures, time-outs and the cancel flag surface as
 * WebError. The multi handle of a finished Exchange is kept per thread for a later one.
 */
#include "engine/web/HttpStream.h"

#include <curl/curl.h>

#include <algorithm>
#include <array>
#include <chrono>

#include "base/Format.h"
#include "base/Numbers.h"
#include "base/Text.h"

namespace {

constexpr long kMaxRedirects = 10;
constexpr int kPollMilliseconds = 25;  // how soon a cancellation is noticed
constexpr int32_t kFirstErrorStatus = 400;
constexpr int32_t kSeeOther = 303;
constexpr std::array<std::string_view, 3> kLoopbackOrigins{"http://127.0.0.1", "http://localhost", "http://[::1]"};

template <class T, auto Free>
using Owned = std::unique_ptr<T, decltype([](T* handle) { Free(handle); })>;

// Rounds up, since libcurl takes a total time-out of 0 as no limit: 0.0004 seconds become 1
// millisecond and not 0. Negative seconds count as 0.
long Milliseconds(float seconds) { return CeilToInt(std::max(seconds, 0.0f) * 1000); }

bool IsHttps(std::string_view url) { return Text::EqualsIgnoreCase(url.substr(0, 8), "https://"); }

/// Only the first exchange sends a form or a body, unless a redirect asks for the same again.
bool KeepsMethod(int32_t status, HttpMethod method) {
    constexpr int32_t kTemporaryRedirect = 307, kPermanentRedirect = 308;
    // A Post answered with 302 fails each test and goes on as a Get, while 307 or 308 repeats it
    // with its body. Head stays Head even after 303, so that no body is asked for.
    return method == HttpMethod::Head || status == kTemporaryRedirect || status == kPermanentRedirect ||
           (method == HttpMethod::Get && status != kSeeOther);
}

using Multi = Owned<CURLM, curl_multi_cleanup>;

/// The handle that drove this thread's last exchange, kept for its next, since making one costs a pair of sockets.
/// Exchanges that overlap on one thread have a handle each.
Multi& SpareMulti() {
    thread_local Multi spare;
    return spare;
}

Multi TakeMulti() {
    if (Multi spare = std::move(SpareMulti())) return spare;
    return Multi(curl_multi_init());
}

void StartLibrary() {
    // The static runs the global start once, even when several threads come here together, and
    // keeps its result: after a failure each later stream throws the same error.
    static const CURLcode started = curl_global_init(CURL_GLOBAL_DEFAULT);
    if (started != CURLE_OK) throw WebError(curl_easy_strerror(started));
}

}  // namespace

std::optional<std::string> FindHeader(const HttpHeaders& headers, std::string_view name) {
    for (const auto& [key, value] : headers) {
        if (Text::EqualsIgnoreCase(key, name)) return value;
    }
    return std::nullopt;
}

/// Drives the transfer only when the reader wants more, so a slow reader slows the server down.
class HttpStream::Exchange {
public:
    explicit Exchange(const HttpOptions& options)
        : mCancel(options.cancel), mIdleLimit(Milliseconds(options.idleTimeOut)) {
        if (!mEasy || !mMulti) throw WebError("cannot start a request");
        SetConnection(options);
        SetHeaders(options);
        SetMethod(options);
        curl_multi_add_handle(mMulti.get(), mEasy.get());
    }

    ~Exchange() {
        // The easy handle must leave first: the multi handle may live on as the thread's spare,
        // while the easy handle is freed with this object.
        curl_multi_remove_handle(mMulti.get(), mEasy.get());
        if (!SpareMulti()) SpareMulti() = std::move(mMulti);
    }

    template <class T>
    T Info(CURLINFO what) const {
        T value{};
        curl_easy_getinfo(mEasy.get(), what, &value);
        return value;
    }

    const HttpHeaders& Headers() const { return mHeaders; }

    /// Returns when there is something to read or the body has ended.
    void WaitForBody() {
        // The idle clock starts anew with each wait, so time that the caller spends between two
        // reads does not count as the server's silence.
        mLastActivity = Clock::now();
        while (mReadAt == mBody.size() && !mResult) {
            if (mCancel && *mCancel) throw WebError("Request aborted");
            mBody.clear();
            mReadAt = 0;
            Perform();
            if (!mBody.empty() || mResult) break;
            if (Clock::now() - mLastActivity > mIdleLimit) throw WebError("Request timed out");
            curl_multi_poll(mMulti.get(), nullptr, 0, kPollMilliseconds, nullptr);
        }
        // Bytes that came before a failure are handed out first; the error is thrown once they are
        // read. With nothing unread the loop can only have ended with a result, so mResult holds
        // one here.
        if (mReadAt == mBody.size() && *mResult != CURLE_OK) {
            throw WebError(*mErrorText ? mErrorText : curl_easy_strerror(*mResult));
        }
    }

    size_t Read(std::span<char> buffer) {
        WaitForBody();
        // A small buffer takes part of what is held: 10 bytes read through a buffer of 4 come as
        // 4, 4 and 2, and only then does the transfer move on.
        const size_t count = mBody.copy(buffer.data(), buffer.size(), mReadAt);
        mReadAt += count;
        return count;
    }

private:
    using Clock = std::chrono::steady_clock;

    template <class T>
    void Set(CURLoption option, T value) {
        if (const CURLcode code = curl_easy_setopt(mEasy.get(), option, value))
            throw WebError(curl_easy_strerror(code));
    }

    void SetConnection(const HttpOptions& options) {
        // Redirects are followed by `HttpStream`, which looks at each address first.
        Set(CURLOPT_URL, options.url.c_str());
        Set(CURLOPT_PROTOCOLS_STR, "http,https");
        Set(CURLOPT_FOLLOWLOCATION, 0L);
        Set(CURLOPT_NOSIGNAL, 1L);
        // As with a handle of its own, the exchange has a connection of its own and looks the address up afresh.
        Set(CURLOPT_FORBID_REUSE, 1L);
        Set(CURLOPT_DNS_CACHE_TIMEOUT, 0L);
        Set(CURLOPT_TIMEOUT_MS, Milliseconds(options.totalTimeOut));
        Set(CURLOPT_ERRORBUFFER, mErrorText);
        Set(CURLOPT_WRITEFUNCTION, &Exchange::OnBody);
        Set(CURLOPT_WRITEDATA, this);
        Set(CURLOPT_HEADERFUNCTION, &Exchange::OnHeader);
        Set(CURLOPT_HEADERDATA, this);
        if (options.rangeStart) Set(CURLOPT_RANGE, (std::to_string(*options.rangeStart) + "-").c_str());
        // No proxy can reach this machine's own loopback.
        const char* exempt = std::getenv("no_proxy") ? std::getenv("no_proxy") : std::getenv("NO_PROXY");
        if (!exempt) Set(CURLOPT_NOPROXY, "localhost,127.0.0.1,::1");
    }

    void SetHeaders(const HttpOptions& options) {
        // An empty "Expect" keeps a large body from waiting for the server's leave.
        mRequestHeaders.reset(curl_slist_append(nullptr, "Expect:"));
        for (const auto& [name, value] : options.headers) {
            const std::string line = name + ": " + value;
            if (line.find_first_of("\r\n") != std::string::npos) throw WebError("a line break in the header " + name);
            curl_slist_append(mRequestHeaders.get(), line.c_str());
        }
        Set(CURLOPT_HTTPHEADER, mRequestHeaders.get());
    }

    void SetMethod(const HttpOptions& options) {
        if (options.method == HttpMethod::Head) Set(CURLOPT_NOBODY, 1L);
        if (options.method != HttpMethod::Post) return;
        if (!options.form.empty()) return SetForm(options.form);
        // The size has to be set before the copy, for libcurl then copies that many bytes;
        // otherwise it would stop at the first zero byte of the body.
        Set(CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(options.body.size()));
        Set(CURLOPT_COPYPOSTFIELDS, options.body.data());
    }

    void SetForm(const std::vector<FormPart>& parts) {
        mForm.reset(curl_mime_init(mEasy.get()));
        for (const FormPart& part : parts) {
            curl_mimepart* added = curl_mime_addpart(mForm.get());
            curl_mime_name(added, part.name.c_str());
            curl_mime_data(added, part.data.data(), part.data.size());
            if (!part.fileName.empty()) curl_mime_filename(added, part.fileName.c_str());
            if (!part.contentType.empty()) curl_mime_type(added, part.contentType.c_str());
        }
        Set(CURLOPT_MIMEPOST, mForm.get());
    }

    void Perform() {
        int count = 0;
        if (const CURLMcode code = curl_multi_perform(mMulti.get(), &count)) throw WebError(curl_multi_strerror(code));
        if (const CURLMsg* message = curl_multi_info_read(mMulti.get(), &count)) mResult = message->data.result;
        const auto sent = Info<curl_off_t>(CURLINFO_SIZE_UPLOAD_T);
        // Bytes sent count as activity, or a long upload would run into the idle limit while the
        // server has nothing to say yet.
        if (std::exchange(mSentBytes, sent) != sent) mLastActivity = Clock::now();
    }

    static size_t OnBody(char* data, size_t, size_t size, void* self) {
        static_cast<Exchange*>(self)->mBody.append(data, size);
        return size;
    }

    static size_t OnHeader(char* data, size_t, size_t size, void* self) {
        Exchange& exchange = *static_cast<Exchange*>(self);
        exchange.mLastActivity = Clock::now();
        // Split below at the first colon, so one inside the value stays; the blank line that
        // closes the headers has none and is dropped.
        const std::string_view line(data, size);
        if (line.starts_with("HTTP/")) {
            exchange.mHeaders.clear();  // they were a redirect's
        } else if (const size_t colon = line.find(':'); colon != std::string_view::npos) {
            exchange.mHeaders.emplace_back(line.substr(0, colon), Text::Trim(line.substr(colon + 1)));
        }
        return size;
    }

    // Members go in reverse order, so the easy handle is cleaned up before the form and the header
    // list that it points to, and the multi handle last.
    Multi mMulti = TakeMulti();
    Owned<curl_slist, curl_slist_free_all> mRequestHeaders;
    Owned<curl_mime, curl_mime_free> mForm;
    Owned<CURL, curl_easy_cleanup> mEasy{curl_easy_init()};
    char mErrorText[CURL_ERROR_SIZE] = {};
    const std::atomic<bool>* mCancel;
    std::chrono::milliseconds mIdleLimit;
    Clock::time_point mLastActivity;
    curl_off_t mSentBytes = 0;
    HttpHeaders mHeaders;
    std::string mBody;
    size_t mReadAt = 0;
    std::optional<CURLcode> mResult;
};

bool IsSecureAddress(std::string_view url) {
    if (IsHttps(url)) return true;
    for (const std::string_view origin : kLoopbackOrigins) {
        if (!Text::EqualsIgnoreCase(url.substr(0, origin.size()), origin)) continue;
        // Anything but a port before the path could make it another host.
        std::string_view rest = url.substr(origin.size());
        // A rest of ":8080/a" loses its port and leaves "/a", which passes. One of ".net/a" does
        // not, and neither does an empty rest, since a slash must follow the origin or the port.
        if (rest.starts_with(':')) rest = Text::TrimStart(rest.substr(1), "0123456789");
        return rest.starts_with('/');
    }
    return false;
}

std::string HostOf(std::string_view url) {
    const Owned<CURLU, curl_url_cleanup> parsed{curl_url()};
    if (!parsed || curl_url_set(parsed.get(), CURLUPART_URL, std::string(url).c_str(), 0) != CURLUE_OK) return {};
    char* host = nullptr;
    if (curl_url_get(parsed.get(), CURLUPART_HOST, &host, 0) != CURLUE_OK) return {};
    const Owned<char, curl_free> owned{host};
    return Text::ToLower(host);
}

HttpStream::HttpStream(const HttpOptions& options) {
    StartLibrary();
    const auto start = std::chrono::steady_clock::now();
    HttpOptions hop = options;
    for (long hops = 0;; ++hops) {
        // The address is not quoted, since it may carry an account.
        if (options.requiresSecureAddresses && !IsSecureAddress(hop.url))
            throw WebError(Format("{0} is neither https nor on loopback", hops == 0 ? "The address" : "A redirect"));
        if (options.totalTimeOut > 0) {
            const std::chrono::duration<float> spent = std::chrono::steady_clock::now() - start;
            // Each hop gets what is left of the whole limit: with 10 seconds allowed and 4 spent
            // on redirects, the next exchange may take 6. At 0 it must stop here, since 0 would
            // lift the limit.
            hop.totalTimeOut = options.totalTimeOut - spent.count();
            if (hop.totalTimeOut <= 0) throw WebError("Request timed out");
        }
        mExchange = std::make_unique<Exchange>(hop);
        // The first byte of the body, or its end, comes after the headers, so the status and
        // headers are complete here. Bytes that came along wait in the buffer for Read.
        mExchange->WaitForBody();
        // As libcurl does not follow by itself, it reports here where it would have gone; null
        // means that this is the final response.
        const char* next = mExchange->Info<char*>(CURLINFO_REDIRECT_URL);
        if (!next) return;
        // The counter holds the redirects already followed, so ten pass and the eleventh is
        // refused.
        if (hops == kMaxRedirects) throw WebError("Too many redirects");
        if (IsHttps(hop.url) && !IsHttps(next)) throw WebError("A redirect from https to http is refused");
        if (options.staysOnHost && HostOf(next) != HostOf(options.url))
            throw WebError("A redirect to another host is refused");
        if (!KeepsMethod(Status(), hop.method)) {
            hop.method = HttpMethod::Get;
            hop.body.clear();
            hop.form.clear();
        }
        // The new address points into the current exchange, so it is copied before the loop
        // replaces that.
        hop.url = next;
    }
}

HttpStream::~HttpStream() = default;

int32_t HttpStream::Status() const { return static_cast<int32_t>(mExchange->Info<long>(CURLINFO_RESPONSE_CODE)); }

void HttpStream::RequireSuccess() const {
    if (Status() >= kFirstErrorStatus) throw WebError("HTTP status " + std::to_string(Status()), Status());
}

const HttpHeaders& HttpStream::Headers() const { return mExchange->Headers(); }
std::string HttpStream::Url() const { return mExchange->Info<char*>(CURLINFO_EFFECTIVE_URL); }
int64_t HttpStream::ContentLength() const { return mExchange->Info<curl_off_t>(CURLINFO_CONTENT_LENGTH_DOWNLOAD_T); }
size_t HttpStream::Read(std::span<char> buffer) { return mExchange->Read(buffer); }
