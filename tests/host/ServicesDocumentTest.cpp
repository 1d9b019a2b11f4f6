#include <gmock/gmock.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <regex>
#include <set>

#include "base/Files.h"
#include "support/engine/BuildFolders.h"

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

}  // namespace
