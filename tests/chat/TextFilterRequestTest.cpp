/*
 * Sends chat lines through the text filter against local web services and checks which judge
 * answered: the moderation service or the built-in word list. A line is asked for with a callback,
 * frames are run until the answer is in, and the answer is compared. The word list holds only
 * "bad", so "**" in its place shows that the list was used, while an untouched "bad" shows that
 * the service decided. The last test applies the same pattern to the keyword list, which is
 * downloaded again when its published version changes.
 */
#include <nlohmann/json.hpp>

#include <chrono>
#include <thread>

#include "chat/KeywordsMgr.h"
#include "chat/TextFilterManager.h"
#include "core/defines/ClientConfig.h"
#include "engine/web/WebRequest.h"
#include "sandbox/Sandbox.h"
#include "support/base/ProcessUsage.h"
#include "support/engine/WindowlessTest.h"

namespace {

using Reply = sandbox::WebService::Reply;
using Request = sandbox::WebService::Request;

class TextFilterRequests : public WindowlessTest {
protected:
    void SetUp() override {
        WindowlessTest::SetUp();
        // The word list is static and shared by all managers, so it is loaded afresh for each
        // test.
        TextFilterManager::LoadFilter("chatfilter", AsBytes(std::string("bad\n")));
    }

    // Returns the request's number, and the callback files the same number with the answer, so a
    // test can match the two.
    int32_t Ask(const std::string& text) {
        return filter.RequestFilter(
            "7", text, [this](int32_t id, std::string result) { answers.emplace_back(id, std::move(result)); });
    }
    // Without this call the manager has no access key and the word list answers. The addresses
    // depend on the running service, so they are put together here.
    void UseService() {
        filter.AccessKey = "Key0123456789abcdefg";
        filter.FilterUrls = {web.Url() + "/one/text/v4", web.Url() + "/two/text/v4"};
    }

    // Declared before the filter, so it is destroyed after it and the addresses stay served for as
    // long as the filter lives.
    sandbox::WebService web{0};
    TextFilterManager filter;
    std::vector<std::pair<int32_t, std::string>> answers;
};

TEST_F(TextFilterRequests, WithoutAKeyTheWordListAnswersInTurnAndCancelledOnesNever) {
    const int32_t first = Ask("bad one");
    const int32_t second = Ask("bad two");
    const int32_t third = Ask("bad three");
    EXPECT_EQ((std::vector<int32_t>{first, second, third}), (std::vector<int32_t>{1, 2, 3}));
    EXPECT_TRUE(answers.empty()) << "never before the request has returned";
    filter.CancelRequestFilter(second);
    ASSERT_TRUE(RunUntil([&] { return answers.size() == 2; }));
    // A few more frames give a cancelled request the chance to answer wrongly before the list is
    // compared.
    RunFrames(5);
    EXPECT_EQ(answers, (std::vector<std::pair<int32_t, std::string>>{{1, "** one"}, {3, "** three"}}));

    // A cancelled request still uses up its number: this one is 4, so the next answer carries 5.
    // It must not hold up the line behind it either.
    const int32_t inFlight = Ask("bad");
    filter.CancelRequestFilter(inFlight);
    Ask("ok");
    ASSERT_TRUE(RunUntil([&] { return answers.size() == 3; }));
    EXPECT_EQ(answers.back(), std::make_pair(5, std::string("ok")));
}

TEST_F(TextFilterRequests, AsksTheServiceAndFallsBackWhenItIsDown) {
    const auto answer = [](const Request&) {
        return Reply{R"({"code":1100,"riskLevel":"PASS","auxInfo":{"contactResult":[{"contactString":"0912"}]}})"};
    };
    // Both addresses get the same handler because the test leaves open which of them is asked,
    // only that a single request is sent.
    web.On("/one/text/v4", answer);
    web.On("/two/text/v4", answer);
    UseService();
    Ask("bad 0912");
    ASSERT_TRUE(RunUntil([&] { return !answers.empty(); }));
    // The service passed the line and named a contact, so the contact is masked and "bad" stays.
    // With both addresses down below, it is the other way round.
    EXPECT_EQ(answers[0].second, "bad %*&#");
    const std::vector<Request> received = web.Received();
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].method, "POST");
    EXPECT_EQ(nlohmann::json::parse(received[0].body)["data"],
              nlohmann::json({{"text", "bad 0912"}, {"tokenId", "7"}}));

    web.Fail("/one");
    web.Fail("/two");
    Ask("bad 0912");
    ASSERT_TRUE(RunUntil([&] { return answers.size() == 2; }));
    EXPECT_EQ(answers[1].second, "** 0912");
    EXPECT_THAT(log.Take(LogLevel::Warning), testing::Contains(testing::HasSubstr("request filter text error:")));
}

TEST_F(TextFilterRequests, AnAnswerPastItsBoundsIsOneWarningAndTheWordListsAnswer) {
    // Far less than the smallest of the answers below, and far more than an answer may take.
    constexpr uint64_t kMostRead = 1 << 20;
    const std::string rejected = R"({"code":1100,"riskLevel":"REJECT","auxInfo":{"filteredText":")";
    // The first two bodies are refused by their size alone. The third has 2 * 1024 = 2048 stars,
    // small enough to be read whole, and is refused only for the length of its text.
    const std::pair<std::string, std::string_view> cases[] = {
        {std::string(10'000'000, '['), "larger than 16384 bytes"},
        {rejected + std::string(5'000'000, '*') + R"("}})", "larger than 16384 bytes"},
        {rejected + std::string(TextFilterManager::kMostTextBytes * 2, '*') + R"("}})", "longer than 1024 bytes"},
    };
    UseService();
    for (const auto& [body, why] : cases) {
        for (const char* path : {"/one/text/v4", "/two/text/v4"})
            web.On(path, [&](const Request&) { return Reply{body}; });
        const uint64_t read = ProcessUsage::BytesRead();
        Ask("bad");
        ASSERT_TRUE(RunUntil([&] { return !answers.empty(); }));
        // Takes the answers out and leaves the list empty, so the wait of the next round cannot be
        // met by an old answer.
        EXPECT_EQ(std::exchange(answers, {}).at(0).second, "**");
        EXPECT_LT(ProcessUsage::BytesRead() - read, kMostRead) << why;
        const std::vector<std::string> warnings = log.Take(LogLevel::Warning);
        // One warning means that the bad answer is reported once, not again for the other address.
        // Its length is bounded because the body is not quoted in full.
        ASSERT_EQ(warnings.size(), 1u) << why;
        EXPECT_THAT(warnings[0], testing::HasSubstr(why));
        EXPECT_LT(warnings[0].size(), 1000u);
    }
}

TEST_F(TextFilterRequests, AnAnswerThatNeverComesLeavesTheLineToTheWordListAfterASecond) {
    // Held far past the request's second, but not past the test.
    static constexpr auto kHeld = std::chrono::seconds(2);
    const auto hold = [](const Request&) {
        std::this_thread::sleep_for(kHeld);
        return Reply{R"({"code":1100,"riskLevel":"PASS"})"};
    };
    web.On("/one/text/v4", hold);
    web.On("/two/text/v4", hold);
    UseService();
    Ask("bad one");
    Ask("bad two");
    ASSERT_TRUE(RunUntil([&] { return answers.size() == 2; }, 600));
    EXPECT_EQ(answers, (std::vector<std::pair<int32_t, std::string>>{{1, "** one"}, {2, "** two"}}));
    EXPECT_THAT(log.Take(LogLevel::Warning), testing::Each(testing::HasSubstr("request filter text error:")));
}

TEST_F(TextFilterRequests, TheSandboxsServiceAnswersAClientThatItConfigured) {
    sandbox::Sandbox servers;
    // Has to come before the manager is made, which takes its addresses from the configuration as
    // it is constructed.
    ClientConfig::Set(servers.clientConfig);
    TextFilterManager configured;
    ASSERT_EQ(configured.FilterUrls.Count(), 3);
    std::vector<std::string> results;
    for (const std::string text : {"bad 0912345678 ok", "加入詐騙集團"})
        configured.RequestFilter("7", text, [&](int32_t, std::string result) { results.push_back(std::move(result)); });
    ASSERT_TRUE(RunUntil([&] { return results.size() == 2; }));
    // The first line has only its number masked, and the second is replaced as a whole.
    EXPECT_EQ(results, (std::vector<std::string>{"bad %*&# ok", "#&*%"}));

    // The service answers a wrong key too, but not with a verdict, so the line falls to the word
    // list.
    configured.AccessKey = "NotTheSandboxsKey000";
    configured.RequestFilter("7", "bad", [&](int32_t, std::string result) { results.push_back(std::move(result)); });
    ASSERT_TRUE(RunUntil([&] { return results.size() == 3; }));
    EXPECT_EQ(results.back(), "**") << "a refused key leaves the answer to the word list";

    // Requests that are not of the service's form get an error code, never a failed handler.
    const std::string key = R"("accessKey":"SandboxModeration001")";
    // In turn: no object at all, a key that is a number, no data, data that is a number, and a
    // text that is a number.
    for (const std::string& body : {std::string("[1]"), std::string(R"({"accessKey":5})"), "{" + key + "}",
                                    "{" + key + R"(,"data":3})", "{" + key + R"(,"data":{"text":7}})"}) {
        const Ref<WebRequest> post = WebRequest::Post(configured.FilterUrls[0], body, "application/json")->Send();
        ASSERT_TRUE(RunUntil([&] { return post->IsDone(); })) << body;
        // Parsing without exceptions gives a discarded value for bad JSON, which is no object. The
        // object check must stand before value(), which throws on other kinds.
        const nlohmann::json answer = nlohmann::json::parse(post->Text(), nullptr, false);
        EXPECT_TRUE(post->Succeeded() && answer.is_object() && answer.value("code", 0) != 1100) << body;
    }
}

TEST_F(TextFilterRequests, KeepsTheKeywordListOfTheLastGoodDownload) {
    std::string published = "1";
    bool listFails = false;
    // The handler reads both locals at each request, so changing them changes what is published.
    // Only a GET can fail, which lets the version check succeed while the download does not.
    web.On("/main/client/servers/filterwords", [&](const Request& request) {
        const bool fails = listFails && request.method == "GET";
        return Reply{.body = "spam\n賣金\n",
                     .contentType = "text/plain",
                     .status = fails ? 500 : 200,
                     .headers = {{"version", published}}};
    });
    const auto gets = [&] {
        int32_t count = 0;
        for (const Request& request : web.Received()) count += request.method == "GET";
        return count;
    };
    KeywordsMgr::StartRequest(web.Url() + "/main");
    ASSERT_TRUE(RunUntil([] { return KeywordsMgr::version == "1"; }));
    EXPECT_TRUE(KeywordsMgr::hasKeyWords("buy spam"));

    KeywordsMgr::StartRequest(web.Url() + "/main");
    // Three requests are the first check, its download and the second check. The frames after it
    // leave time for a download that should not come.
    ASSERT_TRUE(RunUntil([&] { return web.Received().size() == 3; }));
    RunFrames(10);
    EXPECT_EQ(gets(), 1) << "an unchanged version is not downloaded again";

    published = "2";
    listFails = true;
    KeywordsMgr::StartRequest(web.Url() + "/main");
    ASSERT_TRUE(RunUntil([&] { return gets() == 2; }));
    RunFrames(10);
    // The version moves on only with a good download. Had it become 2 here, the next check would
    // see nothing new and the old list would stay.
    EXPECT_EQ(KeywordsMgr::version, "1") << "a failed download is tried again at the next check";
    listFails = false;
    // Nothing is started by hand here: once the interval has passed, the next check comes by
    // itself.
    RunSeconds(static_cast<double>(KeywordsMgr::interval) + 1);
    ASSERT_TRUE(RunUntil([] { return KeywordsMgr::version == "2"; }));
}

}  // namespace
