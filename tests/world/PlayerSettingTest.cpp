/*
 * Feeds small in-memory tab-separated tables to the static player settings and the profile label
 * singleton, then checks what their getters return. The loaded tables stay in shared state, so the
 * order of loads and queries inside a test matters. Rejected input is observed through captured
 * log lines or a thrown ArgumentError.
 */
#include "world/player/PlayerSetting.h"

#include <gmock/gmock.h>

#include "support/base/LogCapture.h"
#include "world/player/PlayerProfileSettingMgr.h"

namespace {

using testing::ElementsAre;
using enum SERIES_TYPE;

TEST(PlayerSetting, SumsLevelsAndSkipsTheLastRow) {
    LogCapture log;
    // Level 3 is the last row and is dropped. The experience value needs 64 bits, and the blank
    // potential counts as -1, giving 5 - 1 = 4.
    const std::string table =
        "LEVEL\tEXP_UPGRADE\tPOTENTIAL\tRESIST_WOOD\tRESIST_FIRE\tRESIST_CONQUER\tRESIST_BE_CONQUER\n"
        "1\t100\t5\t1.5\t4\t10\t-1\n2\t5000000000\t\t1.25\t4\t10\t-1\n3\t1\t1\t1\t1\t1\t1\n";
    PlayerSetting::LoadAttribLevel("attrib_level_10", AsBytes(table));
    // For a duplicate key the later row wins: 2.5 * 4 = 10. Faction 2 sits in the dropped last
    // row, so it yields 0.
    PlayerSetting::LoadRouteSetting("", AsBytes("FACTION\tROUTE\tVITALITY_2_LIFE\n-\n1\t1\t2\n1\t1\t2.5\n2\t1\t9\n"));

    EXPECT_EQ(PlayerSetting::GetMaxPlayerLevel(), 2);
    EXPECT_EQ(PlayerSetting::GetLevelExp(2, 10), 5000000000);
    EXPECT_EQ(PlayerSetting::GetLevelPotential(2, 10), 4);
    // Wood sums to 1.5 + 1.25 + 20 = 22.75, cut to 22; fire gets 8 - 2 = 6.
    EXPECT_EQ(PlayerSetting::GetLevelResist(series_wood, 2, 10, series_metal), 22);
    EXPECT_EQ(PlayerSetting::GetLevelResist(series_fire, 2, 10, series_metal), 6);
    EXPECT_EQ(PlayerSetting::GetLevelResist(SERIES_TYPE{6}, 2, 10, series_metal), 0);
    EXPECT_EQ(PlayerSetting::GetVitality2Life(1, 1, 4), 10);
    EXPECT_EQ(PlayerSetting::GetVitality2Life(2, 1, 4), 0);
    EXPECT_THAT(PlayerSetting::g_nAccrueSeries,
                ElementsAre(series_none, series_water, series_fire, series_wood, series_earth, series_metal));
    EXPECT_THAT(PlayerSetting::g_nConqueredSeries,
                ElementsAre(series_none, series_fire, series_metal, series_earth, series_water, series_wood));

    EXPECT_EQ(PlayerSetting::GetLevelExp(1, 3), 0);
    EXPECT_EQ(PlayerSetting::GetLevelExp(3, 10), 0);
    PlayerSetting::LoadAttribLevel("attrib_level_10", AsBytes(table));
    // END takes the place of the dropped last row, so the gap at level 3 is what gets reported.
    PlayerSetting::LoadAttribLevel("attrib_level_1", AsBytes("LEVEL\n1\n2\n4\nEND\n"));
    EXPECT_THAT(log.Take(), ElementsAre("playerLevel < 0 || playerLevel >= mLevelSetting.Count",
                                        "Reduplicated loading!!!", "LoadAttribLevelSetting] LEVEL (3) not found!!!"));
    EXPECT_EQ(PlayerSetting::GetMaxPlayerLevel(), 1);
    EXPECT_FALSE(PlayerSetting::CheckValid(1, 1));
}

TEST(PlayerProfileSetting, GroupsByPageUntilARepeatedId) {
    PlayerProfileSettingMgr& labels = PlayerProfileSettingMgr::Instance();
    EXPECT_THROW(
        labels.OnLoadConfig("", AsBytes("Id\tName\tPageIndex\tPageName\n1\ta\t4\tx\n2\tb\t4\ty\n1\tc\t5\tz\n")),
        ArgumentError);
    // The repeated id throws before page 5 is created, while earlier rows stay. Page 4 keeps the
    // name from its first row.
    ASSERT_EQ(labels.GetAllPages().Count(), 1);
    EXPECT_EQ(labels.GetPageData(4)->PageName, "x");
    EXPECT_EQ(labels.GetPageData(4)->ItemIdDatas[1]->Content, "b");
}

}  // namespace
