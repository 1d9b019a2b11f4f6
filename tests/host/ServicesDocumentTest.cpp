#include <gmock/gmock.h>
#include <httplib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <regex>
#include <set>

#include "base/Files.h"
#include "engine/audio/AudioClip.h"
#include "host/desktop/LoopbackMessaging.h"
#include "support/engine/BuildFolders.h"
#include "support/engine/Tones.h"
#include "support/engine/WindowlessTest.h"

namespace {

namespace fs = std::filesystem;

fs::path Root() { return BuildFolders::SampleSources().parent_path(); }

/// The first cells of the rows of the document's tables that `row` matches, in the sections whose headings `isWanted`
/// takes.
std::set<std::string> Listed(const std::regex& row, const std::function<bool(const std::string&)>& isWanted) {
    std::ifstream document(Root() / "docs/SERVICES.md");
    std::set<std::string> listed;
    bool wanted = false;
    for (std::string line; std::getline(document, line);) {
        if (line.starts_with("## ")) wanted = isWanted(line.substr(3));
        std::smatch match;
        if (wanted && std::regex_search(line, match, row)) listed.insert(match[1].str());
    }
    return listed;
}

/// A path as the document and the code both write it: without the query, and every value put in as "{}".
std::string Shape(std::string path) {
    if (path.starts_with("{0}")) path.erase(0, 3);
    path = path.substr(0, path.find('?'));
    return std::regex_replace(path, std::regex(R"(\{[^}]*\})"), "{}");
}

std::vector<fs::path> SourcesBelow(const fs::path& folder) {
    std::vector<fs::path> sources;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        if (entry.path().extension() == ".cpp" || entry.path().extension() == ".h") sources.push_back(entry.path());
    return sources;
}

/// Every setting that the client reads, by the forms in which it reads them: a member of the section's object, by
/// name (`edition.find("AppKey")`, `edition["AppKey"]`, `SettingOf(edition, "AppKey")`,
/// `Section("edition").value("updateurl", ...)`), and
/// the start-up's table of web addresses. A file that asks for a section and yields no name reads it in a form that
/// this test does not know, which fails it too.
std::set<std::string> SettingsRead(std::vector<std::string>& unseen) {
    const std::regex member(R"re(\b(?:edition|section|Section\("edition"\))(?:, |\.\w+\(|\[)"(\w+)")re");
    const std::regex addresses(R"re(\{"(\w+)", (?:servers\.\w+|ChatManager::\w+)\})re");
    std::set<std::string> settings;
    for (const fs::path& source : SourcesBelow(Root() / "src")) {
        const std::string text = Files::ReadText(source);
        if (text.find("ClientConfig::Section(") == std::string::npos || source.filename() == "ClientConfig.cpp")
            continue;
        size_t found = 0;
        for (const std::regex* form : {&member, &addresses})
            for (auto at = std::sregex_iterator(text.begin(), text.end(), *form); at != std::sregex_iterator(); ++at) {
                settings.insert((*at)[1]);
                ++found;
            }
        if (found == 0) unseen.push_back(fs::relative(source, Root()).string());
    }
    return settings;
}

/// Every path that the files of `folder` whose names begin with `prefix` ask for: the literal texts that begin with
/// one, alone or after the service's address ("{0}/poll?token={1}").
std::set<std::string> PathsRequested(const fs::path& folder, std::string_view prefix) {
    const std::regex path(R"re("((?:\{0\})?/[a-z][^"]*)")re");
    std::set<std::string> paths;
    for (const fs::path& source : SourcesBelow(Root() / folder)) {
        if (!source.filename().string().starts_with(prefix)) continue;
        const std::string text = Files::ReadText(source);
        for (auto at = std::sregex_iterator(text.begin(), text.end(), path); at != std::sregex_iterator(); ++at)
            paths.insert(Shape((*at)[1]));
    }
    return paths;
}

template <class T>
std::vector<T> Without(const std::set<T>& from, const std::set<T>& these) {
    std::vector<T> rest;
    std::ranges::set_difference(from, these, std::back_inserter(rest));
    return rest;
}

// An operator who writes the services from the document alone must find every setting that the client reads, and
// nothing that it does not.
TEST(ServicesDocument, NamesEverySettingThatTheClientReads) {
    std::vector<std::string> unseen;
    const std::set<std::string> read = SettingsRead(unseen);
    const std::set<std::string> named = Listed(std::regex(R"(^\| `(\w+)` \| )"), [](const std::string& heading) {
        return heading.find("settings") != std::string::npos;
    });
    EXPECT_THAT(unseen, testing::IsEmpty()) << "these files read settings in a form that the test cannot see";
    EXPECT_THAT(Without(read, named), testing::IsEmpty()) << "read by the client, not in the document";
    EXPECT_THAT(Without(named, read), testing::IsEmpty()) << "in the document, not read by the client";
    EXPECT_GT(read.size(), 30u) << "the sources were read";
}

/// The paths of the requests that the document's sections of those headings name, in the shape that `Shape` gives.
std::set<std::string> PathsNamed(const std::set<std::string>& headings) {
    std::set<std::string> named;
    for (const std::string& path : Listed(std::regex(R"(^\| `(?:GET|POST) (/[^` ]*)` \|)"),
                                          [&](const std::string& heading) { return headings.contains(heading); }))
        named.insert(Shape(path));
    return named;
}

// And every request of the messaging and voice services (the desktop host's `Loopback` files), by its path.
TEST(ServicesDocument, NamesEveryRequestOfTheMessagingAndVoiceServices) {
    const std::set<std::string> requested = PathsRequested("src/host/desktop", "Loopback");
    const std::set<std::string> named = PathsNamed({"The messaging service", "The voice service"});
    EXPECT_THAT(Without(requested, named), testing::IsEmpty()) << "asked for by the host, not in the document";
    EXPECT_THAT(Without(named, requested), testing::IsEmpty()) << "in the document, not asked for by the host";
    EXPECT_THAT(requested, testing::IsSupersetOf({"/login", "/poll", "/voice/{}", "/rtc/init", "/rtc/events"}))
        << "the sources were read";
}

// And of the music service.
TEST(ServicesDocument, NamesEveryRequestOfTheMusicService) {
    const std::set<std::string> requested = PathsRequested("src/chat/music", "OnlineMusicChannel");
    const std::set<std::string> named = PathsNamed({"The music service"});
    EXPECT_THAT(Without(requested, named), testing::IsEmpty()) << "asked for by the client, not in the document";
    EXPECT_THAT(Without(named, requested), testing::IsEmpty()) << "in the document, not asked for by the client";
    EXPECT_THAT(requested, testing::SizeIs(2)) << "the sources were read";
}

/// The encodings of bodies that the document's section of that heading names.
std::set<std::string> EncodingsNamed(const std::string& heading) {
    const std::regex encoding(R"((application/x-www-form-urlencoded|multipart/form-data|application/json))");
    std::ifstream document(Root() / "docs/SERVICES.md");
    std::set<std::string> named;
    bool wanted = false;
    for (std::string line; std::getline(document, line);) {
        if (line.starts_with("## ")) wanted = line.substr(3) == heading;
        if (!wanted) continue;
        for (auto at = std::sregex_iterator(line.begin(), line.end(), encoding); at != std::sregex_iterator(); ++at)
            named.insert((*at)[1]);
    }
    return named;
}

/// The client of the messaging service against a service that answers every request well, and notes how each body
/// came.
class MessagingForms : public WindowlessTest {
protected:
    MessagingForms() {
        const auto answer = [this](const httplib::Request& request, httplib::Response& response) {
            {
                const std::lock_guard lock(mutex);
                const std::string type = request.get_header_value("Content-Type");
                encodings[request.path] = type.substr(0, type.find(';'));
            }
            response.set_content(R"({"code":0,"token":"T","client":1,"text":"","duration":2})", "application/json");
        };
        server.Post(".*", answer);
        server.Get(
            ".*", [](const httplib::Request&, httplib::Response& response) { response.set_content("", "text/plain"); });
        port = server.bind_to_any_port("127.0.0.1");
        thread = std::jthread([this] { server.listen_after_bind(); });
        while (!server.is_running()) std::this_thread::yield();
    }
    ~MessagingForms() override { server.stop(); }

    httplib::Server server;
    int port = 0;
    std::jthread thread;
    std::mutex mutex;
    std::map<std::string, std::string> encodings;
};

// A service written from the document alone must read the forms as the client sends them: every encoding that the
// client sends is the one that the document names, and the document names none that it does not send. It runs on a
// fixture of its own within the suite, as a journey does.
GTEST_TEST_(ServicesDocument, NamesTheEncodingOfEveryMessagingForm, MessagingForms,
            testing::internal::GetTestTypeId()) {
    const Ref<LoopbackMessaging> messaging = New<LoopbackMessaging>();
    const std::string voice = (dataFolder.Path() / "voice.wav").string();
    Files::Write(voice, AsBytes(AudioClip(SineTone(440, 2, 16000), 1, 16000).ToWav()));
    messaging->usesMicrophone = false;
    messaging->voiceFile = voice;
    messaging->SetAudioCacheDir(dataFolder.Path().string());
    ASSERT_EQ(messaging->Init("KEY", "SECRET", InstantMessaging::kSingaporeZone,
                              Format("http://127.0.0.1:{0}/im", port), "", "", ""),
              InstantMessaging::kSuccess);
    ASSERT_EQ(messaging->Login("G1", "secret", ""), InstantMessaging::kSuccess);
    const auto asked = [&](const char* path) {
        const std::lock_guard lock(mutex);
        return encodings.contains(path);
    };
    // A join is taken once the login's answer has come.
    ASSERT_TRUE(RunUntil([&] { return messaging->JoinChatRoom("1_3") == InstantMessaging::kSuccess; }));
    uint64_t id = 0;
    using ChatType = InstantMessaging::ChatType;
    ASSERT_EQ(messaging->LeaveChatRoom("1_3"), InstantMessaging::kSuccess);
    ASSERT_EQ(messaging->SendTextMessage("1_3", ChatType::Room, "{}", "你好", id), InstantMessaging::kSuccess);
    ASSERT_EQ(messaging->SendGift("A", "quorin", 1, 1, GiftSenderInfo{}, id), InstantMessaging::kSuccess);
    ASSERT_EQ(messaging->StartAudioMessage("1_3", ChatType::Room, id), InstantMessaging::kSuccess);
    RunSeconds(1.5);
    ASSERT_EQ(messaging->StopAudioMessage("{}"), InstantMessaging::kSuccess);
    messaging->Logout();
    constexpr const char* kForms[] = {"/im/login", "/im/join",  "/im/leave", "/im/text",
                                      "/im/gift",  "/im/voice", "/im/logout"};
    ASSERT_TRUE(RunUntil([&] { return std::ranges::all_of(kForms, asked); }));

    std::set<std::string> sent;
    {
        const std::lock_guard lock(mutex);
        for (const auto& [path, encoding] : encodings) sent.insert(encoding);
    }
    const std::set<std::string> named = EncodingsNamed("The messaging service");
    EXPECT_THAT(Without(sent, named), testing::IsEmpty()) << "sent by the client, not in the document";
    EXPECT_THAT(Without(named, sent), testing::IsEmpty()) << "in the document, not sent by the client";
    EXPECT_THAT(sent, testing::ElementsAre("multipart/form-data"));
}

}  // namespace
