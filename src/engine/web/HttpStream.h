#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "base/Errors.h"

using HttpHeaders = std::vector<std::pair<std::string, std::string>>;

/// The value of a header, whatever the case of its name.
std::optional<std::string> FindHeader(const HttpHeaders& headers, std::string_view name);

/// One part of a multipart form; it is a file when it has a file name.
struct FormPart {
    std::string name;
    std::string data;
    std::string fileName = {};
    std::string contentType = {};
};

enum class HttpMethod : uint8_t { Get, Head, Post };

struct HttpOptions {
    static constexpr float kDefaultTimeOut = 30;
    /// Anything larger belongs in a file.
    static constexpr int64_t kLargestBodyInMemory = int64_t{512} << 20;

    std::string url;
    HttpMethod method = HttpMethod::Get;
    HttpHeaders headers = {};
    std::string body = {};
    std::vector<FormPart> form = {};
    /// Asks for the bytes from this position to the end.
    std::optional<int64_t> rangeStart = {};
    /// Seconds that connecting, or any silence afterwards, may last.
    float idleTimeOut = kDefaultTimeOut;
    /// Seconds that the whole exchange may last; 0 for no limit.
    float totalTimeOut = 0;
    /// Every address, the first and each that a redirect leads to, must pass `IsSecureAddress`.
    bool requiresSecureAddresses = false;
    /// A redirect to another host is refused, for a request that carries a password, a signature or a token.
    bool staysOnHost = false;
    /// The most bytes of a body that `WebRequest` takes, in memory or in a file, before it ends the exchange.
    int64_t maxBodyBytes = kLargestBodyInMemory;
    /// Any thread may set this flag to make the exchange fail promptly. It must outlive the stream.
    const std::atomic<bool>* cancel = nullptr;
};

/// A failed exchange.
class WebError : public Error {
public:
    explicit WebError(const std::string& message, int32_t status = 0) : Error(message), mStatus(status) {}

    /// The server's status of 400 or more; 0 for a network error.
    int32_t Status() const { return mStatus; }

private:
    int32_t mStatus;
};

/// HTTPS, or plain HTTP to this machine's own loopback.
bool IsSecureAddress(std::string_view url);
/// The host of an address, in lower case; empty when it has none.
std::string HostOf(std::string_view url);

/// One blocking HTTP or HTTPS exchange, for a thread of its own; the main thread uses `WebRequest`.
/// Certificates are checked, and up to ten redirects are followed, but never from HTTPS to HTTP.
class HttpStream {
public:
    /// Returns once the response's headers are in, whatever its status. Throws `WebError` on a network error.
    explicit HttpStream(const HttpOptions& options);
    ~HttpStream();

    int32_t Status() const;
    /// Throws `WebError` for a status of 400 or more.
    void RequireSuccess() const;
    const HttpHeaders& Headers() const;
    /// The address after redirects.
    std::string Url() const;
    /// The announced length of the body, or -1.
    int64_t ContentLength() const;

    /// Waits for more of the body and returns how many bytes it stored, 0 at the end. Throws `WebError` on a network
    /// error, which includes a body shorter than announced.
    size_t Read(std::span<char> buffer);

private:
    class Exchange;
    std::unique_ptr<Exchange> mExchange;
};
