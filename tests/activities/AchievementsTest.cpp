/*
 * Loads small achievement tables into the static AchieveSetting and checks what that class and
 * AchieveManager make of them. The fixture fills the tables before it starts the manager, and each
 * test then asks for records, sorted lists or counts. State changes are played as the server's
 * would arrive: a task value is stored and then announced. Lists are compared by id and in order,
 * so the sorting is tested along with the content.
 */
#include "activities/achievements/AchieveManager.h"
#include "activities/achievements/AchieveSetting.h"
#include "engine/bundle/TextAsset.h"
#include "items/ItemTestTables.h"
#include "support/game/AssetLayers.h"
#include "support/game/WireTest.h"
#include "tasks/TaskManager.h"
#include "tasks/TaskSetting.h"
#include "tasks/TaskValueMessenger.h"
#include "world/player/Player.h"

namespace {

using nlohmann::json;
using testing::ElementsAre;
using testing::IsEmpty;
using Sate = AchieveSate;

/// Two systems; son type 12 is listed by neither weight table's row order, and 13 has no weight at all. Achievement
/// 5 is hidden.
constexpr std::string_view kAchievements =
    "AchivementId|Achivement|System|Type|awardID|StarLevel|ValueParmevent1|showValue|achieve_lastsonName_Order|Hide\n"
    "1|初出茅廬|1|11|1|1||0|2|0\n"
    "2|見多識廣|1|11|2|2|3|1|1|0\n"
    "3|除暴安良|1|12|3|3|5|1|1|0\n"
    "4|採藥郎中|2|21|4|1|3|1|1|0\n"
    "5|隱世高人|1|13|5|3|1|0|3|1\n"
    "6|無名之輩|1|12|6|1|1|0|0|0\n";

Bytes Table(std::string_view text) { return TableOf(text); }

class AchievementsTest : public WithAssets<WireTest> {
protected:
    void SetUp() override {
        WithAssets<WireTest>::SetUp();
        TaskManager::Instance().taskSetting->LoadTaskDef(
            OpenBundle("settings")->Load<TextAsset>("task_def")->Content());
        AchieveSetting::LoadAchievement("achievement", Table(kAchievements));
        // The smaller weight comes first, so system 2 precedes system 1. In the son weights below
        // the rows run 11, 12, 21 while the weights run 5, 3, 1, which tells sorting by weight
        // apart from keeping the row order.
        AchieveSetting::LoadAchieveWeight("achieveweight", Table("systemid|name|achieve_weight\n2|武學|1\n1|江湖|2\n"));
        AchieveSetting::LoadAchieveSonWeight(
            "achievesonweight", Table("typeid|name|achieve_son_weight\n11|初入|5\n12|行俠|3\n21|勤學|1\n"));
        // A fatal failure here skips the test's body, but TearDown still runs.
        ASSERT_TRUE(achievements.InitMgr());
    }
    void TearDown() override {
        achievements.UnInitMgr();
        WithAssets<WireTest>::TearDown();
    }

    /// As the server's task-value record stores and announces it.
    static void SetState(int32_t id, Sate state) {
        const int32_t value = static_cast<int32_t>(state);
        // The shift binds tighter than the or, so the group fills the upper half of the key and
        // the id the lower 16 bits: group 2 with id 5 would be 131077. The value is stored before
        // the broadcast, so a listener that reads it back finds the new state.
        Player::me()->SetTaskValueEx(AchieveManager::StateTaskGroup << 16 | id, value, false);
        TaskValueMessenger::Broadcast(AchieveManager::StateTaskGroup, id, value);
    }

    static std::vector<int32_t> Ids(const List<Ref<Achievement>>& list) {
        std::vector<int32_t> ids;
        for (const Ref<Achievement>& achievement : list) ids.push_back(achievement->achieveID);
        return ids;
    }
    static std::vector<int32_t> Ids(const List<Ref<AchieveItem>>& list) {
        std::vector<int32_t> ids;
        for (const Ref<AchieveItem>& item : list) ids.push_back(item->mID);
        return ids;
    }

    // The manager is a singleton shared by the tests, which is why TearDown has to undo InitMgr.
    AchieveManager& achievements = AchieveManager::Instance();
};

}  // namespace

TEST_F(AchievementsTest, ReadsTheAchievementsWithTheirDefaults) {
    const Ref<Achievement> first = AchieveSetting::GetAchievementById(1);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->achieveName, "初出茅廬");
    EXPECT_EQ(first->nNumeber, 1) << "an empty goal counts to one";
    EXPECT_FALSE(first->showValue);
    EXPECT_EQ(AchieveSetting::GetAchievementById(2)->nNumeber, 3);
    EXPECT_TRUE(AchieveSetting::GetAchievementById(2)->showValue);
    EXPECT_TRUE(AchieveSetting::GetAchievementById(5)->hide);
    // The expected error is announced before the call that logs it. An unknown id gives an empty
    // reference, not an exception.
    ExpectError("Dont have this id:9");
    EXPECT_FALSE(AchieveSetting::GetAchievementById(9));
}

TEST_F(AchievementsTest, ListsGoBySystemAndSonTypeInTheirOrders) {
    EXPECT_THAT(Ids(AchieveSetting::GetCurAchieveSystems()), ElementsAre(2, 1));
    // Son type 13 has no weight, and its one achievement is hidden besides.
    EXPECT_THAT(Ids(AchieveSetting::GetSonAchieveBySystem(1)), ElementsAre(12, 11));
    // Within a son type achieve_lastsonName_Order decides: achievement 2 has 1 and achievement 1
    // has 2. For type 12 the orders are 0 for achievement 6 and 1 for achievement 3.
    EXPECT_THAT(Ids(AchieveSetting::GetAchievementBySonType(11)), ElementsAre(2, 1));
    EXPECT_THAT(Ids(AchieveSetting::GetAchievementBySonType(12)), ElementsAre(6, 3));
    EXPECT_THAT(Ids(AchieveSetting::GetAchievementBySonType(13)), ElementsAre(5)) << "hidden ones too";
}

TEST_F(AchievementsTest, TheAwardTablesKeepTitlesItemsAndCurrencies) {
    AchieveSetting::LoadAchievementaward(
        "achievementaward", Table("AwardID|TitleGenre|TitleDetail|TitleLevel|TitleParam\n1|257|2|3|300\n2|||||\n"));
    const AchieveCoreData title = *AchieveSetting::GetAchieveReward(1);
    EXPECT_EQ(title.byTitleGenre, 1) << "the low byte of 257";
    EXPECT_EQ(title.byTitleDetailType, 2);
    EXPECT_EQ(title.byTitleLevel, 3);
    // 300 does not fit a byte and would come back as 44 if it were narrowed like the genre.
    EXPECT_EQ(title.dwTitleParam, 300u) << "the parameter keeps all its bits";
    EXPECT_EQ(title.lTitleEndTime, 0);
    EXPECT_FALSE(AchieveSetting::GetAchieveReward(3));

    // The second row describes the columns.
    AchieveSetting::LoadAchievementaward_ex(
        "achievementaward_ex",
        Table("AwardId|Desc|Number|GDPL|MoneyReward\n9|說明|數量|道具|貨幣\n1|藥三瓶|3|17,1,1,1|4,200\n2|空|||\n"));
    // The Number column becomes the fifth field of the item, after the four of GDPL. The money
    // cell holds the currency's type and then the amount, so 4,200 is 200 of type 4.
    const AchieveItemData potions = *AchieveSetting::GetAchieveRewardEX(1);
    EXPECT_EQ(potions.Desc, "藥三瓶");
    EXPECT_EQ(potions.CommonMaterialData, (CommonMaterialData{17, 1, 1, 1, 3}));
    EXPECT_EQ(potions.CurrencyData, (CurrencyData{eCurrencyType::EC_TYPE_TONGQIAN, 200}));
    const AchieveItemData empty = *AchieveSetting::GetAchieveRewardEX(2);
    EXPECT_EQ(empty.CommonMaterialData, CommonMaterialData{});
    EXPECT_EQ(empty.CurrencyData, (CurrencyData{eCurrencyType::EC_TYPE_RENMINBI, 0}));
    ExpectError("Cannot find the dicAchieveItemAwards id:9");
    EXPECT_FALSE(AchieveSetting::GetAchieveRewardEX(9));
}

TEST_F(AchievementsTest, ARepeatedKeyEndsItsTable) {
    EXPECT_THROW(AchieveSetting::LoadAchieveWeight("achieveweight", Table("systemid|name\n1|甲\n1|乙\n")), KeyError);
    // SetUp had already loaded two weights. A count of one shows that a load drops the earlier
    // rows, and that the row read before the repeated key stays.
    EXPECT_EQ(AchieveSetting::dicAchieveWeight().Count(), 1);
}

TEST_F(AchievementsTest, ListsByStateLeaveOutHiddenAchievementsAndTheCountWaitsForTheLogin) {
    SetState(1, Sate::e_CanGet);
    EXPECT_EQ(achievements.CanGetNum, 0) << "before the login has ended";
    SetState(2, Sate::e_CanGet);
    SetState(5, Sate::e_CanGet);
    EXPECT_THAT(Ids(achievements.GetAchievementByState(Sate::e_CanGet)), ElementsAre(1, 2)) << "no hidden one";
    EXPECT_EQ(achievements.GetAchievementNumByState(Sate::e_CanGet), 2);
    // No state was ever stored for 3, 4 and 6, so a missing value counts as e_NoGet.
    EXPECT_THAT(Ids(achievements.GetAchievementByState(Sate::e_NoGet)), ElementsAre(3, 4, 6));
}

TEST_F(AchievementsTest, TheLoginEndRecountsAndTheMarkNeedsMoreThanTwo) {
    achievements.OnLoginEnd();
    EXPECT_EQ(achievements.CanGetNum, 0);
    SetState(1, Sate::e_CanGet);
    SetState(2, Sate::e_CanGet);
    SetState(3, Sate::e_CanGet);
    // The login's end may come more than once; it counts afresh from the stored states and does
    // not add to the old number.
    achievements.OnLoginEnd();
    EXPECT_EQ(achievements.CanGetNum, 3);
    EXPECT_TRUE(achievements.HasTips());
    achievements.OnLogout();
    EXPECT_EQ(achievements.CanGetNum, 0);
    EXPECT_FALSE(achievements.HasTips());
}

TEST_F(AchievementsTest, AClaimNamesThePlayerAndTheAchievement) {
    EnterGame();
    // Nothing has marked achievement 4 as claimable here, and the request goes out all the same:
    // the client leaves that decision to the server.
    AchieveManager::GetAchieveMent(4);
    // The call crosses the connection to the test's game server, so it has to be waited for before
    // its arguments can be compared.
    ASSERT_TRUE(RunUntil([&] { return !servers.game.ScriptCalls("AchievementCmd").empty(); }));
    EXPECT_THAT(servers.game.ScriptCalls("AchievementCmd"),
                ElementsAre(json::array({"GetReward", Player::me()->id, 4})));
}
