#include "host/desktop/LoopbackMessaging.h"

#include <httplib.h>

#include <future>
#include <map>
#include <nlohmann/json.hpp>

#include "base/Format.h"
#include "base/Text.h"
#include "support/base/Hex.h"
#include "support/engine/MessagingListener.h"
#include "support/engine/WindowlessTest.h"

namespace {

using httplib::Request;
using httplib::Response;
using testing::HasSubstr;
using Handler = std::function<void(const Request&, Response&)>;

constexpr const char* kGoodLogin = R"({"code":0,"token":"T","client":3})";
constexpr int64_t kMegabyte = int64_t{1} << 20;
/// What a server may write past what the client has read: the buffers of the sockets of both sides.
constexpr int64_t kBuffered = 8 * kMegabyte;
/// Of the stepped clock, for what waits on the real work of another thread.
constexpr double kPatientSeconds = 600;

/// Serves on loopback for as long as it exists, and counts the requests that reach it.
class Serving {
public:
    explicit Serving(httplib::Server& server) : mServer(server) {
        server.set_logger([this](const Request&, const Response&) { ++requests; });
        port = server.bind_to_any_port("127.0.0.1");
        mThread = std::jthread([&server] { server.listen_after_bind(); });
        while (!server.is_running()) std::this_thread::yield();
    }
    ~Serving() { mServer.stop(); }

    int port = 0;
    std::atomic<int32_t> requests = 0;

private:
    httplib::Server& mServer;
    std::jthread mThread;
};

/// The bytes of bodies that the server has written.
[[clang::no_destroy]] std::atomic<int64_t> gWritten = 0;

/// Writes `start`, then `filler` again and again, up to `size` bytes in all or until the client hangs up; with
/// `announces`, the length is given first.
Handler Streaming(std::string start, std::string filler, int64_t size, bool announces = false) {
    return [=](const Request&, Response& response) {
        const auto write = [=](size_t offset, httplib::DataSink& sink) {
            if (std::cmp_greater_equal(offset, size)) return sink.done(), true;
            const std::string& piece = offset < start.size() ? start : filler;
            const size_t count = std::min<size_t>(piece.size(), static_cast<size_t>(size) - offset);
            if (!sink.write(piece.data(), count)) return false;
            gWritten += static_cast<int64_t>(count);
            return true;
        };
        if (announces)
            response.set_content_provider(
                static_cast<size_t>(size), "text/plain",
                [=](size_t offset, size_t, httplib::DataSink& sink) { return write(offset, sink); });
        else
            response.set_chunked_content_provider("text/plain", write);
    };
}

Handler Answering(std::string body, int status = 200) {
    return [=](const Request&, Response& response) {
        response.status = status;
        response.set_content(body, "application/json");
    };
}

/// A poll's answer that a service gives once, as it gives each message once.
Handler Once(std::string body) {
    const auto given = std::make_shared<std::atomic<bool>>(false);
    return [=](const Request&, Response& response) {
        response.set_content(given->exchange(true) ? "" : body, "text/plain");
    };
}

/// A text from another player, as a poll brings it.
std::string TextLine(int32_t number) {
    return nlohmann::json{{"body", 1},
                          {"chat", 2},
                          {"sender", "G2"},
                          {"request", std::to_string(number)},
                          {"text", R"({"uname":"阿明"})"},
                          {"attached", "你好"}}
               .dump() +
           "\n";
}

/// The client of the messaging service against a service of the test's own, which answers as it is told to.
class HostileMessaging : public WindowlessTest {
protected:
    HostileMessaging() {
        On("/im/login", Answering(kGoodLogin));
        On("/im/poll", Answering(""));
        const auto route = [this](const Request& request, Response& response) {
            Handler current;
            {
                const std::lock_guard lock(mMutex);
                mAsked.push_back(request.path);
                const auto found = mHandlers.find(request.path);
                current = found != mHandlers.end() ? found->second : Answering("", 404);
            }
            current(request, response);
        };
        server.Get(".*", route);
        server.Post(".*", route);
        elsewhere.Get(".*", Answering("{}"));
        elsewhere.Post(".*", Answering(R"({"code":0,"token":"T"})"));
        serving.emplace(server);
        other.emplace(elsewhere);
    }

    /// Answers the path with `handler` from now on, for GET and POST.
    void On(const std::string& path, const Handler& handler) {
        const std::lock_guard lock(mMutex);
        mHandlers[path] = handler;
    }

    std::vector<std::string> Asked() {
        const std::lock_guard lock(mMutex);
        return mAsked;
    }

    /// A client of its own, with the service's address; `Login` starts a login.
    void StartClient() {
        messaging = New<LoopbackMessaging>();
        listener = New<MessagingListener>();
        messaging->SetListener(listener);
        messaging->SetAudioCacheDir(dataFolder.Path().string());
        ASSERT_EQ(messaging->Init("KEY", "SECRET", InstantMessaging::kSingaporeZone, Url("/im"), "", "", ""),
                  InstantMessaging::kSuccess);
    }

    void LogIn() {
        StartClient();
        ASSERT_EQ(messaging->Login("G1", "secret", ""), InstantMessaging::kSuccess);
        ASSERT_TRUE(RunUntil([&] { return !listener->logins.empty(); }));
        ASSERT_EQ(listener->logins.back(), InstantMessaging::kSuccess);
    }

    /// Runs until the log has warned, and gives every warning so far.
    std::vector<std::string> AwaitWarnings(double seconds = 20) {
        std::vector<std::string> warnings;
        const auto take = [&] {
            for (std::string& warning : log.Take(LogLevel::Warning)) warnings.push_back(std::move(warning));
            return !warnings.empty();
        };
        EXPECT_TRUE(RunUntil(take, seconds));
        return warnings;
    }

    std::string Url(std::string_view path) const { return Format("http://127.0.0.1:{0}{1}", serving->port, path); }

    httplib::Server server;
    httplib::Server elsewhere;
    std::optional<Serving> serving;
    /// The same machine under another name: to the client, another host.
    std::optional<Serving> other;
    Ref<LoopbackMessaging> messaging;
    Ref<MessagingListener> listener;

private:
    std::mutex mMutex;
    std::map<std::string, Handler> mHandlers;
    std::vector<std::string> mAsked;
};

// An answer larger than what it carries ends its exchange, read no further than its limit, and counts as a failure
// with one warning: a login fails, and a poll waits longer before the next.
TEST_F(HostileMessaging, AnAnswerPastItsLimitIsReadNoFurtherAndFailsWithOneWarning) {
    const std::string goodLine = TextLine(1);
    const struct {
        const char* what;
        const char* path;
        Handler answer;
        int64_t limit;
    } kCases[] = {
        {"a login with a member of 500 MB", "/im/login",
         Streaming(R"({"code":0,"token":"T","pad":")", std::string(64 << 10, 'x'), 500 * kMegabyte),
         LoopbackMessaging::kLargestAnswer},
        {"a login of a list of 1,000,000 objects", "/im/login", Streaming("[", Times(1 << 10, "{},"), 3'000'000, true),
         LoopbackMessaging::kLargestAnswer},
        {"a login of 10,000,000 [", "/im/login", Streaming("[", std::string(64 << 10, '['), 10'000'000, true),
         LoopbackMessaging::kLargestAnswer},
        {"a poll of a message and a line of 500 MB", "/im/poll",
         Streaming(goodLine + "\"", std::string(64 << 10, 'x'), 500 * kMegabyte), LoopbackMessaging::kLargestPoll},
        {"a poll of 1,000,000 messages", "/im/poll", Streaming(goodLine, Times(256, goodLine), 404 * kMegabyte),
         LoopbackMessaging::kLargestPoll},
        {"a poll of 1,000,000 lines {\"body\":1}", "/im/poll",
         Streaming("", Times(4096, "{\"body\":1}\n"), 11'000'000, true), LoopbackMessaging::kLargestPoll},
        {"a poll of 10,000,000 [", "/im/poll", Streaming("", std::string(64 << 10, '['), 10'000'000),
         LoopbackMessaging::kLargestPoll},
        {"a poll of 600 MB", "/im/poll", Streaming("", std::string(64 << 10, ' '), 600 * kMegabyte, true),
         LoopbackMessaging::kLargestPoll},
        {"a voice file past the longest recording", "/im/voice/7",
         Streaming("RIFF", std::string(64 << 10, '\0'), 100 * kMegabyte),
         static_cast<int64_t>(InstantMessaging::kLargestVoiceFile)},
    };
    for (const auto& [what, path, answer, limit] : kCases) {
        SCOPED_TRACE(what);
        const bool isLogin = std::string_view(path) == "/im/login";
        if (isLogin) {
            StartClient();
        } else {
            On("/im/login", Answering(kGoodLogin));
            On("/im/poll", Answering(""));
            LogIn();
        }
        On(path, answer);
        gWritten = 0;
        if (isLogin) ASSERT_EQ(messaging->Login("G1", "secret", ""), InstantMessaging::kSuccess);
        if (std::string_view(path) == "/im/voice/7")
            ASSERT_EQ(messaging->DownloadFile(7, (dataFolder.Path() / "7.wav").string()), InstantMessaging::kSuccess);
        const std::vector<std::string> warnings = AwaitWarnings();
        EXPECT_THAT(warnings, testing::ElementsAre(HasSubstr(Format("larger than {0} bytes", limit))));
        if (isLogin) EXPECT_THAT(listener->logins, testing::ElementsAre(InstantMessaging::kNetworkError));
        if (std::string_view(path) == "/im/voice/7")
            EXPECT_THAT(listener->downloads, testing::ElementsAre(InstantMessaging::kNetworkError));
        EXPECT_EQ(listener->messages, 0u);
        // A poll that failed is asked again only later, and a run of failures is told once.
        const auto polls = std::ranges::count(Asked(), "/im/poll");
        RunSeconds(1);
        EXPECT_LE(gWritten, limit + kBuffered) << "the client read no further than its limit";
        if (std::string_view(path) == "/im/poll") EXPECT_EQ(std::ranges::count(Asked(), "/im/poll"), polls);
        EXPECT_THAT(log.Take(LogLevel::Warning), testing::IsEmpty());
        if (std::string_view(path) == "/im/poll") {
            // The polls after it fail as it did, and tell nothing more: the third is asked once the second has failed.
            EXPECT_TRUE(RunUntil([&] { return std::ranges::count(Asked(), "/im/poll") >= polls + 2; },
                                 3 * static_cast<double>(LoopbackMessaging::kPollRetrySeconds)));
            EXPECT_THAT(log.Take(LogLevel::Warning), testing::IsEmpty());
        }
        messaging = nullptr;
        RunFrames(2);
    }
}

// However many messages a poll brings, the listener hears a few of them a frame, and no more than a poll may bring.
TEST_F(HostileMessaging, AFewMessagesAreToldAFrameAndThosePastACountAreDropped) {
    constexpr size_t kSent = 2 * LoopbackMessaging::kMostPolledMessages;
    std::string lines;
    for (size_t i = 1; i <= kSent; ++i) lines += TextLine(static_cast<int32_t>(i));
    ASSERT_LT(std::ssize(lines), LoopbackMessaging::kLargestPoll);
    On("/im/poll", Once(lines));
    LogIn();
    ASSERT_TRUE(RunUntil([&] { return listener->messages >= LoopbackMessaging::kMostPolledMessages; }));
    RunFrames(5);
    EXPECT_EQ(listener->messages, LoopbackMessaging::kMostPolledMessages);
    size_t most = 0;
    for (const auto& [frame, count] : listener->messagesByFrame) most = std::max(most, count);
    EXPECT_LE(most, LoopbackMessaging::kMessagesPerFrame);
    EXPECT_THAT(log.Take(LogLevel::Warning),
                testing::ElementsAre(HasSubstr(Format("{0} lines", kSent - LoopbackMessaging::kMostPolledMessages))));
}

// A run of lines that are no message is one warning, which counts them and quotes a little of the first.
TEST_F(HostileMessaging, LinesThatAreNoMessageAreOneWarningWithTheirCount) {
    constexpr int32_t kBad = 100'000;
    const std::string longLine(64 << 10, '[');
    On("/im/poll", Once(Times(kBad, "{\"body\":1}\n") + longLine + "\n" + TextLine(1)));
    LogIn();
    // Reading so many lines takes a while of the poll's own thread, above all in a build with sanitizers.
    ASSERT_TRUE(RunUntil([&] { return listener->messages == 1; }, kPatientSeconds));
    RunFrames(5);
    const std::vector<std::string> warnings = log.Take(LogLevel::Warning);
    ASSERT_THAT(warnings, testing::ElementsAre(HasSubstr(Format("{0} lines", kBad + 1))));
    EXPECT_THAT(warnings[0], HasSubstr("{\"body\":1}"));
    EXPECT_LT(warnings[0].size(), 400u);
}

// The token goes back with every request: a login counts only with a whole code of 0 and a token that can go back.
TEST_F(HostileMessaging, ALoginSucceedsOnlyWithAWholeCodeOfZeroAndAShortToken) {
    const std::string longToken(LoopbackMessaging::kLongestToken + 1, 't');
    const struct {
        std::string answer;
        int32_t result;
    } kCases[] = {
        {R"({"code":0.0,"token":"T"})", InstantMessaging::kNetworkError},
        {R"({"code":"0","token":"T"})", InstantMessaging::kNetworkError},
        {R"({"code":false,"token":"T"})", InstantMessaging::kNetworkError},
        {R"({"code":18446744073709551615,"token":"T"})", InstantMessaging::kNetworkError},
        {R"({"token":"T"})", InstantMessaging::kNetworkError},
        {R"({"code":0,"token":"T","client":-1})", InstantMessaging::kNetworkError},
        {R"({"code":0,"token":"T","client":4294967296})", InstantMessaging::kNetworkError},
        {Format(R"({{"code":0,"token":"{0}"}})", longToken), InstantMessaging::kNetworkError},
        {R"({"code":9})", 9},
        {R"({"code":0,"token":"T","client":4294967295})", InstantMessaging::kSuccess},
    };
    for (const auto& [answer, result] : kCases) {
        SCOPED_TRACE(answer);
        On("/im/login", Answering(answer));
        StartClient();
        ASSERT_EQ(messaging->Login("G1", "secret", ""), InstantMessaging::kSuccess);
        ASSERT_TRUE(RunUntil([&] { return !listener->logins.empty(); }));
        const auto polled = [&] { return std::ranges::count(Asked(), "/im/poll") > 0; };
        // Only a login that counts is polled, with its token.
        if (result == InstantMessaging::kSuccess) {
            EXPECT_TRUE(RunUntil(polled));
        } else {
            RunFrames(5);
            EXPECT_FALSE(polled());
        }
        EXPECT_THAT(listener->logins, testing::ElementsAre(result));
        EXPECT_THAT(log.Take(LogLevel::Warning), testing::SizeIs(result == InstantMessaging::kNetworkError ? 1 : 0));
        messaging = nullptr;
        RunFrames(2);
    }
}

// A poll asked for under a login that has since ended tells nothing of the login that holds now: neither that the
// service knows no such login nor what came for it.
TEST_F(HostileMessaging, TheAnswerToThePollOfAnEndedLoginIsNotTheNextOnes) {
    const struct {
        const char* what;
        int status;
        std::string body;
    } kCases[] = {{"an unknown login", 401, ""}, {"a message", 200, TextLine(1)}};
    for (const auto& [what, status, body] : kCases) {
        SCOPED_TRACE(what);
        struct Held {
            std::atomic<int32_t> logins = 0;
            std::atomic<bool> isHeld = false;
            std::atomic<int32_t> laterPolls = 0;
            std::promise<void> release;
            std::shared_future<void> released = release.get_future().share();
        };
        const auto held = std::make_shared<Held>();
        On("/im/login", [held](const Request&, Response& response) {
            response.set_content(Format(R"({{"code":0,"token":"T{0}","client":3}})", ++held->logins),
                                 "application/json");
        });
        On("/im/poll", [held, status, body](const Request& request, Response& response) {
            if (request.get_param_value("token") == "T1") {
                held->isHeld = true;
                held->released.wait();
                response.status = status;
                response.set_content(body, "text/plain");
            } else {
                ++held->laterPolls;
                response.set_content("", "text/plain");
            }
        });
        LogIn();
        ASSERT_TRUE(RunUntil([&] { return held->isHeld.load(); }));
        messaging->Logout();
        ASSERT_EQ(messaging->Login("G1", "secret", ""), InstantMessaging::kSuccess);
        ASSERT_TRUE(RunUntil([&] { return listener->logins.size() == 2; }));
        held->release.set_value();
        ASSERT_TRUE(RunUntil([&] { return held->laterPolls > 0; }));
        EXPECT_EQ(messaging->JoinChatRoom("1_3"), InstantMessaging::kSuccess) << "still logged in";
        EXPECT_EQ(listener->messages, 0u);
        messaging = nullptr;
        RunFrames(2);
    }
}

// A number that a member cannot hold is none, rather than what is left of it past 32 bits.
TEST(LoopbackMessagingTest, ANumberPastThirtyTwoBitsIsNone) {
    const LoopbackMessaging::Polled polled =
        LoopbackMessaging::ParseMessages(R"({"body":5,"chat":4294967298,"request":"1","duration":4294967299})"
                                         "\n"
                                         R"({"body":4294967297,"request":"2","text":"{}","attached":"你好"})");
    ASSERT_EQ(polled.messages.size(), 2u);
    EXPECT_EQ(polled.messages[0].chatType, 0);
    EXPECT_EQ(polled.messages[0].duration, 0);
    EXPECT_NE(polled.messages[1].bodyType, IMMessage::BodyType::Text);
}

// The login's form holds the password and the signature, and the poll's address the token: neither follows a redirect
// to another host.
TEST_F(HostileMessaging, NoRequestFollowsARedirectToAnotherHost) {
    const auto away = [&](std::string_view path) {
        return [this, path = std::string(path)](const Request&, Response& response) {
            response.set_redirect(Format("http://localhost:{0}{1}?token=T", other->port, path), 307);
        };
    };
    On("/im/login", away("/im/login"));
    StartClient();
    ASSERT_EQ(messaging->Login("G1", "secret", ""), InstantMessaging::kSuccess);
    EXPECT_THAT(AwaitWarnings(), testing::ElementsAre(HasSubstr("another host")));
    EXPECT_THAT(listener->logins, testing::ElementsAre(InstantMessaging::kNetworkError));

    On("/im/login", Answering(kGoodLogin));
    On("/im/poll", away("/im/poll"));
    LogIn();
    EXPECT_THAT(AwaitWarnings(), testing::ElementsAre(HasSubstr("another host")));
    EXPECT_EQ(other->requests, 0);
}

}  // namespace
