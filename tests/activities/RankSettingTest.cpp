/*
 * Feeds small tables to RankSetting's loaders and reads them back through its getters, then checks
 * a menu's day window against a set server clock. Table puts a line of empty descriptions between
 * the column names and the rows. The loading tests each build a RankSetting of their own, and the
 * loads that throw here keep the rows stored before the failure. The window test relies on shared
 * static state, so the start time and the clock are set before IsShow is asked.
 */
#include <gmock/gmock.h>

#include "activities/TimeFrameProxy.h"
#include "activities/ranks/RankSetting.h"
#include "base/Text.h"
#include "core/ServerTime.h"
#include "items/ItemTestTables.h"
#include "support/base/LogCapture.h"
#include "support/engine/SceneTest.h"

namespace {

using testing::ElementsAre;
using Align = RankTypeTemplate::Field::Align;

/// The names, a row of descriptions, and the rows; bars stand for tabs.
Bytes Table(std::string_view names, std::initializer_list<std::string_view> rows) {
    std::string text = std::string(names) + "\n";
    // The line gets one bar for each bar in the names: seven award columns have six bars and give
    // six here.
    text += std::string(std::ranges::count(names, '|'), '|') + "\n";
    for (const std::string_view row : rows) (text += row) += '\n';
    return TableOf(text);
}

constexpr std::string_view kMenuColumns =
    "Id|Name|RankTypeId|ParentId|Order|ShowField1|ShowField2|ShowField3|MyShowString|AwardID|AwardRefField|"
    "NameNeedOffset|ShowMyRank|ShowMyRankLevel|StartDay|EndDay";

TEST(RankSettingTest, ReadsMenusAndResolvesOnlyPositiveParents) {
    RankSetting setting;
    setting.LoadRankMenu("rank_menu",
                         Table(kMenuColumns, {
                                                 "1|等級榜||0|1|||||||||||",
                                                 "101|個人等級|7|1|2|name||level|我的等級|9|level|1|1|0|3|10",
                                                 "5|舊榜||-1|3||||||||||||",
                                             }));

    const Ref<RankMenuTemplate> group = setting.GetMenu(1), board = setting.GetMenu(101), old = setting.GetMenu(5);
    ASSERT_TRUE(group && board && old);
    EXPECT_EQ(group->name, "等級榜");
    EXPECT_EQ(group->startDay, -1) << "an empty day is always";
    EXPECT_EQ(group->endDay, -1);
    EXPECT_FALSE(group->parent);
    EXPECT_FALSE(old->parent) << "a negative parent names no row";
    EXPECT_EQ(board->parent, group);
    EXPECT_EQ(board->rankTypeId, 7);
    EXPECT_EQ(board->orderIndex, 2);
    // ShowField2 is empty in this row, so "level" moves up from the third column to index 1; a
    // position in the list is no column number.
    EXPECT_THAT(board->mShowFields, ElementsAre("name", "level")) << "the empty cell is left out";
    EXPECT_EQ(board->mMyShowString, "我的等級");
    EXPECT_EQ(board->mAwardID, 9);
    EXPECT_EQ(board->mAwardRefField, "level");
    EXPECT_EQ(board->mNameNeedOffset, 1);
    EXPECT_EQ(board->mShowMyRank, 1);
    EXPECT_EQ(board->mShowMyRankLevel, 0);
    EXPECT_EQ(board->startDay, 3);
    EXPECT_EQ(board->endDay, 10);
    EXPECT_FALSE(setting.GetMenu(2));
}

TEST(RankSettingTest, AMenuOfAMissingGroupFailsAfterEveryRowIsIn) {
    RankSetting setting;
    // Row 102 names group 1, which is not in the table, and row 3 stands after it. Both are found
    // after the throw, so parents are looked up once the rows are stored.
    EXPECT_ANY_THROW(setting.LoadRankMenu("rank_menu", Table(kMenuColumns, {
                                                                               "102|戰力|1|2|1||||||||||||",
                                                                               "3|其他||0|1||||||||||||",
                                                                           })));
    EXPECT_TRUE(setting.GetMenu(102) && setting.GetMenu(3));
    EXPECT_FALSE(setting.GetMenu(102)->parent);

    RankSetting repeated;
    // The rows end after Order, and the first is stored all the same: cells left off at the end do
    // not stop a row.
    EXPECT_ANY_THROW(repeated.LoadRankMenu("rank_menu", Table(kMenuColumns, {"1|甲||0|1", "1|乙||0|2"})));
    EXPECT_EQ(repeated.GetMenu(1)->name, "甲") << "the rows before the repeated id stay";
}

constexpr std::string_view kTypeColumns =
    "Id|RankType|GlobalValid|Name|FieldTitle1|FieldName1|FieldWide1|FieldAlign1|FieldTitle2|FieldName2|FieldWide2|"
    "FieldAlign2|FieldTitle3|FieldName3|FieldWide3|FieldAlign3|FieldTitle4|FieldName4|FieldWide4|FieldAlign4|"
    "FieldTitle5|FieldName5|FieldWide5|FieldAlign5";

TEST(RankSettingTest, KeepsOnlyColumnsWithTitleNameAndWidth) {
    RankSetting setting;
    // In row 7 the second group has a width of 0, the third no title and the fourth no name, so
    // the first and fifth remain, at indexes 0 and 1.
    setting.LoadRankType("ranktype", Table(kTypeColumns, {
                                                             "7|3|1|等級|排名|rank|20|1|無寬|x|0|0||y|10|0|名字||10|0|"
                                                             "等級|level|30.5|7",
                                                             "8|4|0|戰力|排名|rank|40|0|名字|name|60|2",
                                                         }));

    const Ref<RankTypeTemplate> level = setting.GetRankTypeTemplate(7);
    ASSERT_TRUE(level);
    EXPECT_EQ(level->rankType, 3);
    EXPECT_TRUE(level->globalServerValid);
    EXPECT_EQ(level->Name, "等級");
    ASSERT_EQ(level->fields.Count(), 2) << "no width, no title and no name each drop a column";
    EXPECT_EQ(level->fields[0].title, "排名");
    EXPECT_EQ(level->fields[0].name, "rank");
    EXPECT_EQ(level->fields[0].wide, 20);
    EXPECT_EQ(level->fields[0].align, Align::Center);
    EXPECT_EQ(level->fields[1].name, "level");
    EXPECT_EQ(level->fields[1].wide, 30.5f);
    EXPECT_EQ(level->fields[1].align, Align{}) << "an alignment beyond 2 stays unset";

    const Ref<RankTypeTemplate> power = setting.GetRankTypeTemplate(8);
    EXPECT_FALSE(power->globalServerValid);
    // Row 8 has the numbers 0 and 2 and row 7 above has 1, so the table counts left, center, right
    // from 0.
    EXPECT_EQ(power->fields[0].align, Align::Left);
    EXPECT_EQ(power->fields[1].align, Align::Right);
    EXPECT_EQ(setting.GetRankType(8), 4);
    EXPECT_FALSE(setting.GetRankTypeTemplate(9));

    RankSetting headerOnly;
    headerOnly.LoadRankType("ranktype", TableOf("Id|RankType\n"));
    EXPECT_EQ(headerOnly.rankTypeDic.Count(), 0);
}

constexpr std::string_view kAwardColumns = "Id|ParentID|RankRange|SpriteName|titleGDL|titleGDPL|Award";

TEST(RankSettingTest, FindsTheAwardOfAPlace) {
    RankSetting setting;
    LogCapture log;
    // The three rows share id 9 and split its places into 1, 2 to 3 and 4 to 10. A repeated id is
    // normal here, unlike in the menu table.
    setting.LoadRanakAward("Rank_Award", Table(kAwardColumns, {
                                                                  "9|1|1,1|ph_1|20,1,3|20,1,3,1,1|18,1,1,1,5;1,4,1,1,2",
                                                                  "9|1|2,3|ph_2||||",
                                                                  "9||4,10|ph_3|1,x||18,1,2.9,1,1.5",
                                                              }));
    // The two messages belong to the empty ParentID of the third row and to the x in its titleGDL;
    // empty list cells add none.
    EXPECT_THAT(log.Take(), ElementsAre("Error int.TryParse Failed: ", "Error int.TryParse Failed: x"));

    const Ref<RankAward> first = setting.GetRankAward(9, 1);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->mParentID, 1);
    EXPECT_EQ(first->mSpriteName, "ph_1");
    EXPECT_THAT(*first->titleGDL, ElementsAre(20, 1, 3));
    EXPECT_EQ(first->titleItemGDPL, CommonMaterialData(20, 1, 3, 1, 1));
    EXPECT_THAT(first->mAward, ElementsAre(CommonMaterialData(18, 1, 1, 1, 5), CommonMaterialData(1, 4, 1, 1, 2)));

    const Ref<RankAward> second = setting.GetRankAward(9, 3);
    ASSERT_TRUE(second);
    EXPECT_EQ(second->mSpriteName, "ph_2");
    EXPECT_FALSE(second->titleGDL) << "an empty cell is no list";
    EXPECT_TRUE(second->mAward.IsEmpty());

    const Ref<RankAward> third = setting.GetRankAward(9, 10);
    ASSERT_TRUE(third);
    EXPECT_EQ(third->mParentID, -1);
    // The cell is "1,x": one unreadable number drops the whole list, the valid 1 included.
    EXPECT_FALSE(third->titleGDL);
    EXPECT_THAT(third->mAward, ElementsAre(CommonMaterialData(18, 1, 2, 1, 1))) << "numbers are cut to integers";

    EXPECT_FALSE(setting.GetRankAward(9, 11));
    EXPECT_FALSE(setting.GetRankAward(9, 0));
    EXPECT_FALSE(setting.GetRankAward(4, 1));
}

TEST(RankSettingTest, ARangeWithoutTwoPlacesStopsTheTable) {
    RankSetting setting;
    LogCapture log;
    // The middle row has a single number as its range. Loading stops there, so place 1 from the
    // row before is found and place 3 from the row after is not.
    EXPECT_ANY_THROW(setting.LoadRanakAward("Rank_Award", Table(kAwardColumns, {
                                                                                   "9||1,1|||||",
                                                                                   "9||2|||||",
                                                                                   "9||3,3|||||",
                                                                               })));
    EXPECT_TRUE(setting.GetRankAward(9, 1));
    EXPECT_FALSE(setting.GetRankAward(9, 3));
}

class RankDayWindowTest : public SceneTest {};

TEST_F(RankDayWindowTest, AMenuShowsFromItsFirstDayToItsLastBothIncluded) {
    constexpr int32_t kOpened = 1'700'000'000;
    constexpr int64_t kDay = 86400;
    TimeFrameProxy::SetStartServerTime(kOpened);
    RankMenuTemplate menu;
    menu.startDay = 3;
    menu.endDay = 10;
    // Days count as spans of 86400 seconds from the start time. Day 3 is offset 259200, so 259199
    // is still hidden; day 10 is offset 864000, the last second at which the menu shows.
    const std::pair<int64_t, bool> cases[] = {
        {kOpened + 3 * kDay - 1, false},  {kOpened + 3 * kDay, true}, {kOpened + 10 * kDay, true},
        {kOpened + 10 * kDay + 1, false}, {kOpened, false},
    };
    for (const auto& [now, shown] : cases) {
        ServerTime::Init(now);
        EXPECT_EQ(menu.IsShow(), shown) << now - kOpened;
    }
    for (const auto& [start, end] : {std::pair{-1, 10}, {3, -1}}) {
        // At the opening second a start day of 3 would hide the menu, yet {3, -1} shows it: an end
        // of -1 lifts the start as well.
        menu.startDay = start, menu.endDay = end;
        ServerTime::Init(kOpened);
        EXPECT_TRUE(menu.IsShow()) << start << " " << end;
    }
    // Days far beyond what 32-bit seconds hold still compare as days.
    menu.startDay = 3, menu.endDay = 30'000;
    // 30000 days are 2592000000 seconds, above the 32-bit limit of 2147483647; a wrapped end would
    // be negative and hide the menu.
    ServerTime::Init(kOpened + 50 * kDay);
    EXPECT_TRUE(menu.IsShow());
    menu.startDay = 30'000, menu.endDay = 50'000;
    // In 32 bits, 50000 days would wrap to 25032704 seconds, about 289 days, and 30000 to a
    // negative number, so day 50 would fall inside the window.
    EXPECT_FALSE(menu.IsShow());
}

}  // namespace
