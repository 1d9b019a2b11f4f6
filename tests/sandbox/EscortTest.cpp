#include "net/DovGameServerProtocolHandler.h"
#include "net/Messages.h"
#include "net/ProtoFactory.h"
#include "proto/PlayerEnums.h"
#include "proto/kprotocol.pb.h"
#include "sandbox/features/Escort.h"
#include "sandbox/features/Tasks.h"
#include "support/game/WireTest.h"

namespace {

using testing::ElementsAre;

using SandboxEscort = WireTest;

TEST_F(SandboxEscort, ThePedlarIsNamedByTheTaskRecordWhileHeIsGuardedAndHisArrivalEndsTheStep) {
    EnterGame();
    // Whom the task records name as the one to protect, in order.
    std::vector<int32_t> guarded;
    agent->GameServerProtocolHandler->RemoveHandler(S2CProto::s2c_taskextend);
    agent->GameServerProtocolHandler->AddHandler(S2CProto::s2c_taskextend, [&](ByteView body) {
        if (TakeSubId<TASK_SUBPROTOCOL>(body) == TASK_SUBPROTOCOL::emKPROTOCOL_SETPROTECTNPC)
            guarded.push_back(ProtoFactory::Read<Kprotocol::KTASKDATA_INT>(body)->param());
    });
    sandbox::Session& session = servers.game.Newest();
    const uint32_t pedlar = sandbox::StartProtect(servers.game, session, 1, {{42, 58}, {40, 60}});
    RunSeconds(1);
    EXPECT_THAT(guarded, testing::IsEmpty()) << "before his task is taken";

    sandbox::HoldStage(servers.game.TheWorld(), session, sandbox::SampleTasks::kPedlarTask, 4);
    RunSeconds(1);
    EXPECT_THAT(guarded, ElementsAre(pedlar));
    RunSeconds(5 + sandbox::kProtectRestSeconds);
    EXPECT_THAT(guarded, ElementsAre(pedlar, 0)) << "once he has stood at the end of his road";
    EXPECT_EQ(sandbox::HeldStep(session, sandbox::SampleTasks::kPedlarTask), 2) << "his word to the merchant";
}

}  // namespace
