#include "net/DovGameServerProtocolHandler.h"
#include "net/Messages.h"
#include "net/ProtoFactory.h"
#include "proto/PlayerEnums.h"
#include "proto/kprotocol.pb.h"
#include "sandbox/GameServer.h"
#include "sandbox/features/Escort.h"
#include "sandbox/features/Population.h"
#include "sandbox/features/Tasks.h"
#include "support/game/WireTest.h"

namespace {

using testing::ElementsAre;

constexpr uint32_t kVillage = 1;
constexpr uint32_t kForest = 2;
/// Both in server units: a point of the forest's road, and the village's square.
constexpr glm::ivec2 kInTheForest{40 * 128, 20 * 128};
constexpr glm::ivec2 kOnTheSquare{40 * 128, 36 * 128};

class SandboxEscort : public WireTest {
protected:
    void SetUp() override {
        WireTest::SetUp();
        agent->GameServerProtocolHandler->RemoveHandler(S2CProto::s2c_taskextend);
        agent->GameServerProtocolHandler->AddHandler(S2CProto::s2c_taskextend, [&](ByteView body) {
            if (TakeSubId<TASK_SUBPROTOCOL>(body) == TASK_SUBPROTOCOL::emKPROTOCOL_SETPROTECTNPC)
                guarded.push_back(ProtoFactory::Read<Kprotocol::KTASKDATA_INT>(body)->param());
        });
    }

    std::vector<uint32_t> PedlarsInWorld() {
        std::vector<uint32_t> pedlars;
        for (const auto& [id, entity] : servers.game.TheWorld().entities)
            if (entity.sync.template_id() == Underlying(sandbox::Breed::Pedlar)) pedlars.push_back(id);
        return pedlars;
    }

    /// Whom the task records name as the one to protect, in order.
    std::vector<int32_t> guarded;
};

TEST_F(SandboxEscort, APedlarWalksToTheGateForTheRoleThatTakesHisTaskAndTheOneByTheWellStays) {
    EnterGame();
    sandbox::Session& session = servers.game.Newest();
    const std::vector<uint32_t> byTheWell = PedlarsInWorld();
    ASSERT_EQ(byTheWell.size(), 1);
    RunSeconds(1);
    EXPECT_THAT(guarded, testing::IsEmpty()) << "before his task is taken";
    EXPECT_EQ(sandbox::PedlarOf(servers.game, session.role->id), 0);

    sandbox::HoldStage(servers.game.TheWorld(), session, sandbox::SampleTasks::kPedlarTask, 4);
    RunSeconds(1);
    const uint32_t walker = sandbox::PedlarOf(servers.game, session.role->id);
    EXPECT_NE(walker, byTheWell.front()) << "the one by the well stays for whoever comes next";
    EXPECT_THAT(PedlarsInWorld(), ElementsAre(byTheWell.front(), walker));
    EXPECT_THAT(guarded, ElementsAre(walker));

    RunSeconds(35 + sandbox::kProtectRestSeconds);
    EXPECT_THAT(guarded, ElementsAre(walker, 0)) << "once he has stood at the gate";
    EXPECT_EQ(sandbox::HeldStep(session, sandbox::SampleTasks::kPedlarTask), 2) << "his word to the merchant";
    RunSeconds(15);
    EXPECT_THAT(PedlarsInWorld(), ElementsAre(byTheWell.front())) << "he went on out of the village";
}

TEST_F(SandboxEscort, APedlarWhoseRoleLeavesTheVillageIsGoneAndANewOneSetsOffOnItsReturn) {
    EnterGame();
    sandbox::Session& session = servers.game.Newest();
    sandbox::HoldStage(servers.game.TheWorld(), session, sandbox::SampleTasks::kPedlarTask, 4);
    RunSeconds(5);
    const uint32_t first = sandbox::PedlarOf(servers.game, session.role->id);
    ASSERT_NE(first, 0);

    servers.game.EnterMap(session, kForest, kInTheForest.x, kInTheForest.y);
    RunSeconds(1);
    EXPECT_EQ(sandbox::PedlarOf(servers.game, session.role->id), 0);
    EXPECT_EQ(servers.game.TheWorld().FindEntity(first), nullptr);
    EXPECT_THAT(guarded, ElementsAre(first, 0));
    EXPECT_EQ(sandbox::HeldStep(session, sandbox::SampleTasks::kPedlarTask), 1) << "the step is not done";

    servers.game.EnterMap(session, kVillage, kOnTheSquare.x, kOnTheSquare.y);
    RunSeconds(1);
    const uint32_t second = sandbox::PedlarOf(servers.game, session.role->id);
    EXPECT_NE(second, 0);
    EXPECT_NE(second, first);
    EXPECT_THAT(guarded, ElementsAre(first, 0, second));
}

}  // namespace
