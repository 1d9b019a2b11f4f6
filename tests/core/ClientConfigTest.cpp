/*
 * Checks how the client's settings are loaded and held to their kinds. Settings come in from a
 * file through Load or as a JSON document through Set, and are read back by section. Both replace
 * state shared by the whole process, so each test supplies its own settings before it looks at
 * them. The last test compares the kinds known to the code with those in the written
 * documentation, so the two must be changed together.
 */
#include "core/defines/ClientConfig.h"

#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <regex>

#include "base/Errors.h"
#include "base/Files.h"
#include "support/base/LogCapture.h"
#include "support/base/ProcessUsage.h"
#include "support/base/TemporaryFolder.h"
#include "support/engine/BuildFolders.h"

namespace {

using nlohmann::json;
using testing::HasSubstr;

constexpr std::string_view kGood = R"({"edition": {"Url": "https://list.example"}, "scrambler": {}})";

TEST(ClientConfig, AFileLargerThanAnyEditionNeedsIsRefusedUnread) {
    const TemporaryFolder folder;
    const std::filesystem::path file = folder.Path() / "config.json";
    // The real settings, then zeros, as a sparse file: its size is told at once, and nothing of it need be read.
    constexpr uintmax_t kLarge = uintmax_t{1536} << 20;
    // One byte over the limit tests the border, and 1.5 GiB would make any attempt to read the
    // file plain to see.
    for (const uintmax_t size : {ClientConfig::kMostBytes + 1, kLarge}) {
        Files::WriteText(file, kGood);
        // Growing the file fills it with zeros after the valid settings, so a refusal cannot be
        // due to how the file begins.
        std::filesystem::resize_file(file, size);
        const uint64_t read = ProcessUsage::BytesRead();
        try {
            ClientConfig::Load(file);
            ADD_FAILURE() << size << " bytes were taken";
        } catch (const FileError& error) {
            EXPECT_THAT(error.what(), HasSubstr("larger than 1048576 bytes")) << size;
        }
        // The counter covers the whole process, so a difference is taken, and 64 KiB are allowed
        // for other reading in the meantime. That is far below even the smaller file of about 1
        // MiB.
        EXPECT_LT(ProcessUsage::BytesRead() - read, 64u << 10) << size;
    }
    // As large as may be, with room for the settings to grow.
    Files::WriteText(file, std::string(kGood) + std::string(ClientConfig::kMostBytes - kGood.size(), ' '));
    // Exactly kMostBytes is still accepted. The padding is blanks because JSON permits them after
    // the document.
    ClientConfig::Load(file);
    EXPECT_EQ(ClientConfig::Section("edition").value("Url", ""), "https://list.example");
}

TEST(ClientConfig, ASettingOfTheWrongKindIsLeftOutNamingIt) {
    struct Case {
        json edition;
        std::string_view named;
    };
    // Each case names the setting, the kind wanted and the kind found. 1.5 is a number but not
    // whole, and 2 to the power of 40 is whole but does not fit in 32 bits. In the list of texts
    // one wrong entry condemns the entire list. The last case has the wrong kind for the section
    // itself.
    const Case cases[] = {
        {{{"Url", 5}}, "Url must be text, not number"},
        {{{"DebugLogType", 5}}, "DebugLogType must be text, not number"},
        {{{"mEnableDebugLog", "yes"}}, "mEnableDebugLog must be truth value, not text"},
        {{{"ProtocolVersion", 1.5}}, "ProtocolVersion must be whole number, not number"},
        {{{"ProtocolVersion", int64_t{1} << 40}}, "ProtocolVersion must be whole number"},
        {{{"textFilterUrls", json::array({"https://a.example", 7})}}, "textFilterUrls must be list of texts, not list"},
        {{{"AppSecrect", json::object()}}, "AppSecrect must be text, not object"},
        {json::array({1, 2}), "\"edition\" must be an object of settings, not a list"},
    };
    for (const auto& [edition, named] : cases) {
        LogCapture log;
        json document{{"edition", edition}};
        // A correct neighbour, which must survive when the wrong setting is dropped. A section
        // that is a list cannot take one, and is replaced by an empty object, hence the sizes 1
        // and 0 below.
        if (edition.is_object()) document["edition"]["mVersion"] = "2.0.0";
        ClientConfig::Set(document);
        const std::vector<std::string> errors = log.Take();
        // Asserted, since the next line reads the first message.
        ASSERT_EQ(errors.size(), 1u) << named;
        EXPECT_THAT(errors[0], HasSubstr(named));
        const json& kept = ClientConfig::Section("edition");
        ASSERT_TRUE(kept.is_object()) << named;
        EXPECT_EQ(kept.size(), edition.is_object() ? 1u : 0u) << "only the setting of the wrong kind goes: " << named;
    }
}

// What the document of the settings says of each setting's kind is what the client holds it to.
TEST(ClientConfig, HoldsEachSettingToTheKindThatItsDocumentGives) {
    std::ifstream document(BuildFolders::SampleSources().parent_path() / "docs/SERVICES.md");
    // Takes the name in backquotes from the first column and the kind from the second. Headings
    // and rulers of a table do not match, having no backquotes.
    const std::regex row(R"(^\| `(\w+)` \| ([a-z ]+) \|)");
    bool inEdition = false;
    int32_t rows = 0;
    for (std::string line; std::getline(document, line);) {
        // Any other heading ends the section, so tables elsewhere in the document are not mistaken
        // for settings of the edition.
        if (line.starts_with("#")) inEdition = line == "## The edition's settings";
        if (line.starts_with("Beside `edition`")) inEdition = false;
        std::smatch match;
        if (!inEdition || !std::regex_search(line, match, row)) continue;
        EXPECT_EQ(ClientConfig::KindOfEditionSetting(match[1].str()), match[2].str()) << match[1];
        ++rows;
    }
    // If the document could not be opened or its heading were renamed, the loop would compare
    // nothing and the test would pass; the count prevents that.
    EXPECT_GT(rows, 30);
}

}  // namespace
