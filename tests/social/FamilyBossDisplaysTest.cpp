/*
 * Shows the family boss's ranking window and the panel of the running fight, both fed by hand. The
 * ranking window reads the manager's lists and the reward tables when it opens or a tab is chosen,
 * so a test sets them beforehand. The panel takes its rewards from the same tables, but hears of
 * the fight through broadcast messages, and only while its listeners are registered. Its
 * count-down runs on the shared time listener, which the tests step by hand and which has to be
 * cleared after each of them.
 */
#include "core/Messenger.h"
#include "core/TimeListener.h"
#include "data/StringsMgr.h"
#include "items/cells/windows/UIPropItem.h"
#include "social/SocialEvents.h"
#include "social/family/FamilyBossRankManager.h"
#include "social/family/FamilyBossRankSetting.h"
#include "social/family/FamilyBossRecords.h"
#include "social/family/windows/boss/FamilyBossDamageRank.h"
#include "social/family/windows/boss/FamilyBossDamageRankItem.h"
#include "social/family/windows/boss/UIFamilyBossRank.h"
#include "social/family/windows/boss/UIFamilyBossUI.h"
#include "support/game/FedAgent.h"
#include "support/game/WindowTest.h"
#include "ui/UIEvents.h"
#include "ui/UIHelper.h"
#include "ui/controls/UIMainGeneralItem.h"
#include "ui/notices/MsgBoxInfo.h"
#include "widgets/WidgetSprite.h"
#include "widgets/layout/WidgetGrid.h"
#include "widgets/text/WidgetLabel.h"
#include "world/player/Player.h"

namespace {

using testing::ElementsAre;
namespace Event = MessengerKeyDefine;

// The damage falls by one with each place: the first has 999, the second 998. The names end in the
// place, so a row's text shows which entry it was filled from.
List<FamilyBossDamageRankData> Ranking(int32_t count, const std::string& prefix) {
    List<FamilyBossDamageRankData> ranking;
    for (int32_t place = 1; place <= count; ++place) ranking.Add({1000 - place, Format("{0}{1}", prefix, place)});
    return ranking;
}

// An empty list still makes a reward, and the place then counts as rewarded. Only a place beyond
// the end of the table has none.
Ref<FamilyBossRankReward> RewardOf(List<FamilyBossRankRewardItem> items) {
    const Ref<FamilyBossRankReward> reward = New<FamilyBossRankReward>();
    reward->items = std::move(items);
    return reward;
}

/// The ranking window and the fight's panel over the sample's templates, with rankings and rewards set by the test.
class FamilyBossDisplaysTest : public WindowTest {
protected:
    // The family table has two places, the first with an item, and the personal table has ten
    // without any. The different lengths let a test tell which table a tab reads.
    void SetUp() override {
        WindowTest::SetUp();
        // The ranking asks the server for the lists as it opens.
        agent = FedAgent(DovNetAgent::ConnectionState::GameServer);
        FamilyBossRankSetting& rewards = FamilyBossRankSetting::Instance();
        rewards.familyRank_ = {RewardOf({{18, 1, 1, 1, 20}}), RewardOf({})};
        rewards.personalRank_.Clear();
        for (int32_t rank = 1; rank <= 10; ++rank) rewards.personalRank_.Add(RewardOf({}));
        // Collects the boxes that the windows ask for, so a test can count them and read their
        // items.
        Messenger<Ref<MsgBoxInfo>>::AddListener(Event::Key_NewMsgBoxInfo,
                                                [this](Ref<MsgBoxInfo> box) { boxes.push_back(box); });
    }

    Ref<DovNetAgent> agent;
    std::vector<Ref<MsgBoxInfo>> boxes;
};

TEST_F(FamilyBossDisplaysTest, MarksTheFirstThreePlacesAndOffersTheRewardsOfTheRewardedOnes) {
    FamilyBossRankManager::Instance().familyData_ = Ranking(5, "家族");
    FamilyBossRankManager::Instance().memberData_ = Ranking(11, "成員");
    const Ref<UIFamilyBossRank> window = Open("UIFamilyBossRank").Cast<UIFamilyBossRank>();
    const Ref<FamilyBossDamageRank> list = window->damageRank;
    ASSERT_EQ(list->Rows().Count(), 5) << "the family tab is chosen as the window opens";
    EXPECT_EQ(window->nameLabel->Text(), "幫會");
    EXPECT_FALSE(window->myScore->ExtObj->Active());
    // The first three places show a sprite in place of the number. From the fourth on it is the
    // other way round.
    for (int32_t place = 1; place <= 3; ++place) {
        const Ref<FamilyBossDamageRankItem>& row = list->Rows()[place - 1];
        EXPECT_TRUE(row->spriteRank->Owner()->Active()) << place;
        EXPECT_FALSE(row->labelRank->Owner()->Active()) << place;
        EXPECT_EQ(row->spriteRank->SpriteName(), Format("font_bp_{0}", place));
    }
    EXPECT_EQ(list->Rows()[3]->labelRank->Text(), "4");
    EXPECT_FALSE(list->Rows()[3]->spriteRank->Owner()->Active());
    EXPECT_EQ(list->Rows()[0]->familyName->Text(), "家族1");
    EXPECT_EQ(list->Rows()[0]->damage->Text(), "999");
    // The second place's reward holds no items, but the icon is shown all the same, because the
    // place is in the table.
    EXPECT_TRUE(list->Rows()[1]->rewardIcon->Owner()->Active());
    EXPECT_FALSE(list->Rows()[2]->rewardIcon->Owner()->Active()) << "the family table rewards two places";

    list->Rows()[0]->OnRewardButton();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_THAT(boxes[0]->ItemData, ElementsAre(CommonMaterialData(18, 1, 1, 1, 20)));
    list->Rows()[2]->OnRewardButton();
    EXPECT_EQ(boxes.size(), 1u) << "a place outside the table has no reward";

    // The member tab reads the personal table, so the icons now go on to the tenth row, which is
    // index 9.
    window->OnClickEvent(window->menuList[1]);
    ASSERT_EQ(list->Rows().Count(), 11);
    EXPECT_EQ(list->curType(), FamilyBossRankType::PERSONAL);
    EXPECT_EQ(window->nameLabel->Text(), "成員");
    EXPECT_TRUE(list->Rows()[9]->rewardIcon->Owner()->Active());
    EXPECT_FALSE(list->Rows()[10]->rewardIcon->Owner()->Active()) << "ten places of the personal table";
    EXPECT_EQ(window->selectMark->Owner()->Parent(), window->menuList[1]);

    // The eleven rows made for the members are kept for the shorter list: three are filled and
    // shown, and eight are only hidden.
    FamilyBossRankManager::Instance().familyData_ = Ranking(3, "家族");
    window->OnClickEvent(window->menuList[0]);
    int32_t shown = 0;
    for (const Ref<SceneObject>& child : list->grid->Owner()->Children()) shown += child->Active() ? 1 : 0;
    EXPECT_EQ(shown, 3) << "rows beyond the entries are hidden";
    EXPECT_EQ(list->grid->Owner()->Children().Count(), 11);
}

TEST_F(FamilyBossDisplaysTest, TheMemberTabShowsThePlayersOwnPlaceOrNone) {
    Player::me()->npc = nullptr;
    const std::string me = Player::me()->GetPlayerName();
    List<FamilyBossDamageRankData> members = Ranking(3, "成員");
    // Put second with a damage that is out of order: 999, 777, 998, 997. The place shown is
    // therefore the position in the list and not one worked out from the damage, which would be
    // the fourth.
    members.Insert(1, {777, me});
    FamilyBossRankManager::Instance().memberData_ = members;
    const Ref<UIFamilyBossRank> window = Open("UIFamilyBossRank").Cast<UIFamilyBossRank>();
    window->SelectPlayer(window->menuList[1]);
    EXPECT_TRUE(window->myScore->ExtObj->Active());
    EXPECT_EQ(window->myScore->Description->Text(), "2");
    EXPECT_EQ(window->myScore->ExtLabel->Text(), "777");

    // The player is missing from the new list. Choosing the same tab again has to empty both
    // texts, or the 2 and the 777 would remain.
    FamilyBossRankManager::Instance().memberData_ = Ranking(3, "成員");
    window->SelectPlayer(window->menuList[1]);
    EXPECT_EQ(window->myScore->Description->Text(), "") << "no earlier fight's place stays";
    EXPECT_EQ(window->myScore->ExtLabel->Text(), "");
}

// Adds the open fight panel, with its listeners registered, to the tables of the ranking tests.
class FamilyBossPanelTest : public FamilyBossDisplaysTest {
protected:
    // The first place's reward is replaced after the base has filled the table and before the
    // window opens. The panel is then looked up among the window's children.
    void SetUp() override {
        FamilyBossDisplaysTest::SetUp();
        FamilyBossRankSetting::Instance().personalRank_[0] = RewardOf({{18, 1, 1, 1, 5}, {1, 4, 1, 1, 1}});
        Open("UIFamilyBossUI");
        panel = windows.GetUIByName("UIFamilyBossUI")->Owner()->GetComponentInChildren<UIFamilyBossUI>();
        ASSERT_TRUE(panel);
        panel->RegEvent();
    }
    // A count-down that still runs would tick on in the shared time listener after this test, so
    // it is removed by its name.
    void TearDown() override {
        TimeListener::Instance().RemoveListener(UIFamilyBossUI::mTime);
        FamilyBossDisplaysTest::TearDown();
    }

    // The life is a percentage: 40 is shown as "40%" and fills 0.4 of the bar. The greatest life
    // is only shown as a number and has no part in that.
    static void Broadcast(int32_t hp, int32_t seconds) {
        const Ref<FamBossData> boss = New<FamBossData>();
        boss->BossMaxHp = 500000;
        boss->BossHp = hp;
        boss->BossName = "山魈";
        boss->BossTime = seconds;
        Messenger<Ref<FamBossData>>::Broadcast(Event::Key_FamilyBossUI, boss);
    }

    // Steps the time listener once after each second, so that a count-down moves on by one at a
    // time and none is skipped.
    void PassSeconds(int32_t seconds) {
        for (int32_t second = 0; second < seconds; ++second) {
            RunSeconds(1);
            TimeListener::Instance().FixedUpdate();
        }
    }

    Ref<UIFamilyBossUI> panel;
};

TEST_F(FamilyBossPanelTest, CountsTheFightDownAndHidesWhenItEnds) {
    const auto cells = panel->mRewardGrid->Owner()->GetComponentsInChildren<UIPropItem>();
    ASSERT_EQ(cells.Count(), 2) << "the first place's two items";
    EXPECT_EQ(panel->noneLab->Text(), "");

    Broadcast(40, 0);
    EXPECT_EQ(panel->mBossTime->Text(), "0") << "no time left starts no count-down";
    EXPECT_EQ(panel->mBossHp->Text(), "40%");
    EXPECT_FLOAT_EQ(panel->mBossHpsprite->FillAmount(), 0.4f);
    EXPECT_EQ(panel->mBossName->Text(), StringsMgr::Get("UIFamilyBossUI_Tipseight", "山魈"));
    EXPECT_EQ(panel->mBossMaxHp->Text(), "500000");

    Broadcast(40, 90);
    // The text shows zero until the first tick; the 90 seconds are seen only once time passes.
    EXPECT_EQ(panel->mBossTime->Text(), UIHelper::ChangeTimeSencond(0));
    PassSeconds(30);
    EXPECT_EQ(panel->mBossTime->Text(), UIHelper::ChangeTimeSencond(60));
    EXPECT_TRUE(panel->mBossUI->Active());
    // The 60 seconds left run out with two to spare, and the panel is hidden at the end.
    PassSeconds(62);
    EXPECT_FALSE(panel->mBossUI->Active());

    // A new fight shows the panel again; the map's notice keeps the count-down, and leaving the map stops it.
    Broadcast(90, 20);
    EXPECT_TRUE(panel->mBossUI->Active());
    Messenger<bool>::Broadcast(Event::Key_ActiveNotice, true);
    PassSeconds(5);
    EXPECT_EQ(panel->mBossTime->Text(), UIHelper::ChangeTimeSencond(15));
    Messenger<bool>::Broadcast(Event::Key_ActiveNotice, false);
    // Twice the 15 seconds left. A count-down that still ran would have ended and hidden the panel
    // by now.
    PassSeconds(30);
    EXPECT_TRUE(panel->mBossUI->Active()) << "a stopped count-down hides nothing";
    EXPECT_EQ(panel->mBossTime->Text(), UIHelper::ChangeTimeSencond(15));

    // This message carries a time as well, but only the life is taken from it: the 99 must not
    // replace the 15 on show.
    const Ref<FamBossData> life = New<FamBossData>();
    life->BossHp = 12;
    life->BossTime = 99;
    Messenger<Ref<FamBossData>>::Broadcast(Event::Key_FamilyBossUIThree, life);
    EXPECT_EQ(panel->mBossHp->Text(), "12%");
    EXPECT_EQ(panel->mBossTime->Text(), UIHelper::ChangeTimeSencond(15)) << "the life alone changes";
}

TEST_F(FamilyBossPanelTest, ShowsDamageInTensOfThousands) {
    const Ref<Familyrank> mine = New<Familyrank>();
    const Ref<FamfamilyRank> family = New<FamfamilyRank>();
    // The damage is divided by 10000 and the rest is cut off, not rounded: 9999 gives 0 and 123456
    // gives 12.
    const std::pair<int32_t, int64_t> cases[] = {{9999, 0}, {10000, 1}, {123456, 12}};
    for (const auto& [hurt, shown] : cases) {
        mine->MyRank = 3;
        mine->MyHurt = hurt;
        Messenger<Ref<Familyrank>>::Broadcast(Event::Key_FamilyBossUIOne, mine);
        EXPECT_EQ(panel->mMyHurt->Text(), StringsMgr::Get("UIFamilyBossUI_Tipsnine", shown)) << hurt;
        EXPECT_EQ(panel->mMyRank->Text(), "3");
    }
    family->FamRank = 1;
    // Too large for 32 bits, as a whole family's damage can be. Divided by 10000 it gives 9876543,
    // with the last 2100 dropped.
    family->FamHurt = 98'765'432'100;
    Messenger<Ref<FamfamilyRank>>::Broadcast(Event::Key_FamilyBossUITwo, family);
    EXPECT_EQ(panel->mFamHurt->Text(), StringsMgr::Get("UIFamilyBossUI_Tipsnine", int64_t{9'876'543}));
    EXPECT_EQ(panel->mFamRank->Text(), "1");

    // Once the listeners are gone the next message must not reach the panel, so the rank stays at
    // 3 and does not become 8.
    panel->UnRegEvent();
    mine->MyRank = 8;
    Messenger<Ref<Familyrank>>::Broadcast(Event::Key_FamilyBossUIOne, mine);
    EXPECT_EQ(panel->mMyRank->Text(), "3");
}

// Uses the plain fixture, as the panel's own would set a first reward. The listeners are not
// registered here, so the text and the empty grid come from opening the window alone.
TEST_F(FamilyBossDisplaysTest, APanelWithoutARewardSaysSo) {
    FamilyBossRankSetting::Instance().personalRank_.Clear();
    Open("UIFamilyBossUI");
    const auto panel = windows.GetUIByName("UIFamilyBossUI")->Owner()->GetComponentInChildren<UIFamilyBossUI>();
    EXPECT_EQ(panel->noneLab->Text(), "無");
    int32_t shown = 0;
    // Counts only active children, since cells may be in the grid but hidden.
    for (const Ref<SceneObject>& child : panel->mRewardGrid->Owner()->Children()) shown += child->Active() ? 1 : 0;
    EXPECT_EQ(shown, 0);
}

}  // namespace
