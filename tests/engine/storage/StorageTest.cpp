#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>

#include "base/Files.h"
#include "engine/storage/Preferences.h"
#include "engine/storage/Secrets.h"
#include "support/base/LogCapture.h"
#include "support/base/TemporaryFolder.h"

namespace {

class Storage : public testing::Test {
protected:
    Storage() { Preferences::Open(file); }

    TemporaryFolder folder;
    std::string file = folder.Path() / "preferences.json";
};

TEST_F(Storage, PreferencesKeepTheirValuesAndTypes) {
    Preferences::SetInt("int", INT32_MIN);
    Preferences::SetFloat("whole", 1);
    Preferences::SetFloat("fraction", 0.9f);
    Preferences::SetFloat("endless", INFINITY);
    Preferences::SetString("text", "旅人\n");
    Preferences::SetString("bytes", "\xFF\xFE");
    Preferences::SetInt("removed", 1);
    Preferences::Remove("removed");
    Preferences::Save();
    Preferences::Open(file);

    EXPECT_EQ(Preferences::GetInt("int"), INT32_MIN);
    EXPECT_EQ(Preferences::GetFloat("whole"), 1);
    EXPECT_EQ(Preferences::GetInt("whole", -1), -1);
    EXPECT_EQ(Preferences::GetFloat("fraction"), 0.9f);
    EXPECT_EQ(Preferences::GetFloat("endless"), INFINITY);
    EXPECT_EQ(Preferences::GetString("text"), "旅人\n");
    EXPECT_EQ(Preferences::GetString("bytes"), "\xFF\xFE");
    EXPECT_FALSE(Preferences::Has("removed"));
}

TEST_F(Storage, PreferencesSurviveAKillDuringAWrite) {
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
    Preferences::Open(file);
    EXPECT_EQ(Preferences::GetString("kept"), large);
    EXPECT_FALSE(Preferences::Has("lost"));
}

TEST_F(Storage, DamagedPreferencesGiveDefaultsAndAWarning) {
    LogCapture log;
    for (const char* text : {"{\"a\": ", "[1]", "{\"a\": {\"base64\": \"!\"}}"}) {
        Files::WriteText(file, text);
        Preferences::Open(file);
        EXPECT_EQ(Preferences::GetInt("a", 5), 5);
        EXPECT_EQ(log.Take(LogLevel::Warning).size(), 1u) << text;
    }
}

TEST_F(Storage, WithNoKeyServiceSecretsAreNotRemembered) {
    setenv("DBUS_SESSION_BUS_ADDRESS", ("unix:path=" + file).c_str(), true);
    EXPECT_FALSE(Secrets::Store("account", "password"));
    EXPECT_EQ(Secrets::Read("account"), std::nullopt);
}

}  // namespace
