/*
 * Checks that preferences come back from disk with their values and types, that a file which
 * cannot be fully read is put aside under another name, and that secrets are refused when no key
 * service answers. Preferences are reached through static functions, so the tests share one store
 * and the fixture points it at a new temporary file for each test. Most tests set values, save,
 * and open the same path again, so that what they read comes from the file.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>
#include <functional>

#include "base/Files.h"
#include "engine/storage/Preferences.h"
#include "engine/storage/Secrets.h"
#include "support/base/LogCapture.h"
#include "support/base/TemporaryFolder.h"

namespace {

class Storage : public testing::Test {
protected:
    Storage() { Preferences::Open(file); }

    // Declared before `file`, whose initial value is built from it; both are ready when the
    // constructor's body opens the path.
    TemporaryFolder folder;
    std::string file = folder.Path() / "preferences.json";
};

TEST_F(Storage, PreferencesKeepTheirValuesAndTypes) {
    Preferences::SetInt("int", INT32_MIN);
    Preferences::SetFloat("whole", 1);
    Preferences::SetFloat("fraction", 0.9f);
    // JSON has no number for infinity, nor can its text hold the bytes FF FE below, which are not
    // UTF-8; both must still come back unchanged.
    Preferences::SetFloat("endless", INFINITY);
    Preferences::SetString("text", "旅人\n");
    Preferences::SetString("bytes", "\xFF\xFE");
    Preferences::SetInt("removed", 1);
    Preferences::Remove("removed");
    Preferences::Save();
    Preferences::Open(file);

    EXPECT_EQ(Preferences::GetInt("int"), INT32_MIN);
    EXPECT_EQ(Preferences::GetFloat("whole"), 1);
    // A whole float stays a float: asked for as an int, it gives the default.
    EXPECT_EQ(Preferences::GetInt("whole", -1), -1);
    EXPECT_EQ(Preferences::GetFloat("fraction"), 0.9f);
    EXPECT_EQ(Preferences::GetFloat("endless"), INFINITY);
    EXPECT_EQ(Preferences::GetString("text"), "旅人\n");
    EXPECT_EQ(Preferences::GetString("bytes"), "\xFF\xFE");
    EXPECT_FALSE(Preferences::Has("removed"));
}

TEST_F(Storage, PreferencesSurviveAKillDuringAWrite) {
    // Half of this length is the limit set below, so any file that still holds the value is too
    // long to be written in full.
    const std::string large(100'000, 'x');
    Preferences::SetString("kept", large);
    Preferences::Save();
    // The kernel kills a process that writes past this limit, half way through the file.
    EXPECT_EXIT(
        {
            const rlimit limit(large.size() / 2, large.size() / 2);
            const rlimit noCore(0, 0);
            setrlimit(RLIMIT_CORE, &noCore);
            setrlimit(RLIMIT_FSIZE, &limit);
            Preferences::SetInt("lost", 1);
            Preferences::Save();
        },
        testing::KilledBySignal(SIGXFSZ), "");
    // The limits and the value "lost" belonged to the child process that EXPECT_EXIT runs. Here
    // the file is read as the killed save left it.
    Preferences::Open(file);
    EXPECT_EQ(Preferences::GetString("kept"), large);
    EXPECT_FALSE(Preferences::Has("lost"));
}

TEST_F(Storage, DamagedPreferencesAreSetAsideWithAWarningAndNeverSavedOver) {
    LogCapture log;
    const std::string deep = std::string(100'000, '[') + std::string(100'000, ']');
    const std::string aside = file + ".damaged";
    // In turn: an object cut short, a list where an object is needed, base64 that cannot be
    // decoded, and nesting 100,000 deep, once inside a value and once as the whole file.
    for (const std::string& text : {std::string("{\"a\": "), std::string("[1]"),
                                    std::string("{\"a\": {\"base64\": \"!\"}}"), "{\"a\": " + deep + "}", deep}) {
        Files::WriteText(file, text);
        Preferences::Open(file);
        EXPECT_EQ(Preferences::GetInt("a", 5), 5);
        EXPECT_EQ(log.Take(LogLevel::Warning).size(), 1u) << text.substr(0, 20);
        EXPECT_EQ(Preferences::SetAside(), aside);
        // Each round's text takes the place of the one put aside in the round before.
        EXPECT_EQ(Files::ReadText(aside), text);
        Preferences::SetInt("a", 1);
        Preferences::Save();
        // The save went to the original path and left the damaged text as it was.
        EXPECT_EQ(Files::ReadText(aside), text);
    }
}

TEST_F(Storage, AValueLongerThanAnyFieldIsDroppedByNameAndTheFileSetAside) {
    LogCapture log;
    const std::string aside = file + ".damaged";
    // The value is 1,048,577 characters, one more than 1 << 20. The entries on both sides of it
    // must survive.
    const std::string text = R"({"a": 1, "account": ")" + std::string((1 << 20) + 1, 'x') + R"(", "b": "kept"})";
    Files::WriteText(file, text);
    Preferences::Open(file);
    EXPECT_EQ(Preferences::GetInt("a"), 1);
    EXPECT_EQ(Preferences::GetString("b"), "kept");
    EXPECT_FALSE(Preferences::Has("account"));
    const std::vector<std::string> warnings = log.Take(LogLevel::Warning);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("\"account\""), std::string::npos) << warnings[0];
    EXPECT_EQ(Preferences::SetAside(), aside);
    EXPECT_EQ(Files::ReadText(aside), text);
    // What is left is written at the next save, though nothing changed.
    Preferences::Save();
    Preferences::Open(file);
    EXPECT_EQ(Preferences::GetString("b"), "kept");
    // The file written by the save is read without trouble, so nothing is put aside this time.
    EXPECT_EQ(Preferences::SetAside(), std::nullopt);
}

TEST_F(Storage, PreferencesThatAreNoFileAreSetAsideAtOnce) {
    LogCapture log;
    const std::string aside = file + ".damaged";
    // Opening a pipe to read normally waits for a writer, and this one has none, so a plain open
    // would hang the test.
    const auto pipe = [&] { ASSERT_EQ(mkfifo(file.c_str(), 0600), 0); };
    const auto folder = [&] { std::filesystem::create_directory(file); };
    // The two lambdas differ in type; std::function gives the list a single one.
    for (const auto& make : {std::function<void()>(pipe), std::function<void()>(folder)}) {
        make();
        Preferences::Open(file);
        EXPECT_EQ(log.Take(LogLevel::Warning).size(), 1u);
        EXPECT_EQ(Preferences::SetAside(), aside);
        EXPECT_FALSE(Files::IsPresent(file));
        Preferences::SetInt("a", 1);
        Preferences::Save();
        Preferences::Open(file);
        EXPECT_EQ(Preferences::GetInt("a"), 1);
        EXPECT_EQ(Preferences::SetAside(), std::nullopt);
        // Frees the path, since neither a pipe nor a folder can be made where a file already is.
        std::filesystem::remove(file);
    }
}

TEST_F(Storage, WithNoKeyServiceSecretsAreNotRemembered) {
    // Points the session bus at a path where no socket listens, so no key service can be reached.
    // The variable stays set for the rest of the process.
    setenv("DBUS_SESSION_BUS_ADDRESS", ("unix:path=" + file).c_str(), true);
    EXPECT_FALSE(Secrets::Store("account", "password"));
    EXPECT_EQ(Secrets::Read("account"), std::nullopt);
}

}  // namespace
