/*
 * Runs an HTTP server on loopback, on a thread of its own, that gives prepared answers to paths by
 * their prefix. Give stores an answer, and the request handler takes it through Take; a request
 * without one is passed on to another service, or gets a 404 where none was named. The handler
 * notes every request before it answers, and the counting methods read those notes. The answers
 * and notes are shared between threads under mMutex.
 */
#include "support/game/HostileService.h"

#include <httplib.h>

#include <algorithm>
#include <chrono>

namespace {

constexpr size_t kChunk = 64 << 10;
// The pause before each single byte of a trickled answer: a body of 50 bytes takes about 5
// seconds.
constexpr auto kTrickle = std::chrono::milliseconds(100);
constexpr int32_t kNotFound = 404;
// Status 307 has the client repeat the request with the same method and body, so a redirected POST
// stays a POST.
constexpr int32_t kKeepsMethod = 307;
constexpr time_t kPassingSeconds = 30;

}  // namespace

HostileService::Answer HostileService::Body(std::string body, int32_t times) {
    return {.kind = Answer::Kind::Body, .body = std::move(body), .times = times};
}

// Sends the head once, then the piece over and over, cut off at `bytes` in total. With the head
// "[", the piece "1," and 6 bytes, the client gets "[1,1,1". The piece must not be empty, since
// the loop that fills a chunk ends only when the chunk has grown.
HostileService::Answer HostileService::Repeated(std::string head, std::string piece, int64_t bytes, int32_t times) {
    return {.kind = Answer::Kind::Repeated,
            .body = std::move(head),
            .piece = std::move(piece),
            .bytes = bytes,
            .times = times};
}

// States the full length in the header from the start, so a client can refuse the answer before it
// has read the body.
HostileService::Answer HostileService::Announced(int64_t bytes, int32_t times) {
    return {.kind = Answer::Kind::Announced, .bytes = bytes, .times = times};
}

HostileService::Answer HostileService::Trickled(std::string body, int32_t times) {
    return {.kind = Answer::Kind::Trickled, .body = std::move(body), .times = times};
}

// The target address travels in the answer's body field.
HostileService::Answer HostileService::Redirect(std::string to, int32_t times) {
    return {.kind = Answer::Kind::Redirect, .body = std::move(to), .times = times};
}

HostileService::HostileService(std::string passTo)
    : mServer(std::make_unique<httplib::Server>()), mPassTo(std::move(passTo)) {
    const auto handle = [this](const httplib::Request& request, httplib::Response& response) {
        {
            // The lock has a scope of its own, because Take locks the same mutex again below.
            const std::lock_guard lock(mMutex);
            mReceived.emplace_back(request.path, std::ssize(request.body));
        }
        const std::shared_ptr<Answer> answer = Take(request.path);
        if (!answer) {
            if (mPassTo.empty()) return void(response.status = kNotFound);
            httplib::Client client(mPassTo);
            client.set_read_timeout(kPassingSeconds);
            const std::string type = request.get_header_value("Content-Type");
            // The target still has the query string, which the path lacks.
            const std::string target = request.target.empty() ? request.path : request.target;
            // The server takes a form's parts apart, and leaves the body empty.
            httplib::MultipartFormDataItems parts;
            for (const auto& [name, part] : request.files) parts.push_back(part);
            const httplib::Result passed = request.method != "POST"           ? client.Get(target)
                                           : request.is_multipart_form_data() ? client.Post(target, parts)
                                                                              : client.Post(target, request.body, type);
            if (!passed) return void(response.status = kNotFound);
            response.status = passed->status;
            response.set_content(passed->body, passed->get_header_value("Content-Type"));
            return;
        }
        switch (answer->kind) {
            case Answer::Kind::Body:
                // A plain body is counted in full when it is handed over; the streamed kinds count
                // only what has been written.
                mSent += std::ssize(answer->body);
                response.set_content(answer->body, "application/json");
                break;
            case Answer::Kind::Repeated:
                response.set_chunked_content_provider(
                    "application/json", [this, answer, sent = int64_t{0}](size_t, httplib::DataSink& sink) mutable {
                        // The head goes only into the first chunk. Chunks grow by whole pieces to
                        // at least 64 KiB, so the next one can start with a fresh piece; only the
                        // last is cut, to the bytes that remain.
                        std::string chunk = sent == 0 ? answer->body : "";
                        while (std::ssize(chunk) < static_cast<int64_t>(kChunk)) chunk += answer->piece;
                        chunk.resize(static_cast<size_t>(std::min<int64_t>(std::ssize(chunk), answer->bytes - sent)));
                        // Nothing remains once `sent` has reached `bytes`, and the chunked answer
                        // is then ended properly. A service that is stopping ends it early in the
                        // same way.
                        if (chunk.empty() || mIsStopping) return sink.done(), true;
                        if (!sink.write(chunk.data(), chunk.size())) return false;
                        sent += std::ssize(chunk);
                        mSent += std::ssize(chunk);
                        return true;
                    });
                break;
            case Answer::Kind::Announced:
                // The provider runs after this handler has returned, so it must not refer to the
                // handler's locals.
                response.set_content_provider(static_cast<size_t>(answer->bytes), "application/json",
                                              [this](size_t, size_t length, httplib::DataSink& sink) {
                                                  if (mIsStopping) return false;
                                                  // `length` is what is still owed of the announced
                                                  // size, and at most 64 KiB of it is built at a time,
                                                  // so a huge answer takes little memory.
                                                  const std::string chunk(std::min(length, kChunk), '[');
                                                  if (!sink.write(chunk.data(), chunk.size())) return false;
                                                  mSent += std::ssize(chunk);
                                                  return true;
                                              });
                break;
            case Answer::Kind::Redirect: response.set_redirect(answer->body, kKeepsMethod); break;
            case Answer::Kind::Trickled:
                response.set_chunked_content_provider(
                    "application/json", [this, answer, at = size_t{0}](size_t, httplib::DataSink& sink) mutable {
                        if (at == answer->body.size() || mIsStopping) return sink.done(), true;
                        std::this_thread::sleep_for(kTrickle);
                        if (!sink.write(answer->body.data() + at++, 1)) return false;
                        ++mSent;
                        return true;
                    });
                break;
        }
    };
    mServer->Get(".*", handle);
    mServer->Post(".*", handle);
    // Binding comes before the thread starts, so the port and the address are known at once. The
    // constructor then waits until the server runs, and a test can send requests as soon as it has
    // the object.
    const int port = mServer->bind_to_any_port("127.0.0.1");
    mUrl = "http://127.0.0.1:" + std::to_string(port);
    mThread = std::thread([this] { mServer->listen_after_bind(); });
    while (!mServer->is_running()) std::this_thread::yield();
}

HostileService::~HostileService() {
    // Set before the server is stopped, so that answers still being streamed end at their next
    // chunk and do not hold up the join.
    mIsStopping = true;
    mServer->stop();
    mThread.join();
}

void HostileService::Give(const std::string& prefix, Answer answer) {
    const std::lock_guard lock(mMutex);
    const int32_t times = answer.times;
    // Giving a prefix again replaces both its answer and its remaining count.
    mAnswers[prefix] = {.answer = std::move(answer), .left = times};
}

int32_t HostileService::LeftToGive(const std::string& prefix) const {
    const std::lock_guard lock(mMutex);
    const auto found = mAnswers.find(prefix);
    // The result is 0 for an unknown prefix, for an answer that is used up, and also for one given
    // with 0 times, which has no limit.
    return found == mAnswers.end() ? 0 : found->second.left;
}

int64_t HostileService::ReceivedBytes(const std::string& prefix) const {
    const std::lock_guard lock(mMutex);
    int64_t bytes = 0;
    // Prefixes are compared as plain text: "/a" counts "/a/b" and "/ab" alike.
    for (const auto& [path, size] : mReceived)
        if (path.starts_with(prefix)) bytes += size;
    return bytes;
}

int32_t HostileService::Requests(const std::string& prefix) const {
    const std::lock_guard lock(mMutex);
    return static_cast<int32_t>(
        std::ranges::count_if(mReceived, [&](const auto& received) { return received.first.starts_with(prefix); }));
}

std::shared_ptr<HostileService::Answer> HostileService::Take(const std::string& path) {
    const std::lock_guard lock(mMutex);
    for (auto& [prefix, given] : mAnswers) {
        if (!path.starts_with(prefix)) continue;
        // The first prefix that fits decides, even when its answer is used up. With 2 times, two
        // requests get the answer, and the third gets null and is passed on or answered with 404.
        // With 0 times it is given without end.
        if (given.answer.times != 0 && given.left == 0) return nullptr;
        if (given.answer.times != 0) --given.left;
        // Hands out a copy, so a later Give cannot change an answer that is still being streamed.
        return std::make_shared<Answer>(given.answer);
    }
    return nullptr;
}
