/*
 * Checks how OpenSystemManager reads its tables and decides which systems are open. Window and tab
 * names come from UIManager's tables, while its own table lists what is locked and from which
 * level. The tables are tab-separated text with a header row and a separator row before the data.
 */
#include "tasks/OpenSystemManager.h"

#include "core/Messenger.h"
#include "support/engine/SceneTest.h"
#include "tasks/TaskEvents.h"
#include "tasks/TaskManager.h"
#include "tasks/TaskValueMessenger.h"
#include "ui/UIManager.h"

using testing::ElementsAre;
using testing::HasSubstr;

class OpenSystemManagerTest : public SceneTest {
protected:
    OpenSystemManagerTest() {
        TaskManager::Instance().OnLoadConfig("task_def", AsBytes("TASK_GROUP\n-\n4402\n4403\n"));
    }
};

TEST_F(OpenSystemManagerTest, OnlyListedSystemsAndTheirTabsAreLocked) {
    UIManager::Instance().OnLoadConfig("systemopen", AsBytes("ClassName\n-\nBag\nForge\n"));
    UIManager::Instance().OnLoadConfig("systemtab",
                                       AsBytes("ClassName\tBelongSystem\n-\nGems\tBag\nOre\tBag\nAnvil\tForge\n"));
    OpenSystemManager systems;
    // Gems appears under ids 2 and 3, and the second row is logged as a repeat.
    systems.OnLoadConfig("", AsBytes("ID\tszUIName\tnLevel\n-\n1\tForge\t20\n2\tGems\t\n3\tGems\t30\n"));
    EXPECT_THAT(log.Take(), ElementsAre("repeat szUIName:Gems"));
    for (const char* open : {"Bag", "Ore"}) EXPECT_TRUE(systems.IsOpened(open)) << open;
    // Anvil is not listed itself but belongs to Forge, which is. Gems is locked by its own row
    // although Bag is open. A name that is in no table counts as locked.
    for (const char* locked : {"Forge", "Anvil", "Gems", "Unknown", ""})
        EXPECT_FALSE(systems.IsOpened(locked)) << locked;
    EXPECT_EQ(systems.GetOpenLevelById(1), 20);
    // An id without a row gives level 1 and, below, no name.
    EXPECT_EQ(systems.GetOpenLevelById(9), 1);
    EXPECT_FALSE(systems.GetUIName(9));
}

TEST_F(OpenSystemManagerTest, TheFirstGoalInOrderKeepsItsReadableAwards) {
    OpenSystemManager systems;
    // Row 2 wins with order 3 against 9. Awards are split at semicolons and their fields at
    // commas: the first field is the key, and 4.9 is cut to 4. The entries "2,5,6" and "x,..." are
    // logged and dropped; "7,8" is dropped without a message.
    systems.LoadTargetRewardData("", AsBytes("ID\tnOrder\tszCondition\tszReward\n-\n"
                                             "1\t9\t\t\n"
                                             "2\t3\ta\\nb\t1,17,1,2,3,4.9;2,5,6;7,8;x,1,1,1,1,1;1,18,0,0,0,1\n"));
    EXPECT_THAT(log.Take(), ElementsAre(HasSubstr("\"2,5,6\""), HasSubstr("\"x,1,1,1,1,1\"")));
    const Ref<OpenSystemManager::SystemItem> goal = systems.GetCurrentItem();
    // The table holds a backslash and an n, which become a real line break.
    EXPECT_EQ(goal->conditionDesc, "a\nb");
    EXPECT_THAT(goal->awards.Keys(), ElementsAre(1));
    EXPECT_THAT(goal->awards[1], ElementsAre(CommonMaterialData(17, 1, 2, 3, 4), CommonMaterialData(18, 0, 0, 0, 1)));
}

TEST_F(OpenSystemManagerTest, TaskValuesOpenNothingBeforeThereIsAClient) {
    OpenSystemManager systems;
    systems.InitMgr();
    systems.OnLoginEnd();
    List<int32_t> announced;
    Subscriptions subscriptions;
    // Subscribed after OnLoginEnd, so only what the broadcast below causes is collected.
    subscriptions.Add<int32_t>(MessengerKeyDefine::Key_OpenSystem, [&](int32_t id) { announced.Add(id); });
    TaskValueMessenger::Broadcast(OpenSystemManager::PLAYER_TASK_GROUP_ID, 7, 1);
    systems.UnInitMgr();
    EXPECT_TRUE(announced.IsEmpty());
    EXPECT_TRUE(log.Take().empty());
}
