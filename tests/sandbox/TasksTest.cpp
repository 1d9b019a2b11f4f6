#include "net/ProtocolFuns.h"
#include "net/RemoteProcedureCall.h"
#include "net/records/TaskRecords.h"
#include "net/records/WorldRecords.h"
#include "sandbox/Session.h"
#include "sandbox/World.h"
#include "sandbox/features/Growth.h"
#include "sandbox/features/Population.h"
#include "sandbox/features/Tasks.h"
#include "support/game/WireTest.h"

namespace {

using enum S2CProto;
using sandbox::Breed;
using sandbox::SampleTasks::kElderTask;
using sandbox::SampleTasks::kStorytellerTask;

class SandboxTasks : public WireTest {
protected:
    void SetUp() override {
        WireTest::SetUp();
        EnterGame();
        session = &servers.game.Newest();
    }

    void TalkTo(Breed breed) {
        for (const auto& [id, entity] : servers.game.TheWorld().entities) {
            if (entity.sync.template_id() != static_cast<uint32_t>(breed)) continue;
            PLAYER_DIALOG_NPC_COMMAND talk;
            talk.nNpcId = static_cast<int32_t>(id);
            agent->Send(talk);
            RunSeconds(0.5);
            return;
        }
        FAIL() << "No entity of that breed";
    }

    void Send(TASK_SUBPROTOCOL command, int32_t referId, int32_t param, int32_t taskId = kElderTask) {
        if (command == TASK_SUBPROTOCOL::emKPROTOCOL_ACCEPT) {
            TASKACCEPT answer;
            answer.nTaskID = taskId;
            answer.nSubTaskIdx = referId;
            answer.nParam = param;
            agent->Send(answer);
        } else {
            TASKAWARD answer(command);
            answer.nTaskID = taskId;
            answer.nSubTaskIdx = referId;
            answer.nParam = param;
            agent->Send(answer);
        }
        RunSeconds(0.5);
    }

    int32_t Step(int32_t taskId = kElderTask) const { return sandbox::HeldStep(*session, taskId); }

    /// Takes the storyteller's first stage.
    void AcceptTheTale() {
        TalkTo(Breed::Storyteller);
        Send(TASK_SUBPROTOCOL::emKPROTOCOL_ACCEPT, kTaleStage, 1, kStorytellerTask);
    }

    /// As a window of the client writes a task value that its group lets it write.
    void WriteTaskValue(int32_t group, int32_t number, int32_t value) {
        ProtocolFuns::SyncTaskValueToServer(static_cast<uint32_t>(group) << 16 | static_cast<uint32_t>(number), value);
        RunSeconds(0.5);
    }

    static constexpr int32_t kTaleStage = 5;
    static constexpr int32_t kChapterGroup = 4416;
    static constexpr int32_t kStoryGroup = 1040;

    sandbox::Session* session = nullptr;
};

TEST_F(SandboxTasks, TheElderTaskIsPlayedFromItsFiles) {
    noted.clear();
    TalkTo(Breed::Elder);
    ASSERT_THAT(noted, testing::Contains(s2c_taskextend));
    Send(TASK_SUBPROTOCOL::emKPROTOCOL_ACCEPT, 2, 1);
    EXPECT_EQ(Step(), 0) << "Only the stage that was offered is taken";
    Send(TASK_SUBPROTOCOL::emKPROTOCOL_ACCEPT, 1, 1);
    EXPECT_EQ(Step(), 1);
    EXPECT_EQ(sandbox::TaskValueOf(*session, 1001, 2), 1);

    TalkTo(Breed::Elder);
    PLAYER_SELECTUI_COMMAND answer;
    answer.nSelectIndex = 1;
    agent->Send(answer);
    RunSeconds(0.5);
    EXPECT_EQ(Step(), 2);

    for (int32_t kill = 1; kill <= 5; ++kill) {
        if (kill == 5) {
            RunSeconds(0.5);
            noted.clear();
        }
        sandbox::CountKill(servers.game.TheWorld(), *session, static_cast<uint32_t>(Breed::Bandit));
        sandbox::CountKill(servers.game.TheWorld(), *session, static_cast<uint32_t>(Breed::Boar));
        EXPECT_EQ(sandbox::TaskValueOf(*session, 1001, 5), kill == 5 ? 0 : kill);
    }
    EXPECT_EQ(Step(), 3);
    // The boars' step gives its 250 experience as it ends, and the role has its level before it hears of the herbs.
    EXPECT_EQ(session->role->level, 2);
    RunSeconds(0.5);
    std::erase_if(noted,
                  [](S2CProto id) { return id != s2c_playerlevelup && id != s2c_playerexp && id != s2c_taskextend; });
    EXPECT_THAT(noted, testing::ElementsAre(s2c_playerlevelup, s2c_playerexp, s2c_taskextend, s2c_taskextend));
    for (int32_t gather = 1; gather <= 3; ++gather)
        sandbox::CountGather(servers.game.TheWorld(), *session, static_cast<uint32_t>(Breed::Herb));
    EXPECT_EQ(Step(), -1);

    Send(TASK_SUBPROTOCOL::emKPROTOCOL_AWARD, 1, 0);
    EXPECT_EQ(Step(), -1) << "The award is taken only once it was offered";
    TalkTo(Breed::Elder);
    Send(TASK_SUBPROTOCOL::emKPROTOCOL_AWARD, 1, 0);
    EXPECT_EQ(sandbox::TaskValueOf(*session, 1000, kElderTask), 1);
    EXPECT_EQ(Step(), 0);

    // The elder offers the letter at once.
    Send(TASK_SUBPROTOCOL::emKPROTOCOL_ACCEPT, 2, 1);
    EXPECT_EQ(Step(), 1);
    EXPECT_EQ(sandbox::TaskValueOf(*session, 1001, 2), 2);
}

// The storyteller's steps wait for task values: the chapter's first award, which the server gives when asked, and the
// scratch card's, which the client writes.
TEST_F(SandboxTasks, AStepThatWaitsForATaskValueGoesOnWhenTheValueComes) {
    AcceptTheTale();
    ASSERT_EQ(Step(kStorytellerTask), 1);
    WriteTaskValue(kStoryGroup, 2, 1);
    EXPECT_EQ(Step(kStorytellerTask), 1) << "the value of another stage";
    RemoteProcedureCall::CallServerScript("SectionProgressCmd", "C2SReciveAward", 1);
    RunSeconds(0.5);
    EXPECT_EQ(sandbox::TaskValueOf(*session, kChapterGroup, 2), 1);
    EXPECT_EQ(Step(kStorytellerTask), 2);

    WriteTaskValue(kStoryGroup, 1, 1);
    EXPECT_EQ(Step(kStorytellerTask), 3);
    EXPECT_EQ(sandbox::TaskValueOf(*session, 1001, 5), 0) << "the slot of the new step starts empty";
}

// As a real server does, the sandbox keeps only the values of the groups that the task table lets the client write.
TEST_F(SandboxTasks, TheClientWritesOnlyTheTaskValuesThatTheTableLetsItWrite) {
    AcceptTheTale();
    WriteTaskValue(1001, 5, 1);
    WriteTaskValue(sandbox::SampleTasks::kFinishedGroup, kStorytellerTask, 6);
    WriteTaskValue(kChapterGroup + 1, 1, 1);
    EXPECT_EQ(sandbox::TaskValueOf(*session, 1001, 5), 0) << "the slot of a step";
    EXPECT_EQ(sandbox::TaskValueOf(*session, sandbox::SampleTasks::kFinishedGroup, kStorytellerTask), 0)
        << "the stages handed in";
    EXPECT_EQ(sandbox::TaskValueOf(*session, kChapterGroup + 1, 1), 0) << "a group that the table leaves out";
    EXPECT_EQ(Step(kStorytellerTask), 1);

    WriteTaskValue(kStoryGroup, 3, 1);
    EXPECT_EQ(sandbox::TaskValueOf(*session, kStoryGroup, 3), 1) << "a group of the client's";
}

TEST_F(SandboxTasks, AValueThatTheRoleHadMeetsItsStepAtOnce) {
    sandbox::SetTaskValue(*session, kChapterGroup, 2, 1);
    AcceptTheTale();
    EXPECT_EQ(Step(kStorytellerTask), 2);
}

// A stage given at once counts the stages before it in its own task as handed in, and none when it is the first. A
// stage of another task, or one of a task that the role holds, gives nothing and finishes nothing.
TEST_F(SandboxTasks, AStageGivenAtOnceFinishesOnlyTheStagesBeforeItInItsTask) {
    struct Case {
        int32_t taskId, referId, finished, step;
    };
    for (const Case& given : {Case{sandbox::SampleTasks::kPedlarTask, 3, 0, 0}, Case{kStorytellerTask, 4, 0, 0},
                              Case{sandbox::SampleTasks::kPedlarTask, 4, 0, 1}, Case{kElderTask, 3, 2, 1},
                              Case{kElderTask, 2, 2, 1}, Case{kStorytellerTask, 6, kTaleStage, 1}}) {
        sandbox::HoldStage(servers.game.TheWorld(), *session, given.taskId, given.referId);
        EXPECT_EQ(sandbox::TaskValueOf(*session, sandbox::SampleTasks::kFinishedGroup, given.taskId), given.finished)
            << given.taskId << " " << given.referId;
        EXPECT_EQ(Step(given.taskId), given.step) << given.taskId << " " << given.referId;
    }
}

}  // namespace
