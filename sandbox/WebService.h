#pragma once

#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace httplib {
class Server;
}

namespace sandbox {

/// HTTP on loopback. It answers on threads of its own, but runs one route at a time; a route must leave the other
/// servers alone.
class WebService {
public:
    struct Request {
        std::string method;
        std::string path;
        /// From the query, a form or the parts of a multipart body.
        std::map<std::string, std::string> values;
        std::string body;
        /// The "Range" header, if any.
        std::string range;
    };

    struct Reply {
        std::string body;
        std::string contentType = "application/json";
        int32_t status = 200;
        std::map<std::string, std::string> headers;
    };

    using Route = std::function<Reply(const Request&)>;
    /// Whether `Received` lists a route's requests. Polls, which come many times a second and tell nothing, are not.
    enum class Listed : bool { No, Yes };

    /// `Received` lists no more than this many, the oldest going first, so that a long run holds no growing list.
    static constexpr size_t kListedRequests = 10000;

    /// Port 0 takes any that is free.
    explicit WebService(uint16_t port);
    ~WebService();

    /// With no slash at the end.
    const std::string& Url() const { return mUrl; }

    /// Answers the paths that begin with `prefix`, for GET and POST. The longest prefix wins, and a route replaces
    /// an earlier one of the same prefix. Ranges are cut from any reply.
    void On(const std::string& prefix, Route route, Listed listed = Listed::Yes);
    /// The files beneath `folder`, for the paths beneath `prefix`, which ends in a slash.
    void ServeFolder(const std::string& prefix, const std::filesystem::path& folder);
    /// Answers the paths that begin with `prefix` with an error status from now on; 0 ends that.
    void Fail(const std::string& prefix, int32_t status = 503);

    /// Oldest first: the latest `kListedRequests` of the listed routes, and every request that found no route.
    std::vector<Request> Received() const;

private:
    Reply Answer(const Request& request);

    std::unique_ptr<httplib::Server> mServer;
    std::string mUrl;
    std::thread mThread;

    mutable std::mutex mMutex;
    struct Answerer {
        Route route;
        Listed listed = Listed::Yes;
    };
    /// A longer prefix comes before the shorter one that it begins with.
    std::map<std::string, Answerer, std::greater<>> mRoutes;
    std::map<std::string, int32_t> mFailures;
    std::deque<Request> mReceived;
};

}  // namespace sandbox
