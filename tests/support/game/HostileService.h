#pragma once

#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace httplib {
class Server;
}  // namespace httplib

/// A web service on loopback that answers as a service of another party might, where a test says so: with a body of
/// its own, one that goes on for as many bytes as it is told, one that announces a length that it never sends, or one
/// that comes a byte at a time. Every other request goes on to `passTo`, the service that it stands before, and its
/// answer comes back as it was. It counts what it sends and what it is sent.
class HostileService {
public:
    struct Answer {
        enum class Kind : uint8_t { Body, Repeated, Announced, Trickled, Redirect };
        Kind kind = Kind::Body;
        /// The body; for a repeated answer, what comes first, before the piece; for a redirect, where it leads.
        std::string body;
        std::string piece;
        /// A repeated answer's size in all; an announced one's length.
        int64_t bytes = 0;
        /// Times that it is given before requests pass on again; 0 for ever.
        int32_t times = 1;
    };
    static Answer Body(std::string body, int32_t times = 1);
    /// `head`, then `piece` again and again, `bytes` in all, as it is asked for.
    static Answer Repeated(std::string head, std::string piece, int64_t bytes, int32_t times = 1);
    static Answer Announced(int64_t bytes, int32_t times = 1);
    /// The body a byte at a time, a tenth of a second apart.
    static Answer Trickled(std::string body, int32_t times = 1);
    /// A redirect that keeps the method and the body.
    static Answer Redirect(std::string to, int32_t times = 1);

    /// `passTo` is an address without a path, or empty for none, where a request that has no answer of its own is
    /// answered 404.
    explicit HostileService(std::string passTo = "");
    ~HostileService();
    HostileService(const HostileService&) = delete;
    HostileService& operator=(const HostileService&) = delete;

    /// With no slash at the end.
    const std::string& Url() const { return mUrl; }

    /// From now on, the paths that begin with `prefix` have that answer, until it has been given as often as it says.
    void Give(const std::string& prefix, Answer answer);
    /// How often the answer for `prefix` is still to be given; 0 once it has been, as often as it was to be.
    int32_t LeftToGive(const std::string& prefix) const;
    /// Bytes of the bodies of its own answers that went out, in all.
    int64_t SentBytes() const { return mSent; }
    /// Bytes of the bodies of requests to paths that begin with `prefix`, since it started.
    int64_t ReceivedBytes(const std::string& prefix) const;
    /// Requests to paths that begin with `prefix`, since it started.
    int32_t Requests(const std::string& prefix) const;

private:
    struct Given {
        Answer answer;
        int32_t left = 0;
    };
    /// The answer for that path, if it is still to be given, counted as given.
    std::shared_ptr<Answer> Take(const std::string& path);

    std::unique_ptr<httplib::Server> mServer;
    std::string mUrl;
    std::string mPassTo;
    std::atomic<int64_t> mSent = 0;
    std::atomic<bool> mIsStopping = false;
    mutable std::mutex mMutex;
    std::map<std::string, Given, std::greater<>> mAnswers;
    std::vector<std::pair<std::string, int64_t>> mReceived;
    std::thread mThread;
};
