/*
 * Runs an HTTP server on a thread of its own and passes each GET and POST, turned into a plain
 * Request, to Answer, which notes it, looks for a forced failure and then runs the matching route.
 * The constructor returns once the server is running, and the destructor stops and joins it. One
 * mutex guards routes, failures and noted requests, and Answer holds it while a route runs, so a
 * route must not call On, Fail or Received on its own service.
 */
#include "sandbox/WebService.h"

#include <httplib.h>
#include <pthread.h>

#include <algorithm>

#include "base/Files.h"
#include "sandbox/Server.h"

namespace sandbox {

namespace {

constexpr int32_t kOk = 200;
constexpr int32_t kNotFound = 404;
constexpr int32_t kInternalError = 500;
constexpr size_t kThreadCount = 4;

WebService::Request RequestOf(const httplib::Request& http) {
    WebService::Request request{
        http.method, http.path, {http.params.begin(), http.params.end()}, http.body, http.get_header_value("Range")};
    // A part replaces a parameter of the same name, and of several parts with one name the last
    // stays.
    for (const auto& [name, part] : http.files) request.values[name] = part.content;
    return request;
}

}  // namespace

WebService::WebService(uint16_t port) : mServer(std::make_unique<httplib::Server>()) {
    const auto answer = [this](const httplib::Request& http, httplib::Response& response) {
        const Reply reply = Answer(RequestOf(http));
        response.headers.insert(reply.headers.begin(), reply.headers.end());
        // Left alone, the status becomes 200, or 206 for a range.
        if (reply.status != kOk) response.status = reply.status;
        response.set_content(reply.body, reply.contentType);
    };
    mServer->Get(".*", answer).Post(".*", answer);
    mServer->new_task_queue = [] { return std::make_unique<httplib::ThreadPool>(kThreadCount).release(); };
    // An idle connection would hold up the end of the service.
    mServer->set_keep_alive_max_count(1);

    // One call gives the port it took, the other only whether it succeeded: 8080 stays 8080 when
    // bound and becomes -1 when taken.
    const int bound = port == 0                               ? mServer->bind_to_any_port(kAddress)
                      : mServer->bind_to_port(kAddress, port) ? port
                                                              : -1;
    if (bound < 0) throw Error(Format("Cannot listen on port {0}", port));
    mUrl = Format("http://{0}:{1}", kAddress, bound);
    mThread = std::thread([this] {
        // The threads that answer are made by this one, and take its name: a measure of the client, which shares the
        // process, looks for it to leave the service's share out.
        pthread_setname_np(pthread_self(), "sandbox web");
        mServer->listen_after_bind();
    });
    // Until it runs, it could not be stopped.
    while (!mServer->is_running()) std::this_thread::yield();
}

WebService::~WebService() {
    // Makes listen_after_bind return; without it the join would wait forever.
    mServer->stop();
    mThread.join();
}

void WebService::On(const std::string& prefix, Route route, Listed listed) {
    const std::lock_guard lock(mMutex);
    mRoutes[prefix] = {std::move(route), listed};
}

void WebService::ServeFolder(const std::string& prefix, const std::filesystem::path& folder) {
    On(prefix, [prefix, folder](const Request& request) -> Reply {
        // With the prefix "/files/", "/files/a.txt" leaves "a.txt". Without the closing slash it
        // would leave "/a.txt", an absolute path, which replaces the folder when joined to it.
        const std::string relative = request.path.substr(prefix.size());
        if (!IsConfined(relative) || !is_regular_file(folder / relative)) return {.status = kNotFound};
        return {Files::ReadText(folder / relative), "application/octet-stream"};
    });
}

void WebService::Fail(const std::string& prefix, int32_t status) {
    const std::lock_guard lock(mMutex);
    mFailures[prefix] = status;
}

std::vector<WebService::Request> WebService::Received() const {
    const std::lock_guard lock(mMutex);
    return {mReceived.begin(), mReceived.end()};
}

WebService::Reply WebService::Answer(const Request& request) {
    const std::lock_guard lock(mMutex);
    // The map is in descending order, so the first match is the longest: "/api/list" is tried
    // before "/api".
    const auto found =
        std::ranges::find_if(mRoutes, [&](const auto& entry) { return request.path.starts_with(entry.first); });
    if (found == mRoutes.end() || found->second.listed == Listed::Yes) {
        mReceived.push_back(request);
        if (mReceived.size() > kListedRequests) mReceived.pop_front();
    }
    // Comes after the noting, so a forced failure does not hide a request from Received. Prefixes
    // ascend here, so the shorter of two matches decides.
    for (const auto& [prefix, status] : mFailures)
        if (status != 0 && request.path.starts_with(prefix)) return {.status = status};
    if (found == mRoutes.end()) return {.status = kNotFound};
    // Stands if the route ends without giving a reply.
    Reply reply{.status = kInternalError};
    Guarded("Sandbox, " + request.path, [&reply, &request, &answer = found->second.route] { reply = answer(request); });
    return reply;
}

}  // namespace sandbox
