/*
 * Feeds Lua tables to the boss ranking manager and tab-separated text to the reward setting, then
 * checks what can be read back. The ranking half needs the script environment: the fixture writes
 * a script of global tables, starts the script manager and passes the tables on by name. The
 * setting half runs without Lua and captures the log, because a malformed item shows up there and
 * does not stop the load.
 */
#include "social/family/FamilyBossRankManager.h"
#include "social/family/FamilyBossRankSetting.h"

#include "lua/LuaValues.h"
#include "support/game/ScriptTest.h"

namespace {

using testing::ElementsAre;

// Each list sits second in its outer table, after a number. The first family's damage is beyond 32
// bits, so a narrowing on the way would show.
constexpr std::string_view kRankings = R"(
families = {1, {{nDamage = 9000000000, nFamilyName = "青山"}, {nDamage = 500, nFamilyName = "白水"}, {nDamage = 1}}}
members = {1, {{nDamage = 50, nPlayerName = "甲"}, {nDamage = 40, nPlayerName = "乙"}, {nDamage = 30, nPlayerName = "丙"},
               {nDamage = 20, nPlayerName = "丁"}, {nDamage = 10, nPlayerName = "戊"}}}
single = {1, {{nDamage = 5, nPlayerName = "甲"}}}
tbLoadScript = {}
function Init() end
)";

class FamilyBossRankTest : public ScriptTest {
protected:
    FamilyBossRankTest() {
        WriteScript("preload", kRankings);
        StartManager();
    }
    Ref<LuaTable> Table(std::string_view name) const { return LuaScriptMgr::GetLuaMember<LuaTable>(name); }

    FamilyBossRankManager ranks;
};

std::vector<std::string> Names(const List<FamilyBossDamageRankData>& list) {
    std::vector<std::string> names;
    for (const FamilyBossDamageRankData& entry : list) names.push_back(entry.name);
    return names;
}

// Three families give two, five members give four, and a list of one gives none.
TEST_F(FamilyBossRankTest, LeavesOutTheLastEntryOfEachList) {
    ranks.OnFamilyData(Table("families"));
    EXPECT_THAT(Names(ranks.GetFamilyData()), ElementsAre("青山", "白水"));
    EXPECT_EQ(ranks.GetFamilyData()[0].damage, 9'000'000'000);
    ranks.OnMemberData(Table("members"));
    EXPECT_THAT(Names(ranks.GetMemberData()), ElementsAre("甲", "乙", "丙", "丁"));
    ranks.OnMemberData(Table("single"));
    EXPECT_TRUE(ranks.GetMemberData().IsEmpty());
    EXPECT_EQ(ranks.GetFamilyData().Count(), 2) << "each list is its own";
}

TEST(FamilyBossRankSetting, ReadsRewardsByRankAndSkipsMalformedItems) {
    // Two heading rows precede the data. Rank 1 has one good pair, one item of three numbers that
    // is logged and dropped, one empty pair dropped without a log line, and one item without a
    // count.
    std::string personal =
        "Item1\tNum1\tItem2\tNum2\tItem3\tNum3\tItem4\tNum4\tIcon\nitem\tn\titem\tn\titem\tn\titem\tn\ticon\n";
    personal += "1,4,1,1\t1\t18,1,2\t5\t\t\t18,1,1,1\t\ticon2/ring\n";
    // No column holds the rank; it follows from the row's position, so a row with eight empty
    // cells and an icon still makes a rank.
    for (int32_t rank = 2; rank <= 10; ++rank) personal += "\t\t\t\t\t\t\t\ticon2/herb\n";
    const std::string family = "Item1\tNum1\nitem\tn\n18,1,1,1\t20\n";
    FamilyBossRankSetting setting;
    LogCapture log;
    setting.OnLoadConfig("PersonalRank", AsBytes(personal));
    setting.OnLoadConfig("FamilyRank", AsBytes(family));
    EXPECT_THAT(log.Take(), ElementsAre("GDPL config is invalid"));

    EXPECT_EQ(setting.GetPersonalRankCount(), 10);
    const Ref<FamilyBossRankReward> first = setting.GetPersonalRankReward(1);
    ASSERT_EQ(first->items.Count(), 2);
    EXPECT_EQ(std::tie(first->items[0].detailType, first->items[0].count), std::make_tuple(4, 1));
    EXPECT_EQ(first->items[1].genre, 18);
    EXPECT_EQ(first->items[1].count, 0) << "an empty count is 0";
    EXPECT_TRUE(setting.GetPersonalRankReward(10)->items.IsEmpty());
    EXPECT_FALSE(setting.GetPersonalRankReward(11));
    EXPECT_EQ(setting.GetRankRewardIcon(1), "icon2/ring");
    EXPECT_EQ(setting.GetRankRewardIcon(11), std::nullopt);

    EXPECT_EQ(setting.GetFamilyRankCount(), 1);
    EXPECT_EQ(setting.GetFamilyRankReward(1)->items[0].count, 20);
    EXPECT_FALSE(setting.GetFamilyRankReward(0));
    EXPECT_FALSE(setting.GetFamilyRankReward(2));
}

}  // namespace
