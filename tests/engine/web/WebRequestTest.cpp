/*
 * Runs the web client against an HTTP server on loopback within the test's own process and checks
 * the answers, errors and files that result. The fixture registers its routes first and then
 * starts the listening thread, so each test finds the server ready and builds its addresses from
 * the port the system gave. Some routes echo parts of the request, which lets a test see what was
 * sent by looking at the response. One route stalls halfway through its body until the fixture
 * releases it, and the tests of time-outs, aborts and stopping rest on that pause.
 */
#include "engine/web/WebRequest.h"

#include <httplib.h>

#include <set>

#include "base/Files.h"
#include "base/Text.h"
#include "support/engine/WindowlessTest.h"

namespace {

using httplib::Request;
using httplib::Response;
using testing::HasSubstr;

/// Serves on loopback for as long as it exists.
class Serving {
public:
    // Binds before the thread starts, so the port is known to the caller at once. The wait for the
    // running state keeps a quick destructor from calling stop before there is a loop to end,
    // which would leave the thread's join waiting.
    explicit Serving(httplib::Server& server)
        : port(server.bind_to_any_port("127.0.0.1")),
          mServer(server),
          mThread([&server] { server.listen_after_bind(); }) {
        while (!server.is_running()) std::this_thread::yield();
    }
    // Stopping makes the listening call return; the `std::jthread` member then joins as it is
    // destroyed. A handler that still blocks would hold up that join.
    ~Serving() { mServer.stop(); }

    // Members are initialised in the order of their declaration, so this must stay ahead of
    // `mThread`: the bind has to happen before the thread listens.
    const int port;

private:
    httplib::Server& mServer;
    std::jthread mThread;
};

/// Tells what a request brought, after the port that it came from.
void Describe(const Request& request, Response& response) {
    // A client that kept cookies would send this one back in its next exchange, where the second
    // pair of brackets would show it.
    response.set_header("Set-Cookie", "seen=1");
    response.set_content(Format("{0} {1} [{2}] [{3}] [{4}]", request.remote_port, request.method,
                                request.get_header_value("Wanted"), request.get_header_value("Cookie"), request.body),
                         "text/plain");
}

// Destruction runs from the bottom up: `serving` ends its thread before `server` and `mayHangUp`,
// which the handlers use, go away.
class Web : public WindowlessTest {
protected:
    Web() {
        server.Get("/digits", [](const Request& request, Response& response) {
            // Hands a request header back as a response header, so that even a HEAD request, which
            // gets no body, can show what it sent.
            response.set_header("Version", request.get_header_value("Wanted"));
            response.set_content("0123456789", "text/plain");
        });
        server.Get("/moved", [](const Request&, Response& response) { response.set_redirect("/digits"); });
        server.Get("/escape", [](const Request&, Response& response) { response.set_redirect("file:///etc/hosts"); });
        server.Get("/away", [](const Request& request, Response& response) {
            response.set_redirect(request.get_param_value("to"));
        });
        server.Post("/moved", [](const Request&, Response& response) { response.set_redirect("/digits", 303); });
        server.Get("/refused", [](const Request&, Response& response) {
            response.status = 403;
            response.set_content("banned", "text/plain");
        });
        // Announces ten bytes, sends five, then blocks a server thread until `HangUp`. Returning
        // false breaks the connection off, so the client sees a body shorter than its announced
        // length.
        server.Get("/half", [this](const Request&, Response& response) {
            response.set_content_provider(10, "text/plain", [this](size_t, size_t, httplib::DataSink& sink) {
                sink.write("01234", 5);
                mayHangUp.wait(false);
                return false;
            });
        });
        server.Post("/echo", [](const Request& request, Response& response) {
            const httplib::MultipartFormData file = request.get_file_value("file");
            response.set_content(request.is_multipart_form_data()
                                     ? file.filename + " " + file.content_type + " " + file.content
                                     : request.get_header_value("Content-Type") + " " + request.body,
                                 "text/plain");
        });
        server.Get("/endless", [](const Request&, Response& response) {
            // The provider never marks the body as done and a chunked answer announces no length,
            // so only the client's leaving ends it.
            response.set_chunked_content_provider(
                "text/plain", [](size_t, httplib::DataSink& sink) { return sink.write("[[[[[[[[", 8); });
        });
        server.Get("/peer", Describe);
        server.Post("/peer", Describe);
        serving.emplace(server);
    }

    // Handlers blocked in `/half` must be let go before the members are destroyed, or joining the
    // server would never finish.
    ~Web() override { HangUp(); }

    // The flag is never set back: after this call, `/half` sends its five bytes and breaks off
    // without a pause for the rest of the test.
    void HangUp() {
        mayHangUp = true;
        mayHangUp.notify_all();
    }

    std::string Url(std::string_view path) const { return Format("http://127.0.0.1:{0}{1}", serving->port, path); }

    std::atomic<bool> mayHangUp = false;
    httplib::Server server;
    // Optional so that listening can begin after the constructor body has registered the routes.
    std::optional<Serving> serving;
    const std::filesystem::path target = dataFolder.Path() / "new/file";
};

TEST_F(Web, GetHeadRangesAndRedirects) {
    EXPECT_EQ(Finish(WebRequest::Get(Url("/moved"))->Send())->Text(), "0123456789");

    const auto head = WebRequest::Head(Url("/digits"));
    head->SetHeader("Wanted", "7");
    EXPECT_TRUE(Finish(head->Send())->Succeeded());
    // The server sent `Version`; asking for it in lower case shows that the name's case does not
    // matter.
    EXPECT_EQ(head->ResponseHeader("version"), "7");
    EXPECT_EQ(head->Text(), "");

    // Starting at 6 in ten bytes leaves 6 to 9, four in all. A buffer of three therefore takes
    // "678", then one byte, and the final 0 marks the end.
    HttpStream stream({.url = Url("/digits"), .rangeStart = 6});
    std::string part(3, ' ');
    EXPECT_EQ(FindHeader(stream.Headers(), "Content-Range"), "bytes 6-9/10");
    EXPECT_EQ(stream.ContentLength(), 4);
    EXPECT_EQ(stream.Read(part), 3u);
    EXPECT_EQ(part, "678");
    EXPECT_EQ(stream.Read(part), 1u);
    EXPECT_EQ(stream.Read(part), 0u);
}

TEST(WebAddresses, OnlyHttpsAndLoopbackAreSecure) {
    for (const char* url : {"https://a.example/", "HTTPS://a.example/", "http://127.0.0.1:80/res/", "http://localhost/",
                            "http://[::1]:8/"})
        EXPECT_TRUE(IsSecureAddress(url)) << url;
    // Loopback must be the whole host: a longer name that begins with it, or a user part before
    // the @, does not count. The plain loopback address without a path is refused as well.
    for (const char* url : {"", "http://a.example/", "http://127.0.0.1.a.example/", "http://localhost:1@a.example/",
                            "http://127.0.0.1", "file:///res/", "ftp://127.0.0.1/"})
        EXPECT_FALSE(IsSecureAddress(url)) << url;
}

TEST_F(Web, EveryHopOfARedirectObeysTheAddressRule) {
    // Encoding lets a target carry a query of its own, so `via` can be nested: each hop decodes
    // one layer and redirects to what was inside.
    const auto via = [&](std::string_view to) { return Url("/away?to=") + Text::UrlEncode(to); };
    // Nothing listens on the plain addresses, so a request that tried them would fail as slowly as they time out.
    const std::string lastHop = Format("http://localhost:{0}/digits", serving->port);
    for (const auto& [url, isAllowed] :
         std::vector<std::pair<std::string, bool>>{{via(Url("/moved")), true},
                                                   {via(lastHop), true},
                                                   {via("http://10.255.255.1/digits"), false},
                                                   {via("http://127.0.0.1.example.org/digits"), false},
                                                   {via("http://127.0.0.1@10.255.255.1/digits"), false},
                                                   {via(via("http://192.0.2.1:80/digits")), false},
                                                   {"http://192.0.2.1/digits", false}}) {
        const Ref<WebRequest> request = WebRequest::Get(url);
        request->RequireSecureAddresses();
        Finish(request->Send());
        EXPECT_EQ(request->Succeeded(), isAllowed) << url;
        // The wording matters, since an address that merely could not be reached would fail too
        // and prove nothing about the rule.
        if (!isAllowed) EXPECT_THAT(request->Error(), HasSubstr("neither https nor on loopback")) << url;
    }
    // A form is not sent again where a redirect says to get what it leads to.
    EXPECT_EQ(Finish(WebRequest::Post(Url("/moved"), "body", "x/y")->Send())->Text(), "0123456789");
}

TEST_F(Web, AnAnswerPastItsLimitEndsTheExchangeHavingReadNoMoreThanTheLimit) {
    // Ten bytes against a limit of 10 just fit, while a limit of 9 is one too few. The endless
    // body announces no length, so its limit can only be enforced while reading.
    for (const auto& [path, limit, succeeds] : std::vector<std::tuple<std::string, int64_t, bool>>{
             {"/digits", 10, true}, {"/digits", 9, false}, {"/endless", 4096, false}}) {
        for (const bool toFile : {false, true}) {
            const Ref<WebRequest> request =
                toFile ? WebRequest::Download(Url(path), target) : WebRequest::Get(Url(path));
            request->SetMaxBytes(limit);
            Finish(request->Send());
            EXPECT_EQ(request->Succeeded(), succeeds) << path << " " << limit;
            EXPECT_LE(request->ReceivedBytes(), limit) << path;
            EXPECT_LE(std::ssize(request->Content()), limit) << path;
            if (!succeeds) EXPECT_THAT(request->Error(), HasSubstr(Format("larger than {0} bytes", limit))) << path;
            EXPECT_EQ(std::filesystem::exists(target), toFile && succeeds) << path;
            // Every pass has to start without the file, or the existence check would see what an
            // earlier download left.
            Files::Remove(target);
        }
    }
}

TEST_F(Web, ARequestThatStaysOnItsHostFollowsNoRedirectElsewhere) {
    // Both names reach the same server and port, so only the host's spelling differs: `localhost`
    // counts as elsewhere for a request that began at 127.0.0.1.
    const auto via = [&](std::string_view host) {
        return Url("/away?to=") + Text::UrlEncode(Format("http://{0}:{1}/digits", host, serving->port));
    };
    // The user part and port are dropped and the name is lowered, so hosts can be compared as
    // plain text.
    EXPECT_EQ(HostOf("https://User@Lists.Example.org:8/a?b"), "lists.example.org");
    EXPECT_EQ(HostOf("no address"), "");
    for (const auto& [url, staysOnHost, succeeds] : std::vector<std::tuple<std::string, bool, bool>>{
             {via("127.0.0.1"), true, true}, {via("localhost"), true, false}, {via("localhost"), false, true}}) {
        const Ref<WebRequest> request = WebRequest::Get(url);
        if (staysOnHost) request->StayOnHost();
        Finish(request->Send());
        EXPECT_EQ(request->Succeeded(), succeeds) << url;
        if (!succeeds) EXPECT_THAT(request->Error(), HasSubstr("another host"));
    }
}

TEST_F(Web, AParserReadsASuccessfulBodyOffTheMainThread) {
    const std::thread::id mainThread = std::this_thread::get_id();
    const auto parsing = [&](bool fails) {
        // Captures by value, because `fails` is a parameter that is gone by the time the parser
        // runs. The pair returned holds the text and whether another thread read it.
        return [=](const Bytes& body) -> std::any {
            if (fails) throw FormatError("not a number");
            return std::pair(std::string(AsText(body)), std::this_thread::get_id() != mainThread);
        };
    };
    const Ref<WebRequest> digits = WebRequest::Get(Url("/digits"));
    digits->SetParser(parsing(false));
    Finish(digits->Send());
    using Parsed = std::pair<std::string, bool>;
    EXPECT_EQ(std::any_cast<Parsed>(digits->Parsed()), Parsed("0123456789", true));

    const Ref<WebRequest> unreadable = WebRequest::Get(Url("/digits"));
    unreadable->SetParser(parsing(true));
    EXPECT_FALSE(Finish(unreadable->Send())->Succeeded());
    // What the parser throws fails the request, and its message becomes the request's error.
    EXPECT_EQ(unreadable->Error(), "not a number");

    const Ref<WebRequest> refused = WebRequest::Get(Url("/refused"));
    // This parser would throw if it were given the body. The request ends as an HTTP error
    // instead, with nothing parsed.
    refused->SetParser(parsing(true));
    Finish(refused->Send());
    EXPECT_TRUE(refused->IsHttpError());
    EXPECT_FALSE(refused->Parsed().has_value());
}

TEST_F(Web, PostsBodiesAndForms) {
    // The explicit length keeps the zero byte and what follows it; built from the literal alone,
    // the string would end after "a".
    const std::string binary("a\0b", 3);
    EXPECT_EQ(Finish(WebRequest::Post(Url("/echo"), binary, "x/y")->Send())->Text(), "x/y " + binary);
    EXPECT_EQ(Finish(WebRequest::Post(Url("/echo"), "", "x/y")->Send())->Text(), "x/y ");
    EXPECT_EQ(Finish(WebRequest::PostForm(Url("/echo"), {{"file", binary, "me.png", "image/png"}})->Send())->Text(),
              "me.png image/png " + binary);
}

TEST_F(Web, EachExchangeOfAThreadStartsAfreshOnAConnectionOfItsOwn) {
    // Reads until a count of 0, then splits at the first space: "50000 GET [] [] []" gives the
    // port "50000" and the rest.
    const auto answer = [](HttpStream&& stream) {
        std::string text, part(64, ' ');
        while (const size_t count = stream.Read(part)) text.append(part, 0, count);
        const size_t port = text.find(' ');
        return std::pair(text.substr(0, port), text.substr(port + 1));
    };

    const auto [firstPort, first] = answer(
        HttpStream({.url = Url("/peer"), .method = HttpMethod::Post, .headers = {{"Wanted", "7"}}, .body = "sent"}));
    EXPECT_EQ(first, "POST [7] [] [sent]");
    std::set<std::string> ports{firstPort};
    for (int32_t exchange = 0; exchange < 3; ++exchange) {
        const auto [port, plain] = answer(HttpStream({.url = Url("/peer")}));
        // The POST before it set a method, a header and a body and was given a cookie; none of
        // them may show up here.
        EXPECT_EQ(plain, "GET [] [] []") << exchange;
        // A kept connection would come from the same client port, and inserting a port already in
        // the set returns false.
        EXPECT_TRUE(ports.insert(port).second) << "connection reused by exchange " << exchange;
    }
}

TEST_F(Web, TellsStatusErrorsFromNetworkErrors) {
    const auto refused = Finish(WebRequest::Get(Url("/refused"))->Send());
    EXPECT_TRUE(refused->IsHttpError() && !refused->IsNetworkError());
    EXPECT_EQ(refused->Status(), 403);
    EXPECT_EQ(refused->Text(), "banned");

    const auto slow = WebRequest::Get(Url("/half"));
    slow->SetTimeOut(0.05f);
    const auto smuggling = WebRequest::Get(Url("/digits"));
    // Sent as it stands, the line break would end this header and begin a second one, so the
    // request has to fail.
    smuggling->SetHeader("Wanted", "1\r\nCookie: 2");
    // Covers a body that stalls, a malformed header, a port that does not answer, an empty
    // address, a redirect to a local file and an unsupported scheme. None yields an HTTP status to
    // report, so all count as network errors.
    for (const auto& request : {slow, smuggling, WebRequest::Get("http://127.0.0.1:1/"), WebRequest::Get(""),
                                WebRequest::Get(Url("/escape")), WebRequest::Get("ftp://127.0.0.1/")}) {
        EXPECT_TRUE(Finish(request->Send())->IsNetworkError()) << request->Url();
    }

    // The limit is on silence: the five bytes sent at once are still delivered, and only the next
    // read, which gets nothing for half a second, throws.
    HttpStream silent({.url = Url("/half"), .idleTimeOut = 0.5f});
    std::string buffer(10, ' ');
    EXPECT_EQ(silent.Read(buffer), 5u);
    EXPECT_THROW(silent.Read(buffer), WebError);
}

TEST_F(Web, ADownloadReplacesItsFileOnlyWhenWhole) {
    EXPECT_TRUE(Finish(WebRequest::Download(Url("/digits"), target)->Send())->Succeeded());
    EXPECT_TRUE(Finish(WebRequest::Download(Url("/refused"), target)->Send())->IsHttpError());
    // `target` is a regular file by now, so nothing can be created beneath it and the download
    // fails locally although the server answers well.
    EXPECT_FALSE(Finish(WebRequest::Download(Url("/digits"), target / "beneath a file")->Send())->Succeeded());

    // The cancelled round must come first: it needs `/half` to stay stalled, and `HangUp` in the
    // other round ends the stalling for good.
    for (const bool isCancelled : {true, false}) {
        const auto download = WebRequest::Download(Url("/half"), target);
        int64_t reported = 0;
        download->progressed += [&](int64_t bytes) { reported = bytes; };
        download->Send();
        ASSERT_TRUE(RunUntil([&] { return reported == 5; }));
        // Five bytes of the ten announced.
        EXPECT_EQ(download->Progress(), 0.5f);
        isCancelled ? download->Abort() : HangUp();
        EXPECT_TRUE(Finish(download)->IsNetworkError());
        EXPECT_EQ(download->IsAborted(), isCancelled);
    }
    EXPECT_EQ(Files::ReadText(target), "0123456789");
    // A single entry in the folder shows that the broken downloads left no partial files beside
    // the target.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(target.parent_path()), {}), 1);
}

TEST_F(Web, ReadsLocalFilesInOneSteppedFrame) {
    const std::string path = dataFolder.Path() / "100% 旅.txt";
    Files::WriteText(path, "local");
    const auto requests = {WebRequest::Get("file://" + path)->Send(), WebRequest::Get(path)->Send()};
    const auto missing = WebRequest::Get("file:///no/such/file")->Send();
    RunFrames();
    for (const auto& request : requests) EXPECT_EQ(request->Text(), "local");
    // A file that is not there is reported with the status a server would give.
    EXPECT_EQ(missing->Status(), 404);
}

TEST_F(Web, ARequestSentAgainAsksAnewAsItIsSetUpThen) {
    const auto request = WebRequest::Get(Url("/digits"));
    request->SetHeader("Wanted", "1");
    EXPECT_THROW(request->SendAgain(), StateError) << "never sent";
    Finish(request->Send());
    // Each value comes twice, to cover repeating a request unchanged as well as sending it with a
    // changed header.
    for (const char* wanted : {"1", "1", "2", "2"}) {
        request->SetHeader("Wanted", wanted);
        request->SendAgain();
        // The finished state of the last exchange is cleared by the time `SendAgain` returns, so
        // waiting on the request cannot end early on the old result.
        EXPECT_FALSE(request->IsDone());
        EXPECT_THROW(request->SendAgain(), StateError) << "still running";
        EXPECT_TRUE(Finish(request)->Succeeded());
        EXPECT_EQ(request->ResponseHeader("version"), wanted);
        EXPECT_EQ(request->Text(), "0123456789");
    }

    // An abort ends only the exchange it falls in.
    const auto slow = WebRequest::Get(Url("/half"))->Send();
    ASSERT_TRUE(RunUntil([&] { return slow->ReceivedBytes() == 5; }));
    slow->Abort();
    EXPECT_TRUE(Finish(slow)->IsAborted());
    // Without this, the repeated request would stall at five bytes again.
    HangUp();
    EXPECT_TRUE(Finish(slow->SendAgain())->IsNetworkError()) << "the body is shorter than announced";
    EXPECT_FALSE(slow->IsAborted());
    // Five, not ten: the count starts anew with each exchange.
    EXPECT_EQ(slow->ReceivedBytes(), 5);
}

TEST_F(Web, RequestsThatEndInTheFrameWhenAllAreStoppedStayUnheard) {
    const std::string path = dataFolder.Path() / "local.txt";
    Files::WriteText(path, "local");
    const auto first = WebRequest::Get(path)->Send();
    const auto second = WebRequest::Get(path)->Send();
    // Stops everything from inside a completion handler, while `second` is due in the same frame;
    // it must then neither complete nor still count as running.
    first->completed = [](const Ref<Operation>&) { WebRequest::StopAll(); };
    RunFrames();
    EXPECT_TRUE(first->IsDone());
    EXPECT_FALSE(second->IsDone() || WebRequest::IsAnyRunning());
}

TEST_F(Web, StoppingTheEngineEndsRunningRequestsUnheard) {
    const auto request = WebRequest::Get(Url("/half"))->Send();
    // Waiting for the five bytes makes sure the exchange is truly under way, with its handler
    // stalled, when the engine stops.
    ASSERT_TRUE(RunUntil([&] { return request->ReceivedBytes() == 5; }));
    StopEngine();
    EXPECT_FALSE(request->IsDone() || WebRequest::IsAnyRunning());
}

TEST_F(Web, RefusesASelfSignedCertificate) {
    // Key and certificate are declared before the server that uses them, so they are freed only
    // after it is gone.
    const std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> key(EVP_EC_gen("P-256"), EVP_PKEY_free);
    const std::unique_ptr<X509, decltype(&X509_free)> certificate(X509_new(), X509_free);
    X509_gmtime_adj(X509_getm_notBefore(certificate.get()), 0);
    // Valid from now for 3600 seconds, so the dates give no reason to refuse it; signing with its
    // own key leaves it without an issuer the client knows.
    X509_gmtime_adj(X509_getm_notAfter(certificate.get()), 3600);
    X509_set_pubkey(certificate.get(), key.get());
    X509_sign(certificate.get(), key.get(), EVP_sha256());
    httplib::SSLServer secure(certificate.get(), key.get());
    const Serving servingSecurely(secure);

    // The secure server needs no routes, since the exchange has to end at the handshake.
    const auto request = Finish(WebRequest::Get(Format("https://127.0.0.1:{0}/", servingSecurely.port))->Send());
    EXPECT_THAT(request->Error(), HasSubstr("certificate"));
}

}  // namespace
