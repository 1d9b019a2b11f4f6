/*
 * Checks the table that defines ranges of task values, and the way a changed value reaches its
 * listeners. A value's id carries its group in the high 16 bits and its number in the low 16. Send
 * feeds the world a sync message as if it had been received, the player takes the value, and
 * TaskValueMessenger calls native listeners and script tables, whose calls are collected in events
 * or summed in Lua.
 */
#include "lua/LuaScriptMgr.h"
#include "support/base/LogCapture.h"
#include "support/game/WorldTest.h"
#include "tasks/TaskSetting.h"
#include "tasks/TaskValueMessenger.h"
#include "world/player/Player.h"

namespace {

using testing::ElementsAre;

TEST(TaskSetting, RangesHoldOverGroups) {
    TaskSetting setting;
    // The line under the header is not read as data, so group 9 stays undefined. A row with both
    // ends 0 covers its whole group, and one with just a first number covers that number alone.
    setting.LoadTaskDef(
        AsBytes("TASK_GROUP\tTASK_ID_FIRST\tTASK_ID_LAST\tCLIENT_FLAG\tSYNC_FLAG\n9\t0\t0\t0\t0\n"
                "1\t3\t7\t1\t0\n1\t0\t0\t2\t1\n2\t3\t0\t1\t1\n"));
    // Number 3 of group 1 lies in the range 3 to 7 and gets that row's flag 2; number 8 falls back
    // to the group's row and gets 1. In group 2 both flags are 1, which makes 3.
    const std::pair<uint32_t, int32_t> flags[] = {{0x10003, 2}, {0x10007, 2},  {0x10008, 1},
                                                  {0x20003, 3}, {0x20004, -1}, {0x90001, -1}};
    for (const auto& [id, expected] : flags) {
        const Ref<TaskProp> prop = setting.GetTaskProp(id);
        EXPECT_EQ(prop ? static_cast<int32_t>(prop->mFlag) : -1, expected) << id;
    }
}

TEST(TaskSetting, RowsOutsideTheRangesAreHeldOrLeftOut) {
    LogCapture log;
    TaskSetting setting;
    setting.LoadTaskDef(
        AsBytes("TASK_GROUP\tTASK_ID_FIRST\tTASK_ID_LAST\n-\n65536\t1\t0\n-1\t1\t0\n"
                "3\t65534\t70000\n4\t-5\t0\n5\t2\t0\n"));
    // The shift overflows 32 bits, leaving id 1: the row left out must not have landed in group 0.
    EXPECT_FALSE(setting.GetTaskProp(0x10000u << 16 | 1));
    EXPECT_TRUE(setting.GetTaskProp(3u << 16 | 0xFFFF));
    // With -5 held at 0 both ends are 0, so the row covers all of group 4.
    EXPECT_TRUE(setting.GetTaskProp(4u << 16 | 7));
    EXPECT_TRUE(setting.GetTaskProp(5u << 16 | 2));
    EXPECT_THAT(log.Take(),
                ElementsAre("task_def row 3: the group 65536 is left out", "task_def row 4: the group -1 is left out",
                            "task_def row 5: TASK_ID_LAST 70000 is held at 65535",
                            "task_def row 6: TASK_ID_FIRST -5 is held at 0"));
}

TEST(TaskSetting, RangesOfIdsHoldTheirEnds) {
    EXPECT_TRUE(TaskID(5) == 5u);
    EXPECT_FALSE(TaskID(5) == 6u);
    // Both ends belong to the range.
    EXPECT_TRUE(TaskID(3, 7) == 3u && TaskID(3, 7) == 7u);
    EXPECT_FALSE(TaskID(3, 7) == 8u);
    EXPECT_TRUE(TaskProp().IsEmpty());
}

class TaskValueTest : public WorldTest {
protected:
    void Send(uint32_t group, uint32_t number, int32_t value) {
        Kprotocol::PLAYER_TASKVALUE_SYNC sync;
        sync.set_task_id(group << 16 | number);
        sync.set_task_value(value);
        world->Receive(S2CProto::s2c_syncplayertaskvalue, sync);
    }

    TaskValueMessenger::Listener Noting(std::string name) {
        return [this, name](int32_t group, int32_t number, int32_t value) {
            events.push_back(Format("{0} {1}.{2}={3}", name, group, number, value));
        };
    }
};

TEST_F(TaskValueTest, ChangesAreAnnouncedByGroup) {
    TaskValueMessenger::Listener once;
    // Captured by reference because the listener has to name itself to be removed. It leaves in
    // the middle of a broadcast, and "seven", added after it, must still get its turn.
    once = [&](int32_t, int32_t, int32_t) { TaskValueMessenger::RemoveListener(once, {7}); };
    TaskValueMessenger::AddListener(once, {7});
    TaskValueMessenger::AddListener(Noting("seven"), {7});
    // Group 0 hears the changes of every group, and is called before the listeners of the group
    // itself.
    TaskValueMessenger::AddListener(Noting("all"), {0});
    Send(7, 1, 5);
    // The same value again is no change, so nothing is announced.
    Send(7, 1, 5);
    // Here the changed group is itself 0, so "all" is called twice: once as the listener to
    // everything and once for the group.
    Send(0, 135, 0x20000);
    Player::me()->SetTaskValueEx(7 << 16 | 2, 6, false);
    EXPECT_THAT(events, ElementsAre("all 7.1=5", "seven 7.1=5", "all 0.135=131072", "all 0.135=131072"));
    EXPECT_FALSE(Player::me()->IsShowPlayerCamp());

    Player::me()->ClearTaskGroup(7);
    EXPECT_EQ(Player::me()->GetTaskValue(7, 1), 0);
    // Group 999 has no definition: the write is dropped, the read gives 0, and both are logged.
    Player::me()->SetTaskValue(999, 2, 3);
    EXPECT_EQ(Player::me()->GetTaskValue(999, 2), 0);
    EXPECT_THAT(log.Take(), ElementsAre("SetTaskNoDefine : GroupId:999, TaskId:2, Value:3",
                                        "GetTaskNoDefine : GroupId:999, TaskId:2"));
}

TEST_F(TaskValueTest, ListenersThatLeaveAndJoinAgainGetOneTurnEach) {
    std::array<TaskValueMessenger::Listener, 2> restless;
    for (size_t index = 0; index < restless.size(); ++index) {
        restless[index] = [&, index](int32_t, int32_t, int32_t) {
            events.push_back(ToText(index));
            TaskValueMessenger::RemoveListener(restless[index], {7});
            // The first listener puts itself back and must not run twice in this broadcast; the
            // second leaves a newcomer, who still gets a turn at the end.
            TaskValueMessenger::AddListener(index == 0 ? restless[0] : Noting("newcomer"), {7});
        };
        TaskValueMessenger::AddListener(restless[index], {7});
    }
    const TaskValueMessenger::Listener twice = Noting("twice");
    // Naming the group twice registers the listener twice, hence its two calls.
    TaskValueMessenger::AddListener(twice, {7, 7});
    TaskValueMessenger::Broadcast(7, 1, 5);
    EXPECT_THAT(events, ElementsAre("0", "1", "twice 7.1=5", "twice 7.1=5", "newcomer 7.1=5"));
}

TEST_F(TaskValueTest, ScriptsListenByPath) {
    // The first call finds no table Ear and registers nothing. The last one names group 7 twice,
    // and the repeat is refused with a log line, so the 5 is added once and the sum is not 10.
    LuaScriptMgr::Instance()->DoString(R"(
        Host.TaskValueMessenger.LuaAddListener("Ear", {7})
        Ear = {sum = 0, OnTaskValueChange = function(self, group, number, value) self.sum = self.sum + value end}
        Host.TaskValueMessenger.LuaAddListener("Ear", {7, 7}))");
    Send(7, 1, 5);
    TaskValueMessenger::LuaRemoveListener("Ear", {7});
    Send(7, 1, 6);
    TaskValueMessenger::LuaRemoveListener("Ear", {7});
    EXPECT_EQ(LuaScriptMgr::GetLuaMemberInPath<int32_t>("Ear.sum"), 5);
    EXPECT_THAT(log.Take(), ElementsAre("Not find lua table:Ear", testing::HasSubstr("is listened"),
                                        "Repeat remove listener(Ear)?"));
}

}  // namespace
