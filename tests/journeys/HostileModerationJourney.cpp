/*
 * Runs a loopback HTTP server as the client's text moderation service and has it answer too large,
 * too long, wrongly typed, redirected or late. For each such answer a chat line is said, which
 * must still show with its bad word masked, after few bytes read and with one warning logged. The
 * handler runs on the server's threads while the journey changes the answer from its own, so the
 * two share mAnswer under mMutex. AnswerWith has to come before Say, and the warnings are
 * collected after each line so that they belong to it alone.
 */
#include <httplib.h>

#include <mutex>
#include <nlohmann/json.hpp>
#include <thread>

#include "base/Format.h"
#include "base/Text.h"
#include "support/base/ProcessUsage.h"
#include "support/game/PlayTest.h"
#include "widgets/text/WidgetLabel.h"

namespace {

using httplib::DataSink;
using httplib::Request;
using httplib::Response;
using Answer = std::function<void(const Request&, Response&)>;

constexpr std::string_view kField = "Chat/Area/Root/Input/Keyboard/Field";
constexpr std::string_view kPass = R"({"code":1100,"riskLevel":"PASS"})";
// Stops inside an open string: Flood goes on with filler and never closes it, while Whole is given
// the closing quote and braces.
constexpr std::string_view kRejectedPrefix = R"({"code":1100,"riskLevel":"REJECT","auxInfo":{"filteredText":")";
constexpr size_t kBlock = 64 << 10;
/// Far less than the smallest hostile answer below that is sent whole, and far more than an answer may take.
constexpr uint64_t kMostRead = 4 << 20;

/// `prefix`, then `filler` until `size` bytes have gone, as fast as the client takes them; with the length told first
/// when `announces`.
Answer Flood(std::string prefix, char filler, size_t size, bool announces = false) {
    return [=](const Request&, Response& response) {
        const auto write = [=](size_t offset, DataSink& sink) {
            // Offset 0 sends the prefix alone, later calls up to 64 KB of filler, and the last
            // what remains. For "[" and 10,000,000 bytes that is 1 byte, 152 full blocks and
            // 38,527 bytes. A failed write returns false, which ends the flood once the client has
            // hung up.
            if (offset >= size) return sink.done(), true;
            const std::string block = offset == 0 ? prefix : std::string(std::min(kBlock, size - offset), filler);
            return sink.write(block.data(), block.size());
        };
        // With a length the client can refuse by the header; a chunked answer tells none, so the
        // client has to count what arrives.
        if (announces)
            response.set_content_provider(size, "application/json",
                                          [=](size_t offset, size_t, DataSink& sink) { return write(offset, sink); });
        else
            response.set_chunked_content_provider("application/json", write);
    };
}

Answer Whole(std::string body) {
    return [=](const Request&, Response& response) { response.set_content(body, "application/json"); };
}

/// A moderation service of its own on loopback, which the client reaches through `textFilterUrls`, and which gives
/// whatever answer the journey has it give.
class HostileModerationTest : public PlayTest {
protected:
    HostileModerationTest() {
        mServer.Post("/text/v4", [this](const Request& request, Response& response) {
            Answer answer;
            {
                // The answer is copied under the lock and run outside it, or one that sleeps or
                // floods would block AnswerWith in the journey.
                const std::lock_guard lock(mMutex);
                answer = mAnswer;
            }
            answer(request, response);
        });
        mPort = mServer.bind_to_any_port("127.0.0.1");
        mThread = std::jthread([this] { mServer.listen_after_bind(); });
        while (!mServer.is_running()) std::this_thread::yield();
        SetEditionSetting("textFilterUrls", nlohmann::json::array({Url("127.0.0.1")}));
    }
    // The thread's function ignores the stop token of its jthread, so without this call the join
    // would wait forever.
    ~HostileModerationTest() override { mServer.stop(); }

    // The host is a parameter so that "localhost" can name the same port under another host, which
    // is what the redirect stage needs.
    std::string Url(std::string_view host) const { return Format("http://{0}:{1}/text/v4", host, mPort); }

    void AnswerWith(Answer answer) {
        const std::lock_guard lock(mMutex);
        mAnswer = std::move(answer);
    }

    void OpenChat() {
        Tap("QuickChat/Strip");
        Await("the chat window", [&] { return IsShown(kField) && CanTouch(Get(kField)); });
        RunSeconds(1);
    }

    void Say(const std::string& text) {
        TypeInto(kField, text);
        Tap("sendChatBtn");
    }

    bool WindowShows(const std::string& piece) {
        for (const Ref<WidgetLabel>& label :
             Get("dragObject/View/Items")->GetComponentsInChildren<WidgetLabel>(Hidden::Skip))
            if (label->Owner()->Name() == "Content" && Text::Contains(label->Text(), piece)) return true;
        return false;
    }

    /// The warnings of the moderation since the last call.
    std::vector<std::string> ModerationWarnings() {
        std::vector<std::string> found;
        for (std::string& warning : log.Take(LogLevel::Warning))
            if (Text::Contains(warning, "filter text") || Text::Contains(warning, "moderation"))
                found.push_back(std::move(warning));
        return found;
    }

private:
    httplib::Server mServer;
    int mPort = 0;
    std::mutex mMutex;
    Answer mAnswer = Whole(std::string(kPass));
    // Declared last and so destroyed first: it joins while the server, mutex and answer that its
    // handler uses still exist.
    std::jthread mThread;
};

// The name ends the line that is said, so names must differ, or an earlier line still in the
// window would satisfy the wait.
struct Hostile {
    std::string_view name;
    Answer answer;
    /// What the one warning of its line says.
    std::string_view warning;
};

JOURNEY(HostileModerationTest, HostileModerationService) {
    // The world channel lets a player speak once in five seconds.
    constexpr double kWorldWait = 6;
    constexpr size_t kMegabyte = 1 << 20;
    const std::string rejected(kRejectedPrefix);
    // "long" and "many" stay below 16384 bytes so that they meet their own limits: 100 contacts of
    // 21 bytes with 99 commas make 2,199 bytes.
    const Hostile table[] = {
        {"brackets", Flood("[", '[', 10'000'000), "larger than 16384 bytes"},
        {"told", Flood("{", ' ', 300 * kMegabyte, true), "larger than 16384 bytes"},
        {"flood", Flood("{", ' ', 300 * kMegabyte), "larger than 16384 bytes"},
        {"huge", Flood(rejected, '*', 100 * kMegabyte), "larger than 16384 bytes"},
        {"long", Whole(rejected + std::string(2048, '*') + R"("}})"), R"("filteredText" is longer than 1024 bytes)"},
        {"many",
         Whole(R"({"code":1100,"riskLevel":"PASS","auxInfo":{"contactResult":[)" +
               Text::Join(std::vector<std::string>(100, R"({"contactString":"x"})"), ",") + "]}}"),
         "more than 64 contact strings"},
        {"kind", Whole(R"({"code":"1100","riskLevel":"PASS"})"), "no whole number"},
        {"away", [&](const Request&, Response& response) { response.set_redirect(Url("localhost"), 307); },
         "A redirect to another host is refused"},
        // An answer that never comes, within the request's second.
        {"held",
         [](const Request&, Response& response) {
             // The late body is a PASS, which would let the word through, so a masked line shows
             // that the client did not use it.
             std::this_thread::sleep_for(std::chrono::seconds(3));
             response.set_content(std::string(kPass), "application/json");
         },
         "timed out"},
    };

    EnterWorld();
    AwaitEntryEnd();
    OpenChat();
    for (const Hostile& hostile : table) {
        AnswerWith(hostile.answer);
        const uint64_t read = ProcessUsage::BytesRead();
        const std::string line = Format("笨蛋{0}", hostile.name);
        Say(line);
        Await(Format("the line {0}, by the word list", hostile.name),
              [&] { return WindowShows(Format("**{0}", hostile.name)); });
        EXPECT_LT(ProcessUsage::BytesRead() - read, kMostRead) << hostile.name;
        // Asserted rather than expected below, because warnings[0] is read next. The bound on its
        // size keeps a huge answer from being copied into the log.
        const std::vector<std::string> warnings = ModerationWarnings();
        ASSERT_EQ(warnings.size(), 1u) << hostile.name;
        EXPECT_THAT(warnings[0], testing::HasSubstr(hostile.warning)) << hostile.name;
        EXPECT_LT(warnings[0].size(), 1000u) << hostile.name;
        EXPECT_FALSE(WindowShows(line)) << hostile.name;
        RunSeconds(kWorldWait);
    }

    // Then a service that answers as it should: the contact is masked and the word let through.
    AnswerWith(
        Whole(R"({"code":1100,"riskLevel":"PASS","auxInfo":{"contactResult":[{"contactString":"0912345678"}]}})"));
    Say("笨蛋 call 0912345678");
    // The listed word stays, as the service's verdict replaces the word list, and only the contact
    // it named turns into "%*&#".
    Await("the line as the service passed it", [&] { return WindowShows("笨蛋 call %*&#"); });
    EXPECT_TRUE(ModerationWarnings().empty());
    TakePicture("hostile-moderation");
}

}  // namespace
