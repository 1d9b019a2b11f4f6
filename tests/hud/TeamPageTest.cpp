#include "actors/mounts/MutiPlayerMount.h"
#include "engine/bundle/BuiltIn.h"
#include "engine/scene/Instantiate.h"
#include "hud/main/team/UIMainTeam.h"
#include "net/Messages.h"
#include "proto/SocialEnums.h"
#include "proto/kprotocol.pb.h"
#include "social/SocialEvents.h"
#include "social/team/TeamFollowBattle.h"
#include "social/team/TeamMgr.h"
#include "support/game/FedAgent.h"
#include "support/game/WindowTest.h"
#include "ui/controls/UIGeneralItem.h"
#include "widgets/WidgetSprite.h"
#include "widgets/controls/WidgetButton.h"
#include "widgets/text/WidgetLabel.h"
#include "world/npc/Npc.h"
#include "world/player/Player.h"

namespace {

constexpr int32_t kMe = 7;

/// The team page of the main screen's sample, over a team that is set by hand.
class TeamPageTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        agent = FedAgent(DovNetAgent::ConnectionState::GameServer);
        OpenBundle("ui/uimain");
        const Ref<SceneObject> top =
            Instantiate(Bundle::Resolve<SceneObject>("ui/UIMain/MainLeftTop"), windows.Root->Owner());
        page = top->GetComponentInChildren<UIMainTeam>(Hidden::Include);
        ASSERT_TRUE(page);
        page->Open();
        Player::me()->id = kMe;
    }

    void TearDown() override {
        TeamMgr::Instance().Teammates.Clear();
        MutiPlayerMount::Instance().Clear();
        Player::me()->npc = nullptr;
        WindowTest::TearDown();
    }

    /// Members by id, the first the captain, all online on one map.
    void Form(std::initializer_list<int32_t> ids) {
        TeamMgr::Instance().Teammates.Clear();
        for (const int32_t id : ids) {
            const Ref<Teammate> mate = New<Teammate>();
            mate->PlayerId = id;
            mate->PlayerName = "m" + std::to_string(id);
            mate->IsOnline = true;
            mate->Level = 10;
            TeamMgr::Instance().Teammates.Add(mate);
        }
        Messenger<>::Broadcast(MessengerKeyDefine::Key_UpdateTeammateInfo);
        RunFrames();
    }

    std::string FollowText() const { return page->FollowBattleBtnLabel->Text(); }
    bool FollowEnabled() const { return page->FollowBattleBtn->IsEnabled(); }
    std::string EmptyText(int32_t slot) const { return page->TeammateItems[slot]->Labels[3]->Text(); }

    Ref<DovNetAgent> agent;
    Ref<UIMainTeam> page;
};

TEST_F(TeamPageTest, TheCaptainsCallCountsDownAndThenReadsTheCallAgain) {
    Form({kMe, 2});
    EXPECT_EQ(FollowText(), "[FCF5DF]召集隊員[-]");
    EXPECT_TRUE(FollowEnabled());
    EXPECT_EQ(EmptyText(1), "邀請隊員");

    page->FollowBattle();
    EXPECT_EQ(TeamFollowBattle::Instance().CaptainLastCallTime, Time::Now());
    EXPECT_EQ(FollowText(), "召集中 11");
    RunSeconds(9.5);
    EXPECT_EQ(FollowText(), "召集中 1");
    RunSeconds(1);
    EXPECT_EQ(FollowText(), "[FCF5DF]召集隊員[-]");
}

TEST_F(TeamPageTest, AMemberIsAskedToFollowAndWaitsForMembers) {
    Form({2, kMe, 3, 4, 5});
    EXPECT_EQ(FollowText(), "[FCF5DF]跟隨隊長[-]");
    EXPECT_TRUE(FollowEnabled());
    // The others in the team's order, the captain first; those beyond the last slot are left out.
    std::vector<std::string> names;
    for (const Ref<UIGeneralItemArray>& slot : page->TeammateItems) names.push_back(slot->Labels[0]->Text());
    EXPECT_THAT(names, testing::ElementsAre("[00ffff]m2[-]", "[00ffff]m3[-]", "[00ffff]m4[-]"));
    EXPECT_TRUE(page->TeammateItems[0]->Objects[0]->Active());
    EXPECT_FALSE(page->TeammateItems[1]->Objects[0]->Active());

    Form({2, kMe});
    EXPECT_EQ(EmptyText(1), "等待隊員");
}

/// The player rides in the shared mount that the first of `ids` drives.
void RideWith(std::initializer_list<uint32_t> ids) {
    Player::me()->npc = New<Npc>();
    Kprotocol::S2C_MP_ALL_MEMBER_INFO group;
    group.set_driver_id(*ids.begin());
    group.set_mpid(1);
    group.set_max_count(static_cast<int32_t>(ids.size()));
    for (const uint32_t id : ids) group.add_members(id);
    Bytes body{static_cast<uint8_t>(MUTIPM_SYNCPROTOCOL::enumMP_SYNC_ALL_MEMBER_INFO)};
    const Bytes content = SerializeMessage(group);
    body.insert(body.end(), content.begin(), content.end());
    MutiPlayerMount::Instance().ProtoProcess(body);
}

TEST_F(TeamPageTest, APassengerSeesWhoRidesWithItAndCannotFollow) {
    RideWith({2, kMe, 3});
    Form({2, kMe, 3, 4});

    std::vector<std::string> rides;
    std::vector<bool> drivers;
    for (const Ref<UIGeneralItemArray>& slot : page->TeammateItems) {
        rides.push_back(slot->Sprites[3]->Owner()->Active() ? slot->Labels[4]->Text() : "-");
        drivers.push_back(slot->Objects[2]->Active());
    }
    EXPECT_THAT(rides, testing::ElementsAre("共乘中", "共乘中", "-"));
    EXPECT_THAT(drivers, testing::ElementsAre(true, false, false));
    EXPECT_EQ(page->TeammateItems[0]->Sprites[3]->SpriteName(), "ride_remove");
    EXPECT_EQ(FollowText(), "[FCF5DF]跟隨隊長[-]");
    EXPECT_FALSE(FollowEnabled());
}

TEST_F(TeamPageTest, SlotsBeyondTheRideActionsShowNoRideAction) {
    // A page made with more slots than there are ride actions, over a team that fills them all.
    const Ref<UIGeneralItemArray> model = page->TeammateItems[0];
    while (page->TeammateItems.Count() < UIMainTeam::kRideActions + 2)
        page->TeammateItems.Add(
            Instantiate(model->Owner(), model->GetTransform()->Parent()->Owner())->GetComponent<UIGeneralItemArray>());
    // The last two of the team ride with the captain and the player. Of the eleven others the page shows the first
    // ten, in team order, so 11 sits in the last slot, the second past the ride actions, and 12 has none.
    RideWith({2, kMe, 11, 12});
    Form({2, kMe, 3, 4, 5, 6, 8, 9, 10, 13, 11, 12});

    std::vector<std::string> rides;
    for (const Ref<UIGeneralItemArray>& slot : page->TeammateItems)
        rides.push_back(slot->Sprites[3]->Owner()->Active() ? slot->Labels[4]->Text() : "-");
    EXPECT_THAT(rides, testing::ElementsAre("共乘中", "-", "-", "-", "-", "-", "-", "-", "-", "-"));
    EXPECT_EQ(page->TeammateItems[9]->Labels[0]->Text(), "[00ffff]m11[-]") << "the slot still shows its member";
}

}  // namespace
