#include "app/session/ReconnectManager.h"
#include "base/Text.h"
#include "core/GameUtils.h"
#include "lua/LuaScriptMgr.h"
#include "map/autoplay/AutoHuBiaoManager.h"
#include "map/autoplay/AutoPathManager.h"
#include "map/autoplay/AutoProtectManager.h"
#include "map/autoplay/AutoTaskManager.h"
#include "net/records/WorldRecords.h"
#include "sandbox/features/Escort.h"
#include "sandbox/features/Population.h"
#include "sandbox/features/Tasks.h"
#include "support/game/PlayTest.h"
#include "support/game/TaskSigns.h"
#include "world/npc/GameUtilsDistances.h"
#include "world/npc/Npc.h"
#include "world/npc/NpcManager.h"
#include "world/player/Player.h"

namespace {

/// The village's road north of the square, the end of the cart's drive, and where the bandits wait beside it.
const std::vector<Vector2> kRoad = {{40, 44}, {40, 50}, {44, 55}};
constexpr Vector2 kRoadEnd{44, 55};
const std::vector<Vector2> kAmbush = {{46, 55}};
/// On the square, west of the pedlar's place by the well.
constexpr Vector2 kBesideTheWell{35, 45};
/// The tracker's rows of the pedlar's task while he walks and once he is safe, and the player's word to the merchant by
/// the well, back south of the square.
constexpr std::string_view kPedlarsWay = "護送行商到村口";
constexpr std::string_view kToTheMerchant = "把口信帶給阿蓮";
constexpr std::string_view kPedlarsWord = "妳訂的貨過幾天就到。";
constexpr std::string_view kPedlarsOption = "行商的口信";
/// The words of his stage, in his offer and in her hand-in.
constexpr std::string_view kPedlarsStage = "一路護到村口，口信捎到井邊，這一程就算走完。";
/// The sign of a main-line step under way at an NPC.
constexpr std::string_view kStepUnderWay = "NPC_zhu_renwu2";

class EscortJourney : public PlayTest {
protected:
    float DistanceTo(uint32_t npcId) const {
        return GameUtils::GetNpcDistance(own(), NpcManager::Instance().GetNpc(npcId));
    }

    static float FromRoadEnd(const Ref<Npc>& npc) {
        const Vector3 at = npc->GetPosition();
        return glm::distance(Vector2(at.x, at.z), kRoadEnd);
    }

    /// The signs that the screen draws over the pedlars, the one by the well and the one who walks, in that order.
    static std::vector<std::string> SignsOverThePedlars(uint32_t walking) {
        std::vector<std::string> signs(2);
        for (const auto& [id, npc] : NpcManager::Instance().Npcs())
            if (npc->tempID == Underlying(sandbox::Breed::Pedlar)) signs[id == walking ? 1 : 0] = SignOver(npc).kind;
        return signs;
    }

    /// While the step of seeing him to the gate is the player's, every pedlar in view wears its sign, the one who
    /// walks as well as the one by the well; once it is behind him, neither does.
    void AwaitSignsOverThePedlars(uint32_t walking, std::string_view sign) {
        const std::vector<std::string> both(2, std::string(sign));
        Await(Format("{0} over both pedlars", sign.empty() ? "no sign" : sign),
              [&] { return SignsOverThePedlars(walking) == both; });
    }

    /// Taps the pedlar, takes his task, and taps its row in the tracker, which the player follows from then on. Gives
    /// the pedlar who walks to the gate.
    uint32_t TakeThePedlarsTask() {
        TapFigure("行商");
        AwaitShown("好的");
        RunSeconds(0.6);  // the dialog's slide
        Tap("好的");
        Await("the pedlar to protect", [&] { return Player::me()->protectNPC > 0; });
        const auto pedlar = static_cast<uint32_t>(Player::me()->protectNPC);
        // His own pedlar sets off beside the one who stands by the well, where the two names over them read apart.
        const auto namesOverThePedlars = [&] {
            std::vector<Rect> names = ScreenRectsOfText("行商");
            std::erase_if(names, [&](const Rect& name) { return Apart(name, ScreenRect("Top/Target")) < 0; });
            return names;
        };
        Await("both pedlars' names", [&] { return namesOverThePedlars().size() >= 2; });
        const std::vector<Rect> names = namesOverThePedlars();
        for (size_t one = 0; one < names.size(); ++one)
            for (size_t other = one + 1; other < names.size(); ++other)
                EXPECT_GE(Apart(names[one], names[other]), kSeenApart) << "the pedlars' names stack";
        EXPECT_TRUE(WaitFor(kPedlarsWay));
        Tap(kPedlarsWay);
        Await("the automatic task", [] { return AutoTaskManager::Instance().autoTask; });
        EXPECT_EQ(AutoTaskManager::Instance().GetAutoTaskInfo().taskID, sandbox::SampleTasks::kPedlarTask);
        EXPECT_TRUE(AutoProtectManager::Instance().protecting());
        AwaitSignsOverThePedlars(pedlar, kStepUnderWay);
        return pedlar;
    }

    /// Waits while the player keeps behind the pedlar up to the gate, and the task waits: the tracker goes on to the
    /// merchant as the pedlar comes to the gate, with the player beside him.
    void SeeThePedlarToTheGate(uint32_t pedlar) {
        ASSERT_TRUE(WaitFor(kToTheMerchant, 90));
        const Ref<Npc> walker = NpcManager::Instance().GetNpc(pedlar);
        ASSERT_TRUE(walker) << "he still stands at the gate";
        const Vector3 at = walker->GetPosition();
        EXPECT_LT(glm::distance(Vector2(at.x, at.z), sandbox::kPedlarsStop), 0.5f);
        EXPECT_LE(DistanceTo(pedlar), sandbox::kProtectDistance) << "the player kept beside him";
        EXPECT_TRUE(AutoTaskManager::Instance().autoTask) << "the task waited";
        EXPECT_GT(own()->GetPosition().z, 60) << "the player did not go where the task leads";
        AwaitSignsOverThePedlars(pedlar, "");
    }

    /// Half way along his road the player walks back to the well: the pedlar stops where he is, and stands there. Back
    /// on his task, the player follows him on.
    void LeaveThePedlarHalfWay(uint32_t pedlar) {
        const Ref<Npc> walker = NpcManager::Instance().GetNpc(pedlar);
        ASSERT_TRUE(walker);
        Await("the pedlar half way", [&] { return walker->GetPosition().z > 53; });
        SendByTheMap(kBesideTheWell);
        sandbox::Entity& onTheServer = world().entities.at(pedlar);
        Await("the pedlar stopping", [&] { return onTheServer.Is(NPC_DOING::do_stand); });
        const Vector2 stoppedAt = onTheServer.Place() / float(GameUtils::ServerToEngineScale);
        RunSeconds(2);
        const Vector3 shown = walker->GetPosition();
        TakePicture("escort-pedlar-waits");
        EXPECT_EQ(SignsOverThePedlars(pedlar), std::vector<std::string>(2, std::string(kStepUnderWay)));
        EXPECT_EQ(walker->doing, NPC_DOING::do_stand) << "he stands";
        EXPECT_LT(glm::distance(Vector2(shown.x, shown.z), stoppedAt), 0.2f) << "where the server stopped him";
        WaitOutALostConnection(pedlar, stoppedAt);
        Tap(kPedlarsWay);
        Await("the automatic task", [] { return AutoTaskManager::Instance().autoTask; });
    }

    /// Meanwhile the connection is lost, and the client makes it good by itself: the same pedlar waits where he stood,
    /// and the player protects him still.
    void WaitOutALostConnection(uint32_t pedlar, Vector2 stoppedAt) {
        servers.game.DropAll();
        Await("the reconnection", [] { return ReconnectManager::Instance().isReconnect; });
        Await("the end of the reconnection", [] { return !ReconnectManager::Instance().isReconnect; });
        RunSeconds(2);
        EXPECT_EQ(Player::me()->protectNPC, pedlar) << "his own pedlar, not a new one by the well";
        const Ref<Npc> walker = NpcManager::Instance().GetNpc(pedlar);
        ASSERT_TRUE(walker) << "he is shown again";
        const Vector3 shown = walker->GetPosition();
        EXPECT_LT(glm::distance(Vector2(shown.x, shown.z), stoppedAt), 0.2f) << "where he waited";
        AwaitShown(kPedlarsWay);
        AwaitSignsOverThePedlars(pedlar, kStepUnderWay);
        TakePicture("escort-pedlar-reconnected");
    }

    /// Waits for the merchant's question, to which the task leads by itself, and leaves it alone: the option of the
    /// pedlar's task, which is no task of the main line, is answered by the dialog's countdown, as a tap on it answers.
    void LetTheTaskPassOnTheWord() {
        ASSERT_TRUE(WaitFor(kPedlarsWord, 60));
        EXPECT_TRUE(ShowsText(kPedlarsOption));
        EXPECT_FALSE(ShowsText("<tid=")) << "the option's tag shows";
        ASSERT_TRUE(WaitUntilGone(kPedlarsWord, 10));
        ASSERT_TRUE(WaitUntilGone(kToTheMerchant, 5)) << "the question went unanswered";
    }

    AutoHuBiaoManager& escorter = AutoHuBiaoManager::Instance();
    sandbox::Escort escort;
};

}  // namespace

JOURNEY(EscortJourney, Escort) {
    EnterWorld();
    AwaitEntryEnd();
    // The scripts follow the cart that the server announces, and fight for it while the player guards it.
    escort = sandbox::StartEscort(servers.game, session(), kVillage, kRoad, kAmbush);
    const Vector3 start = own()->GetPosition();
    Await(
        "the cart at the end of the road, guarded",
        [&] {
            const Ref<Npc> cart = NpcManager::Instance().GetNpc(escort.cartId);
            return cart && FromRoadEnd(cart) < 0.5f && DistanceTo(escort.cartId) < sandbox::kEscortProtectDistance &&
                   escorter.fightTargetNpc;
        },
        60);
    EXPECT_GT(glm::distance(start, own()->GetPosition()), 10) << "the player went along";
    EXPECT_TRUE(escorter.IsHuBiao());
    EXPECT_TRUE(escorter.isFightHuBiao);
    EXPECT_EQ(escorter.bcPos.npcId, escort.cartId);
    EXPECT_EQ(escorter.fightTargetNpc->id, escort.bandits.front());
    // While escorting, the target frame names the one whom the player fights for the cart.
    Await("the bandit in the target frame", [&] { return TextOf("Target/Name") == "劫鏢客"; });
    RunSeconds(0.5);
    TakePicture("escort");

    Await(
        "the server's end of the escort", [&] { return !escorter.IsHuBiao(); }, 15);
    EXPECT_TRUE(escorter.doStopHuBiao);
    EXPECT_EQ(escorter.bcPos.npcId, 0);
    EXPECT_TRUE(WaitUntilGone("鏢車", 2)) << "the cart delivered";

    // The pedlar by the well has a task: to see him to the gate, then to take his word back to the merchant, away from
    // his road. While the task plays itself from its row, the player keeps behind him, and the task waits; once he is
    // safe, it goes on to the merchant by itself.
    WalkByTheMap(kBesideTheWell);
    Await("the walk's end", [] { return !AutoPathManager::Instance().isAutoPath; });
    AwaitShown("行商");
    TakePicture("escort-pedlar");
    const uint32_t pedlar = TakeThePedlarsTask();
    EXPECT_EQ(pedlar, sandbox::PedlarOf(servers.game, session().role->id));
    TakePicture("escort-protect-task");
    LeaveThePedlarHalfWay(pedlar);
    SeeThePedlarToTheGate(pedlar);
    TakePicture("escort-protect");
    LetTheTaskPassOnTheWord();
    Await("the word passed on", [&] { return sandbox::HeldStep(session(), sandbox::SampleTasks::kPedlarTask) == -1; });
    EXPECT_EQ(servers.game.Received<PLAYER_SELECTUI_COMMAND>().back().nSelectIndex, 0) << "the task's option answers";
    // The task goes on to her hand-in by itself, where the stage's words, which the pedlar said in his offer, read
    // right in her mouth too.
    ASSERT_TRUE(WaitForText("任務獎勵", 30));
    EXPECT_TRUE(WaitForText(kPedlarsStage));
    RunSeconds(0.6);  // the dialog's slide
    TakePicture("escort-pedlar-handed-in");
    Tap("UIDialog/Reward/Accept");
    Await("the stage handed in", [&] { return sandbox::HeldStep(session(), sandbox::SampleTasks::kPedlarTask) == 0; });

    // Half way through another escort, the player leaves.
    escort = sandbox::StartEscort(servers.game, session(), kVillage, kRoad, kAmbush);
    Await(
        "the second escort", [&] { return escorter.IsHuBiao(); }, 60);
    LogOut();
    EXPECT_TRUE(escorter.doStopHuBiao);
    EXPECT_FALSE(escorter.isFightHuBiao);
    EXPECT_FALSE(escorter.fightTargetNpc);
    EXPECT_FALSE(escorter.IsHuBiao());
    EXPECT_EQ(escorter.bcPos.npcId, 0);
    EXPECT_EQ(Player::me()->protectNPC, 0);
    EXPECT_EQ(Text::Join(LuaScriptMgr::Instance()->DoString("return tostring(Escort.cartId)"), ","), "nil");
}

JOURNEY(EscortJourney, PedlarForEachPlayer) {
    // Two players who take the pedlar's task one after the other: each sees a pedlar of his own to the gate, while the
    // other's walks on his way, and the first one's coming to the gate is no step of the second's.
    constexpr std::string_view kFirst = "流螢";
    constexpr std::string_view kSecond = "聽風";
    constexpr double kLater = 15;
    const auto play = [&](std::string_view name, std::string_view other, double later,
                          const std::function<void()>& atTheGate) {
        EnterAs(name, other);
        AwaitEntryEnd();
        AwaitShown("行商");
        RunSeconds(later);
        const uint32_t pedlar = TakeThePedlarsTask();
        SeeThePedlarToTheGate(pedlar);
        TakePicture(Format("escort-pedlar-{0}", name));
        atTheGate();
        LetTheTaskPassOnTheWord();
    };
    const auto pedlarOf = [&](std::string_view name) {
        return sandbox::PedlarOf(servers.game, sessionOf(name).role->id);
    };
    const auto stepOf = [&](std::string_view name) {
        return sandbox::HeldStep(sessionOf(name), sandbox::SampleTasks::kPedlarTask);
    };
    PlayTogether(
        [&] {
            play(kFirst, kSecond, 0, [&] {
                EXPECT_NE(pedlarOf(kSecond), 0) << "the second player's pedlar still walks";
                EXPECT_EQ(stepOf(kSecond), 1) << "and the second player still sees him on his way";
            });
            Await(
                Format("the word of {0} passed on", kSecond), [&] { return stepOf(kSecond) == -1; }, 60);
            RunSeconds(2);  // while the second sees the dialog close
        },
        [&] { play(kSecond, kFirst, kLater, [] {}); });
}
