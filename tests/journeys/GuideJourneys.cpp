#include "app/session/ReconnectManager.h"
#include "core/Messenger.h"
#include "engine/scene/SceneObject.h"
#include "items/PlayerItem.h"
#include "sandbox/features/Bag.h"
#include "sandbox/features/Growth.h"
#include "sandbox/features/Guide.h"
#include "support/game/ClientTest.h"
#include "tasks/OpenSystemManager.h"
#include "tasks/TaskEvents.h"
#include "tasks/guide/NewbieGuideManager.h"
#include "tasks/guide/windows/UINewbieGuide.h"
#include "ui/UIManager.h"
#include "widgets/WidgetSprite.h"
#include "widgets/WidgetTexture.h"
#include "world/player/Player.h"

namespace {

using testing::ElementsAre;

class GuideJourney : public ClientTest {
protected:
    void SetUp() override {
        ClientTest::SetUp();
        Messenger<>::AddListener(MessengerKeyDefine::Key_NewbieGuideStepOver, &GuideJourney::CountStep);
    }
    void TearDown() override {
        Messenger<>::RemoveListener(MessengerKeyDefine::Key_NewbieGuideStepOver, &GuideJourney::CountStep);
        ClientTest::TearDown();
    }

    void EnterWorldGuided() {
        sandbox::LeadNewRoles(servers.game);
        EnterWorld();
    }
    static Ref<UINewbieGuide> Overlay() {
        return UIManager::Instance().GetUIByName("UINewbieGuide").As<UINewbieGuide>();
    }
    /// Until the step shows its hole, and its box has opened.
    void AwaitStep(int32_t step) {
        Await(Format("guide step {0}", step), [&] {
            const Ref<UINewbieGuide> overlay = Overlay();
            return overlay && overlay->CurrentContent() && overlay->CurrentContent()->Step == step &&
                   overlay->mMaskFull->Owner()->ActiveInHierarchy();
        });
        RunSeconds(1);
    }
    static Vector2 HolePosition() { return ScreenPosition(Overlay()->mCircleSpr->Owner()); }
    /// Each step from `first` to `last` as it shows, by a tap in its hole.
    void FollowSteps(int32_t first, int32_t last) {
        for (int32_t step = first; step <= last; ++step) {
            AwaitStep(step);
            Tap(HolePosition());
        }
    }
    static bool SwordOn() {
        return PlayerItem::GetItemByPos(ItemPos(ITEM_ROOM::EQUIP, Underlying(KE_EQUIP_POSITION::WEAPON), 0)) != nullptr;
    }
    /// Beside the hole the overlay takes every touch; the third one ends the guide.
    void EndByTapsBeside() {
        for (int32_t touch = 0; touch < 3; ++touch) {
            Tap(ScreenPosition(Get("joystick")));
            RunSeconds(1.2);
        }
        Await("the end of the guide", [] { return !Overlay()->Owner()->ActiveInHierarchy(); });
    }
    void SwitchRole() {
        Tap("設定");
        AwaitShown("切換角色");
        Tap("切換角色");
        AwaitState("ChooseRoleState");
        ReachRoleWindow();
    }
    /// A role that has begun the guide, then a new one, ready to enter.
    void CreateASecondRole() {
        EnterWorldGuided();
        AwaitStep(1);
        EndByTapsBeside();
        SwitchRole();
        Tap("＋ 新的角色");
        CreateRole("孤舟");
    }
    void AwaitReconnection() {
        Await("the reconnection", [] { return ReconnectManager::Instance().isReconnect; });
    }
    void AwaitReconnected() {
        Await(
            "the end of the reconnection", [] { return !ReconnectManager::Instance().isReconnect; }, 30);
    }
    std::vector<nlohmann::json> GuideReports() { return servers.game.ScriptCalls("NewbieGuidCmd"); }
    /// The server opens the first system anew, whose news closes every window as it comes.
    void AwaitTheNews() {
        for (const int32_t value : {0, 1})
            sandbox::SetTaskValue(session(), OpenSystemManager::PLAYER_TASK_GROUP_ID, 1, value);
        Await("the news", [] { return UIManager::Instance().IsOpen("UISystemOpentips"); });
    }
    /// The news goes by itself.
    void AwaitTheNewsGone() {
        Await(
            "the news to go", [] { return !UIManager::Instance().IsOpen("UISystemOpentips"); }, 10);
    }

    static inline int32_t stepsOver = 0;

private:
    static void CountStep() { ++stepsOver; }
};

/// The first login leads the player to the bag; a touch in the hole opens it, and wrong touches end the guide.
JOURNEY(GuideJourney, Guide) {
    EnterWorldGuided();
    AwaitStep(1);
    EXPECT_TRUE(NewbieGuideManager::Instance().IsNewbieGuideActive);
    const Ref<SceneObject> bagButton = Get("UIMain/Systems/Bag");
    EXPECT_LT(glm::distance(HolePosition(), ScreenPosition(bagButton)), 2.0f);
    EXPECT_TRUE(ShowsText("點這裡打開看看"));
    // It names the bag as the button that it rings does.
    EXPECT_TRUE(ShowsText(Format("{0}裡裝著出門的家當", TextOf("UIMain/Systems/Bag/Label"))));
    EXPECT_THAT(GuideReports(), ElementsAre(nlohmann::json{1, 1, "背包裡裝著出門的家當，點這裡打開看看。"}));
    TakePicture("guide-hole");

    Tap(HolePosition());
    Await("the bag", [] { return UIManager::Instance().IsOpen("UIBag"); });
    EXPECT_EQ(stepsOver, 1);

    AwaitStep(2);
    EXPECT_EQ(GuideReports().size(), 2u);
    EXPECT_EQ(GuideReports()[1][1], 0) << "only the first step shown starts the guide";
    Tap(ScreenPosition(Get("UIBag/Space")));
    Tap(ScreenPosition(Get("UIBag/Space")));
    RunSeconds(1.2);
    EXPECT_FALSE(ShowsText("再點錯一次")) << "touches within a second count once, and one only draws the eye";
    Tap(ScreenPosition(Get("UIBag/Space")));
    ASSERT_TRUE(WaitForText("再點錯一次，引導就結束了"));
    RunSeconds(1.2);
    Tap(ScreenPosition(Get("UIBag/Space")));
    Await("the end of the guide", [] { return !Overlay()->Owner()->ActiveInHierarchy(); });
    EXPECT_FALSE(NewbieGuideManager::Instance().IsNewbieGuideActive);
    EXPECT_EQ(stepsOver, 1);
    Tap("UIBag/Close");
    Await("the bag to close", [] { return !UIManager::Instance().IsOpen("UIBag"); });
}

/// All the way: open the bag, choose the sword and put it on, close the bag.
JOURNEY(GuideJourney, GuideToTheEnd) {
    EnterWorldGuided();
    FollowSteps(1, 4);
    Await("the sword", &SwordOn);
    Await("the end of the guide", [] { return !Overlay()->Owner()->ActiveInHierarchy(); });
    EXPECT_FALSE(UIManager::Instance().IsOpen("UIBag"));
    EXPECT_EQ(stepsOver, 4);
    EXPECT_EQ(GuideReports().size(), 4u);
}

/// Each new role of a run is led to the bag, whatever the role before it began; a role that began the guide is not
/// led again.
JOURNEY(GuideJourney, GuideForEachNewRole) {
    CreateASecondRole();
    EnterWorld();
    AwaitStep(1);
    EXPECT_TRUE(ShowsText("點這裡打開看看"));
    EXPECT_LT(glm::distance(HolePosition(), ScreenPosition(Get("UIMain/Systems/Bag"))), 2.0f);
    EXPECT_EQ(GuideReports().back(), nlohmann::json({1, 1, "背包裡裝著出門的家當，點這裡打開看看。"}))
        << "the second role's guide starts anew";
    TakePicture("guide-second-role");

    EndByTapsBeside();
    SwitchRole();
    Tap("Role1");
    EnterWorld();
    RunSeconds(3);
    EXPECT_FALSE(Overlay()->Owner()->ActiveInHierarchy()) << "the first role began the guide before";
    EXPECT_EQ(GuideReports().size(), 2u);
}

/// A new role whose first entry loses its connection in the world, before the server has named the guides it began, is
/// led once it is back, whatever the role before it began.
JOURNEY(GuideJourney, GuideForANewRoleAcrossAReconnection) {
    // The client says so when a reconnection brings it into the world for the first time.
    ExpectError("player reconnect succ but not process Key_PlayerLoginEnd event");
    CreateASecondRole();
    servers.game.delivery = {.bytesPerPump = 16};
    Tap("ChoosePage/Enter");
    AwaitState("InGameState");
    servers.game.DropAll();
    servers.game.delivery = {};
    AwaitReconnection();
    AwaitReconnected();
    AwaitStep(1);
    EXPECT_TRUE(ShowsText("點這裡打開看看"));
    EXPECT_EQ(GuideReports().size(), 2u);
    TakePicture("guide-new-role-reconnected");
}

/// A connection lost in the middle of the guide and won back closes the bag that it had opened: the role is the same,
/// and its guide starts over, from the bag's button.
JOURNEY(GuideJourney, GuideAcrossAReconnection) {
    EnterWorldGuided();
    FollowSteps(1, 1);
    Await("the bag", [] { return UIManager::Instance().IsOpen("UIBag"); });
    AwaitStep(2);

    servers.game.delivery.held = true;
    servers.game.DropAll();
    AwaitReconnection();
    RunSeconds(1);
    EXPECT_FALSE(Overlay()->Owner()->ActiveInHierarchy()) << "no hole over the bag that the reconnection closed";
    TakePicture("guide-while-reconnecting");
    // As over a slow network, the world comes back some frames before the list of the guides that the role has begun.
    servers.game.delivery = {.bytesPerPump = 64};
    AwaitReconnected();
    AwaitStep(1);
    EXPECT_FALSE(UIManager::Instance().IsOpen("UIBag"));
    EXPECT_TRUE(ShowsText("點這裡打開看看"));
    EXPECT_LT(glm::distance(HolePosition(), ScreenPosition(Get("UIMain/Systems/Bag"))), 2.0f);
    EXPECT_EQ(GuideReports().size(), 3u) << "the first step shows once after the reconnection";
    TakePicture("guide-after-reconnection");
    FollowSteps(1, 4);
    Await("the end of the guide", [] { return !Overlay()->Owner()->ActiveInHierarchy(); });
    EXPECT_TRUE(SwordOn());
}

/// A connection lost while the guide points at the bag's button takes the hole away with the world; once the world is
/// back, the guide points there again.
JOURNEY(GuideJourney, GuideAcrossAReconnectionWithTheBagShut) {
    EnterWorldGuided();
    AwaitStep(1);
    servers.game.delivery.held = true;
    servers.game.DropAll();
    AwaitReconnection();
    RunSeconds(1);
    EXPECT_FALSE(Overlay()->Owner()->ActiveInHierarchy()) << "no hole over a world that is gone";
    TakePicture("guide-reconnecting-with-the-bag-shut");
    servers.game.delivery = {};
    AwaitReconnected();
    AwaitStep(1);
    EXPECT_LT(glm::distance(HolePosition(), ScreenPosition(Get("UIMain/Systems/Bag"))), 2.0f);
    FollowSteps(1, 4);
    Await("the sword", &SwordOn);
}

/// A connection lost once the sword is on leaves nothing to lead to: the guide does not start over.
JOURNEY(GuideJourney, GuideAcrossAReconnectionWithTheSwordOn) {
    EnterWorldGuided();
    FollowSteps(1, 3);
    AwaitStep(4);
    servers.game.DropAll();
    AwaitReconnection();
    AwaitReconnected();
    RunSeconds(3);
    EXPECT_FALSE(Overlay()->Owner()->ActiveInHierarchy());
    EXPECT_EQ(GuideReports().size(), 4u);
    EXPECT_TRUE(SwordOn());
    TakePicture("guide-reconnected-with-the-sword-on");
}

/// When the reconnection gives up, a later sign-in cannot tell the role from another of its name on another server:
/// the server's list decides, and the guide that this role began is not led again. Until then, no step shows over the
/// world that came back without its login's end, nor over the box that says the reconnection gave up.
JOURNEY(GuideJourney, GuideAfterAReconnectionGivenUp) {
    EnterWorldGuided();
    FollowSteps(1, 1);
    AwaitStep(2);

    servers.game.delivery = {.bytesPerPump = 64};
    servers.game.DropAll();
    AwaitReconnection();
    Await("the world back", [&] { return IsShown("UIMain/Systems/Bag"); });
    servers.game.delivery.held = true;
    for (sandbox::Port& port : servers.game.ports) port.Shut();
    RunSeconds(2);
    EXPECT_TRUE(ReconnectManager::Instance().isReconnect) << "the login's end is still to come";
    EXPECT_FALSE(Overlay()->Owner()->ActiveInHierarchy()) << "no step before the login's end";
    servers.game.DropAll();
    AwaitShown("MsgBox/Ok", 90);
    RunSeconds(1);
    EXPECT_FALSE(Overlay()->Owner()->ActiveInHierarchy()) << "no hole over the box that says so";
    TakePicture("guide-reconnection-given-up");
    servers.game.delivery = {};
    for (sandbox::Port& port : servers.game.ports) port.Open();
    Tap("MsgBox/Ok");
    AwaitState("LoginState");
    EnterServer();
    EnterWorld();
    RunSeconds(3);
    EXPECT_FALSE(Overlay()->Owner()->ActiveInHierarchy()) << "the role began the guide before";
    EXPECT_EQ(GuideReports().size(), 2u);
    TakePicture("guide-signed-in-anew");
}

/// The news of a new feature closes every window: a step whose control stays on the screen stays as it is, and the
/// guide does not begin again; one whose window the news closed leads back to it.
JOURNEY(GuideJourney, GuideThroughTheNewsOfANewFeature) {
    EnterWorldGuided();
    AwaitStep(1);
    AwaitTheNews();
    RunSeconds(1);
    EXPECT_TRUE(Overlay()->Owner()->ActiveInHierarchy());
    EXPECT_LT(glm::distance(HolePosition(), ScreenPosition(Get("UIMain/Systems/Bag"))), 2.0f);
    EXPECT_EQ(GuideReports().size(), 1u) << "the first step shows once";
    TakePicture("guide-with-the-news");
    AwaitTheNewsGone();

    Tap(HolePosition());
    AwaitStep(2);
    AwaitTheNews();
    Await("the bag to close", [] { return !UIManager::Instance().IsOpen("UIBag"); });
    AwaitStep(1);
    EXPECT_LT(glm::distance(HolePosition(), ScreenPosition(Get("UIMain/Systems/Bag"))), 2.0f);
    EXPECT_EQ(GuideReports().size(), 3u);
    AwaitTheNewsGone();
    FollowSteps(1, 4);
    Await("the sword", &SwordOn);
}

/// A move to another server keeps the role, and the bag open: its guide goes on where it was.
JOURNEY(GuideJourney, GuideAcrossAMoveToAnotherServer) {
    EnterWorldGuided();
    FollowSteps(1, 1);
    AwaitStep(2);
    servers.game.SwitchServer(session());
    Await("the other server", [] { return Player::me()->GetServerId() == 2; });
    RunSeconds(3);
    ASSERT_TRUE(UIManager::Instance().IsOpen("UIBag"));
    AwaitStep(2);
    const std::string sword = Overlay()->CurrentContent()->CirclePath();
    EXPECT_THAT(sword, testing::StartsWith("UIBag/Bag/View/Cells/"));
    EXPECT_LT(glm::distance(HolePosition(), ScreenPosition(Get(sword))), 2.0f);
    EXPECT_EQ(GuideReports().size(), 2u);
    TakePicture("guide-on-another-server");
    FollowSteps(2, 4);
    Await("the sword", &SwordOn);
    Await("the end of the guide", [] { return !Overlay()->Owner()->ActiveInHierarchy(); });
}

}  // namespace
