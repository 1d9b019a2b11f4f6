/*
 * Checks start-up rules in small pieces: the lowered resolution, names of services and editions,
 * the choice of loading tips, and calls between game and host. The plain tests call functions
 * directly, while the HostBridge ones run on a windowless fixture and collect logged errors with
 * log.Take(). Configuration and host classes are static state, set before the call that reads
 * them.
 */
#include <nlohmann/json.hpp>

#include "app/screens/SLTipsDataMgr.h"
#include "core/defines/ClientConfig.h"
#include "core/sdk/NtModule.h"
#include "host/HostMessages.h"
#include "host/HostServices.h"
#include "support/engine/WindowlessTest.h"
#include "support/game/BareStartUp.h"

namespace {

TEST(StartUp, LowersOnlyLargeResolutions) {
    // The short side drops to 800 and the long side follows in proportion: 2340 * 800 / 1080 =
    // 1733.3, cut to 1733. With true the short side becomes 720.
    EXPECT_EQ(GameInit::StartUpResolution({2340, 1080}, false), Vector2(1733, 800));
    EXPECT_EQ(GameInit::StartUpResolution({2340, 1080}, true), Vector2(1560, 720));
    // A 4:3 screen keeps a taller short side, 1140, and 1140 * 4 / 3 = 1520.
    EXPECT_EQ(GameInit::StartUpResolution({2048, 1536}, false), Vector2(1520, 1140));
    EXPECT_EQ(GameInit::StartUpResolution({1280, 720}, true), Vector2(1280, 720));
}

TEST(StartUp, NamesServicesAndEditions) {
    EXPECT_EQ(SdkTypeConvertor::ToName(SdkType::WexaIOS), "wexaios");
    EXPECT_EQ(SdkTypeConvertor::ToType("WEXA"), SdkType::Wexa);
    EXPECT_THROW(SdkTypeConvertor::ToType("pelto"), ArgumentError);
    EXPECT_EQ(EditionTypeConvertor::ToName(EditionType::Test998), "Test998");
    EXPECT_EQ(EditionTypeConvertor::ToName(EditionType::Localhost), "LocalHost");
}

TEST(LoadingTips, FitTheLevelAndTheFaction) {
    SLTipsDataMgr tips;
    // In the job and maxLv columns -1 sets no limit, so the first row serves job 3 at level 10.
    // Level 5 falls between the two rows.
    tips.OnLoadConfig("slTips", AsBytes("job\tminLv\tmaxLv\tbgs\ttexts\tparam0\tparam1\n-\n"
                                        "-1\t10\t-1\thigh\t{1} {0}\ta\tb\n"
                                        "2\t1\t4\tlow\t{2\t\t\n"));
    EXPECT_EQ(tips.GetRandomTips(10, 3), "b a");
    // An unclosed placeholder is returned as written instead of failing.
    EXPECT_EQ(tips.GetRandomTips(4, 2), "{2");
    EXPECT_EQ(tips.GetRandomBGName(4, 2), "low");
    EXPECT_EQ(tips.GetRandomBGName(4, 1), "");
    EXPECT_EQ(tips.GetRandomTips(5, 2), "");
}

using HostBridge = WindowlessTest;

// A number, even written as text, names no level or kind of its own: a level past the last would silence the log.
TEST_F(HostBridge, AnEditionsKindsAreTakenOnlyByTheirNames) {
    ClientConfig::Set({{"edition", {{"DebugLogType", "5"}, {"editionType", "4"}, {"sdkType", "wexa"}}}});
    const Ref<GameInit> startUp = BareStartUp();
    EXPECT_EQ(startUp->DebugLogType, LogLevel::Info);
    EXPECT_EQ(startUp->editionType, EditionType::LAN);
    EXPECT_EQ(EditionSettings::sdkType, SdkType::Wexa);
    const std::vector<std::string> errors = log.Take();
    EXPECT_THAT(errors, testing::ElementsAre(testing::HasSubstr("editionType: \"4\" is no name"),
                                             testing::HasSubstr("DebugLogType: \"5\" is no name")));
}

TEST_F(HostBridge, ALogoutEmptiesTheSessionFirst) {
    BareStartUp();
    NtModule::SessionID = "someone";
    std::optional<std::string> seen;
    NtModule::OnLogout += [&](const std::string&) { seen = NtModule::SessionID; };
    NtModule::Logout("");
    // The listeners run in a later frame, by which time the id is already cleared.
    EXPECT_FALSE(seen);
    RunFrames();
    EXPECT_EQ(seen, "");
}

TEST_F(HostBridge, AHostWithoutTheMethodsGivesDefaults) {
    HostObject::RegisterClass(New<HostObject>(HostServices::kSdkClass));
    EXPECT_FALSE(NtModule::canSavePhoto());
    EXPECT_EQ(NtModule::OnGetBatteryLevel(), 0);
    EXPECT_EQ(log.Take().size(), 2u);
}

}  // namespace
