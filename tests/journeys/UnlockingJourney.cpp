#include "sandbox/features/Growth.h"
#include "support/game/ClientTest.h"
#include "tasks/OpenSystemManager.h"
#include "tasks/TaskEvents.h"
#include "ui/UIManager.h"
#include "world/player/Player.h"

JOURNEY(ClientTest, Unlocking) {
    EnterWorld();
    List<int32_t> announced;
    Subscriptions subscriptions;
    subscriptions.Add<int32_t>(MessengerKeyDefine::Key_OpenSystem, [&](int32_t id) { announced.Add(id); });
    // While welfare is closed its button stays off the main screen.
    RunSeconds(1);
    EXPECT_FALSE(IsShown("Systems/Weal"));

    // Any value above 0 opens a system, but only 1 is news.
    for (const int32_t value : {2, 1}) {
        sandbox::SetTaskValue(*servers.game.Players().back(), OpenSystemManager::PLAYER_TASK_GROUP_ID, 1, value);
        Await("the value",
              [&] { return Player::me()->GetTaskValue(OpenSystemManager::PLAYER_TASK_GROUP_ID, 1) == value; });
        EXPECT_TRUE(UIManager::Instance().CanOpenUI("UIWealSign"));
    }
    EXPECT_THAT(announced, testing::ElementsAre(1));
    subscriptions.RemoveAll();
    // The news has a banner of its own, once the game is calm.
    ASSERT_TRUE(WaitFor("新功能開放"));
    EXPECT_TRUE(ShowsText("每日簽到與等級禮包"));
    RunSeconds(0.4);
    TakePicture("windows-unlocked-news");
    ASSERT_TRUE(WaitUntilGone("新功能開放"));
    Tap("福利");
    AwaitShown("UIWeal");
    EXPECT_TRUE(ShowsText("每天回到村莊，長老都備有一份薄禮。")) << "the window opens on the daily sign-in";
    RunSeconds(0.5);
    TakePicture("windows-unlocked");
}
